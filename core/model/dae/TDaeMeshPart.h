#pragma once

#include "core/foundation/TMat4.h"
#include "core/foundation/TString.h"

#include <memory>

namespace Velt {

class TMesh;

// One drawable piece of a COLLADA model in the making: the mesh of one primitive element
// (or the skinned mesh over it), the material it is drawn with (the primitive's symbol,
// then the bound material's id), the id of the skeleton root node that skins it (empty
// for static parts), the id of the scene node that instances it and, for a static part,
// where that node places it (the node's world transform in the bone layout). Copies share
// the mesh.
struct TDaeMeshPart {
    std::shared_ptr<TMesh> mesh;
    TString material;
    TString skeletonRoot;
    TString node;
    TMat4 placement;
};

} // namespace Velt
