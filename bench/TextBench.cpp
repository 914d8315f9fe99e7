// Text: the vector rasteriser scan-converting the 95 printable ASCII glyphs of DejaVu Sans
// (the built-in font) at 12, 24 and 48 pixels, next to FreeType rendering the same glyphs
// of the same TrueType font anti-aliased at the same sizes in the same iteration; the
// "ratio" counter is our time over FreeType's, both by the thread's CPU clock, which is also
// the benchmark's own time. Both write into memory (our runs into a
// locked texture, FreeType into its glyph bitmap). Then the layout of a 2,000-character
// paragraph with markup, and the same text set again (nothing changed: no layout).
#include "BenchCommon.h"

#include "core/graphics/TTexture.h"
#include "core/ui/text/FontCache.h"
#include "core/ui/text/TMiniVecFont.h"
#include "core/ui/text/TTextGraphic.h"
#include "core/ui/text/TVgMiniVecDraw.h"

#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// A 256 by 256 texture in plain memory. Lock hands out the same buffer every time and nothing here
// resets it, so pixels stay from one glyph, pass and iteration to the next.
class BenchTexture : public TTexture {
public:
    BenchTexture() : m_pixels(256 * 256) { SetLoadState(kLoaded); }
    void DrawSprite(const TDrawSpec&) override {}
    void CopyTo(int32_t, int32_t, const TRect*, std::shared_ptr<TTexture>) override {}
    bool Lock(uint32_t*& pixels, uint32_t& pitch, int) override
    {
        pixels = m_pixels.data();
        // 256 is the row length in uint32_t elements, equal to the width, so rows follow one
        // another without padding.
        pitch = 256;
        return true;
    }
    void Unlock() override {}
    uint32_t GetWidth() override { return 256; }
    uint32_t GetHeight() override { return 256; }
    TString GetFileName() override { return "bench"; }
    bool IsSlow() override { return false; }
    bool IsRenderTarget() override { return false; }
    bool HasAlpha() override { return true; }
    void Clear() override {}
    bool Save(const TString&, float) override { return false; }
    bool GetUvRect(float*, bool&) override { return false; }

private:
    std::vector<uint32_t> m_pixels;
};

// Returns the CPU seconds of one pass over the glyphs. Scale and colour are set before the clock
// starts; Begin, the glyph lookups, the drawing and End are inside it.
double RasteriseAscii(const TMiniVecFont& font, int pixels, const std::shared_ptr<TTexture>& target)
{
    // The scale is inversely proportional to the font's ascent plus descent and grows linearly
    // with the pixel size: 24 gives kBodyFraction * 96 over that sum, 48 gives twice as much.
    const float scale
        = TMiniVecFont::kBodyFraction * float(pixels) * 4.0f / (font.GetAscent() + font.GetDescent());
    TVgMiniVecDraw* draw = TVgMiniVecDraw::GetInstance();
    draw->SetScale(scale, scale);
    draw->SetColour(1, TColor(1, 1, 1, 1), 1.0f);
    const double start = ThreadCpuSeconds();
    draw->Begin(64.0f, 128.0f, target);
    // 0x7F is excluded, which leaves 127 - 32 = 95 codes. The FreeType loop must keep the same
    // bounds, or the ratio compares different work.
    for (uint32_t code = 0x20; code < 0x7F; ++code) {
        const int glyph = font.FindGlyph(code);
        draw->DrawOutline(font.GetOutline(glyph), font.GetOutlineSize(glyph), 0, 0);
    }
    draw->End();
    return ThreadCpuSeconds() - start;
}

double RenderAsciiWithFreeType(FT_Face face, int pixels)
{
    // A width of 0 means the same as the height. The size is set outside the timed part, like the
    // scale on our side.
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixels));
    const double start = ThreadCpuSeconds();
    for (uint32_t code = 0x20; code < 0x7F; ++code) {
        // Looks up, loads and renders in one call, so the lookup is timed on both sides. The
        // bitmap lives in the face's single glyph slot and is replaced by the next load.
        FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_NO_HINTING);
        benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
    }
    return ThreadCpuSeconds() - start;
}

