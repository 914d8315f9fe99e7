// The ".mvec" reader and the outline rasteriser on arbitrary font images: every accessor of
// every glyph, and the first glyphs drawn (plain, with pens, italic and turned) into a
// texture.
#include "MemoryTexture.h"

#include "core/ui/text/TMiniVecFont.h"
#include "core/ui/text/TVgMiniVecDraw.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace Velt;

// Nothing is compared here: the loaded font is used whatever Load made of the bytes, so a bad read
// shows only as a crash or a sanitizer report.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TMiniVecFont font;
    font.Load(std::vector<uint8_t>(data, data + size));
    float sum = font.GetAscent() + font.GetDescent() + font.GetMargin(true) + font.GetMargin(false);
    // Starts one before the first glyph and ends one past the last, so the accessors must also
    // bear out-of-range indices; a font without glyphs is still asked for -1 and 0.
    for (int i = -1; i <= font.GetGlyphCount(); ++i) {
        sum += font.GetAdvance(i) + font.GetLeft(i) + font.GetRight(i) + font.GetTop(i) + font.GetBottom(i)
            + font.GetFitScale(i) + float(font.GetOutlineSize(i));
        if (const uint8_t* outline = font.GetOutline(i)) {
            sum += float(outline[0]);
        }
    }
    static auto target = std::make_shared<MemoryTexture>(64, 64);
    TVgMiniVecDraw* draw = TVgMiniVecDraw::GetInstance();
    const int drawn = font.GetGlyphCount() < 16 ? font.GetGlyphCount() : 16;
    for (int i = 0; i < drawn; ++i) {
        const bool fancy = (i & 1) != 0;
        // The two remainders vary the axes separately: glyph 5 is drawn at 1.5 by 2.5.
        draw->SetScale(0.5f + float(i % 4), 0.5f + float(i % 3));
        draw->SetPenRadius(0, fancy ? 1.5f : 0.0f);
        draw->SetPenRadius(1, fancy ? 0.5f : 0.0f);
        draw->SetItalic(fancy);
        // 0.8² + 0.6² = 1, so the pair turns the glyph without scaling it.
        draw->SetRotation(fancy ? 0.8f : 1.0f, fancy ? 0.6f : 0.0f);
        draw->Begin(32.0f, 40.0f, target);
        draw->DrawGlyph(font, i, i, -i);
        draw->End();
    }
    TVgMiniVecDraw::DestroyInstance();
    // Using the sum keeps the accessor results from being optimised away.
    return sum == 12345.678f ? 1 : 0;
}
