// Rich-text markup and layout on arbitrary text: the text is laid out in the built-in font
// in a narrow box (so that it wraps), queried, and drawn into a texture.
#include "MemoryTexture.h"

#include "core/foundation/TPoint.h"
#include "core/foundation/TRect.h"
#include "core/foundation/TString.h"
#include "core/ui/text/FontCache.h"
#include "core/ui/text/TTextGraphic.h"
#include "core/ui/text/TVgMiniVecDraw.h"

#include <cstddef>
#include <cstdint>

using namespace Velt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096) {
        return 0;
    }
    const int flags = size > 0 ? data[0] & 0x1F : 0;
    const TString text(reinterpret_cast<const char*>(data), int(size));
    TTextGraphic graphic(text, 120, 80, flags, "", 14, TColor(1, 1, 1, 1));
    TRect bounds;
    graphic.GetTextBounds(bounds, 1.0f);
    TPoint point;
    point.x = 10;
    point.y = 10;
    graphic.SetHoverPoint(&point);
    graphic.SetFirstVisibleLine(float(graphic.GetFirstLineForEnd(1.0f)));
    static auto target = std::make_shared<MemoryTexture>(128, 96);
    graphic.SetAccumulateMode(true);
    graphic.Draw(TVec2(2, 2), 96, 1.0f, 1.0f, target);
    graphic.SetRotation(30.0f, 60, 40);
    graphic.Draw(TVec2(2, 2), -1, 0.5f, 1.0f, target);
    TVgMiniVecDraw::DestroyInstance(); // its glyph cache would grow over the whole run
    return 0;
}
