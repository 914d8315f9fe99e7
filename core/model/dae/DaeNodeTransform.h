#pragma once

#include "core/foundation/TMat4.h"

#include <string>
#include <vector>

class TiXmlElement;

namespace Velt {

struct TDaeNonNumbers;

// The local transform of a COLLADA node in the bone layout (column vectors, translation in
// column 3): its <matrix>, <translate>, <rotate> (axis, then degrees) and <scale> children
// multiplied in document order, as COLLADA composes them; every translation, that of a
// matrix too, is multiplied by unitScale. The names of transform children that are not
// read (<lookat>, <skew>) are appended to unread, which leaves them out. Values that are
// not wholly numbers are noted in nonNumbers when it is given.
TMat4 DaeNodeTransform(
    const TiXmlElement& node, float unitScale, TDaeNonNumbers* nonNumbers, std::vector<std::string>& unread);

// Whether m is exactly the identity.
bool IsIdentity(const TMat4& m);

} // namespace Velt
