/*
 * Reads a script's font table by position, handing the struct's initial values to each read as its
 * fallback.
 */
#include "core/ui/TextFontKey.h"

#include "core/ui/script/TLuaTable.h"

namespace Velt {

namespace {

const int kSizeForZero = 12;

} // namespace

TTextFontKey ReadTextFontKey(TLuaTable* table)
{
    TTextFontKey font;
    if (table != nullptr) {
        font.face = table->GetString(1, font.face);
        font.size = static_cast<int>(table->GetNumber(2, font.size));
        font.colour = table->GetColor(3, font.colour);
    }
    // Tested after the cast, so a size cut to 0 also becomes 12.
    if (font.size == 0) {
        font.size = kSizeForZero;
    }
    return font;
}

} // namespace Velt
