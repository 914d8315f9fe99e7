#pragma once

#include "core/foundation/TColor.h"
#include "core/foundation/TString.h"

namespace Velt {

class TLuaTable;

// The base font of a text window as its "font" creation key describes it: the table
// {face, size, colour}, colour being {r, g, b, a} with components from 0 to 1.
struct TTextFontKey {
    TString face = "__DEFAULT";
    int size = 16;
    TColor colour = TColor(0.0f, 1.0f, 0.0f, 1.0f);
};

// Reads the "font" table; every entry that is missing keeps its default, a colour
// component included, and a size of 0 becomes 12. Null (no table) gives the defaults.
// Main thread only (reads Lua).
TTextFontKey ReadTextFontKey(TLuaTable* table);

} // namespace Velt