void BM_RasteriseAsciiNextToFreeType(benchmark::State& state)
{
    const int pixels = int(state.range(0));
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0
        || FT_New_Face(library, VG_DEJAVU_FOLDER "/DejaVuSans.ttf", 0, &face) != 0) {
        state.SkipWithError("DejaVu Sans cannot be read");
        return;
    }
    const TMiniVecFont& font = *GetFont("__DEFAULT");
    // Created once and shared by all iterations, which keeps its allocation out of the timings.
    const std::shared_ptr<TTexture> target = std::make_shared<BenchTexture>();
    double ours = 0.0;
    double freeType = 0.0;
    for (auto _ : state) {
        const double time = RasteriseAscii(font, pixels, target);
        ours += time;
        freeType += RenderAsciiWithFreeType(face, pixels);
        // Only our share becomes the benchmark's time; the FreeType pass in the same iteration
        // shows up in the counters alone.
        state.SetIterationTime(time);
    }
    // Summed seconds become mean microseconds per pass: 0.05 s over 100 iterations gives 500.
    state.counters["freetype_us"] = benchmark::Counter(freeType * 1e6 / double(state.iterations()));
    state.counters["ratio"] = benchmark::Counter(ours / freeType);
    // The face goes first, because closing the library also destroys the faces it still holds.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    TVgMiniVecDraw::DestroyInstance();
}
BENCHMARK(BM_RasteriseAsciiNextToFreeType)
    ->Arg(12)
    ->Arg(24)
    ->Arg(48)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Repeats the ten pieces and cuts at 2000 bytes, tags included. One round is 118 bytes: 16 rounds
// make 1888, nine more pieces reach 1999, and the cut falls after the "w" of "wait.", so no tag or
// multi-byte character is split. Changing a piece moves that cut.
std::string MarkedUpParagraph()
{
    const std::string words[] = {"the ", "<b>garden</b> ", "grows ", "<i>slowly</i> ", "under ",
        "<font color='d86a5a'>warm</font> ", "light, ", "and ", "<a id='seed'>seeds</a> ", "wait.\xC2\xAD"};
    std::string text;
    for (size_t i = 0; text.size() < 2000; ++i) {
        text += words[i % 10];
    }
    return text.substr(0, 2000);
}

// Alternates two texts that differ only by a final "!", so each SetText receives something other
// than the text already set.
void BM_LayoutOfAMarkedUpParagraph(benchmark::State& state)
{
    const TString text = MarkedUpParagraph().c_str();
    const TString other = (MarkedUpParagraph() + "!").c_str();
    TTextGraphic graphic("", 400, 600, 0, "__DEFAULT", 16, TColor(1, 1, 1, 1));
    bool flip = false;
    for (auto _ : state) {
        graphic.SetText(flip ? other : text);
        flip = !flip;
    }
    state.counters["lines"] = benchmark::Counter(graphic.GetLineCount());
}
BENCHMARK(BM_LayoutOfAMarkedUpParagraph)->Unit(benchmark::kMicrosecond);

void BM_SetTheSameParagraphAgain(benchmark::State& state)
{
    const TString text = MarkedUpParagraph().c_str();
    TTextGraphic graphic(text, 400, 600, 0, "__DEFAULT", 16, TColor(1, 1, 1, 1));
    // Taken after construction with the same text, so the check after the loop counts only layouts
    // caused by the repeated SetText calls. A single extra one turns the result into an error.
    const uint32_t layouts = graphic.GetLayoutCount();
    for (auto _ : state) {
        graphic.SetText(text);
    }
    if (graphic.GetLayoutCount() != layouts) {
        state.SkipWithError("an unchanged text was laid out again");
    }
}
BENCHMARK(BM_SetTheSameParagraphAgain)->Unit(benchmark::kNanosecond);

} // namespace
