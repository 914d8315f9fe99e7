#pragma once

namespace Velt {

// The Lua source of the window library (windowlibrary.lua), built into the program; its
// length in bytes is stored in length. The window script runs it as the chunk "gScreenInit".
const char* WindowLibrarySource(int& length);

} // namespace Velt
