#pragma once

#include "core/foundation/TString.h"
#include "core/foundation/files/TFileRegistry.h"

#include <memory>

namespace Velt {

class TFileMapData;

// Pack files (".vgp"): many asset files in one file, read through a read-only mapping.
//
// Format (little-endian): "VGPK", a signed 32-bit entry count, then per entry a length
// byte, that many name bytes (a relative asset name with "/"), the unsigned 32-bit offset
// and size of its data. Entries register as "@pack:offset,size" under their lower-case
// names. Packs stay mapped until the program ends.

// Loads the packs of a folder (file names containing ".vgp") in ascending name order, so
// that for a name found in two packs the pack sorting last wins. Each is opened as
// "::assets/" + its file name.
void LoadPackFiles(const TString& folder, TFileRegistry& registry);

// Reads one pack's directory into the registry and maps the pack. A pack loaded again
// under the same path keeps its index. An entry whose data would lie past the end of the
// file is skipped with a log line; a directory cut short ends at the last whole entry.
void LoadPackFile(TFileRegistry& registry, const TString& packPath);

// The mapping of the pack with the given index (empty when the pack has none). False for
// an index that names no pack.
bool FindPackMapping(int index, std::shared_ptr<TFileMapData>& mapping);

} // namespace Velt
