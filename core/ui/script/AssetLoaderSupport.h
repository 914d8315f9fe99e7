#pragma once

namespace Velt {

// The Lua source of the asset loader's support library (assetloadersupport.lua, built into
// the program): its bytes (not NUL-terminated) and their count.
const char* AssetLoaderSupportSource(int& length);

} // namespace Velt
