// A paragraph of rich text drawn through the OpenGL device matches the same paragraph
// drawn by the rasteriser's software path into plain pixels: the runs become quads that
// light exactly the pixels they cover, blended like the software path blends them.
#include "GlFixture.h"

#include "core/foundation/TRect.h"
#include "core/ui/text/FontCache.h"
#include "core/ui/text/TTextGraphic.h"
#include "core/ui/text/TVgMiniVecDraw.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace Velt;

namespace {

// Both targets have this size, so one index, y * kTargetWidth + x, reaches the same pixel in each.
constexpr int kTargetWidth = 256;
constexpr int kTargetHeight = 96;
constexpr uint32_t kSlateBackground = 0xFF202838; // a dark slate, opaque

// Runs of different style, outline and colour share the paragraph, and the link carries an id so
// that the hover step below can find its run.
const char* const kParagraph = "Soft <b>bold</b> and <i>italic</i> words, <outline color='f0b050' size='2'>"
                               "outlined</outline>, <font color='e07050'>warm</font> and <font "
                               "color='5080d0'>cool</font> colours, and a <a id='more' color='40a060'>"
                               "<u>link</u></a> at the end.";

// Plain pixels that the rasteriser's software path writes into.
class SoftwareTarget : public TTexture {
public:
    // Starts out in the colour the device target is cleared to, so pixels that no glyph touches
    // compare equal.
    SoftwareTarget() : pixels(size_t(kTargetWidth) * kTargetHeight, kSlateBackground)
    {
        SetLoadState(kLoaded);
    }
    void DrawSprite(const TDrawSpec&) override {}
    void CopyTo(int32_t, int32_t, const TRect*, std::shared_ptr<TTexture>) override {}
    // Hands out the vector's own memory, so writes land in pixels directly and Unlock has nothing
    // to copy back. The pitch counts pixels, not bytes: 256 for a row.
    bool Lock(uint32_t*& out, uint32_t& pitch, int) override
    {
        out = pixels.data();
        pitch = kTargetWidth;
        return true;
    }
    void Unlock() override {}
    uint32_t GetWidth() override { return kTargetWidth; }
    uint32_t GetHeight() override { return kTargetHeight; }
    TString GetFileName() override { return "software"; }
    bool IsSlow() override { return false; }
    bool IsRenderTarget() override { return false; }
    bool HasAlpha() override { return true; }
    void Clear() override {}
    bool Save(const TString&, float) override { return false; }
    bool GetUvRect(float*, bool&) override { return false; }

    std::vector<uint32_t> pixels;
};

class GlTextGraphicTest : public GlTest {
protected:
    void TearDown() override
    {
        // The shared text drawer and the font tables are released before the base fixture takes
        // itself down.
        TVgMiniVecDraw::DestroyInstance();
        DeleteFontTables();
        GlTest::TearDown();
    }
};

// The largest difference over the three colour channels; alpha is not compared. For example
// 0xFF202838 and 0xFF20283C differ only in the lowest byte, by 4.
int ColourDistance(uint32_t a, uint32_t b)
{
    int largest = 0;
    for (int c = 0; c < 3; ++c) {
        largest = std::max(largest, std::abs(Channel(a, c) - Channel(b, c)));
    }
    return largest;
}

TEST_F(GlTextGraphicTest, ARichParagraphOnTheDeviceMatchesTheSoftwareRasteriser)
{
    // The wrap width is 240, which leaves 8 pixels on either side once the text is drawn at x = 8.
    auto graphic = TTextGraphic::Create(
        kParagraph, kTargetWidth - 16, kTargetHeight, 0, "", 16, TColor(0.95f, 0.93f, 0.88f, 1));
    ASSERT_GE(graphic->GetLineCount(), 3);
    // Hovering the link draws it in its own colour.
    int top = 0;
    for (const TTextLine& line : graphic->GetLines()) {
        for (const TTextRun& run : line.runs) {
            // Once one link run is highlighted, the remaining runs are passed over.
            if (!run.linkId.IsEmpty() && graphic->GetHighlightedLink().IsEmpty()) {
                TPoint point;
                // The point is in the paragraph's own coordinates, before the drawing position is
                // added. Two pixels inwards keep it off the edge of the run and of the line.
                point.x = int(float(run.x + line.x) + line.xOffset) + 2;
                point.y = top + 2;
                ASSERT_TRUE(graphic->SetHoverPoint(&point));
            }
        }
        top += line.height;
    }
    // Also fails when no run carried a link, in which case the loop would have hovered nothing.
    ASSERT_STREQ("more", graphic->GetHighlightedLink().c_str());
    const TVec2 position(8, 6);

    auto software = std::make_shared<SoftwareTarget>();
    // Both draws take the same arguments except the last: a texture here selects the software
    // path, null below the device.
    graphic->Draw(position, -1, 1.0f, 1.0f, software);

    const auto target = MakeRenderTarget(kTargetWidth, kTargetHeight);
    renderer->PushClipRect(TRect(0, 0, kTargetWidth, kTargetHeight));
    ASSERT_TRUE(renderer->BeginRenderTarget(target));
    ClearTarget(kSlateBackground);
    ASSERT_TRUE(renderer->Begin2d());
    graphic->Draw(position, -1, 1.0f, 1.0f, nullptr);
    renderer->End2d();
    renderer->EndRenderTarget();
    renderer->PopClipRect();
    const std::vector<uint32_t> device = ReadRenderTarget(*target);
    // The loop below reads both vectors with one index, so unequal sizes must stop the test here.
    ASSERT_EQ(software->pixels.size(), device.size());

    TRect bounds;
    graphic->GetTextBounds(bounds, 1.0f);
    // The text's bounds moved by the drawing position (8, 6) and widened by 4 pixels on each side.
    // The numbers repeat position by hand, so the two must change together.
    const TRect box(bounds.left + 8 - 4, bounds.top + 6 - 4, bounds.right + 8 + 4, bounds.bottom + 6 + 4);
    int inked = 0;
    int outsideBox = 0;
    int mismatched = 0;
    for (int y = 0; y < kTargetHeight; ++y) {
        for (int x = 0; x < kTargetWidth; ++x) {
            const uint32_t pixel = device[size_t(y) * kTargetWidth + size_t(x)];
            const uint32_t expected = software->pixels[size_t(y) * kTargetWidth + size_t(x)];
            // A pixel counts as ink when some channel is more than 8 away from the background, so
            // faint edge pixels are left out.
            const bool ink = ColourDistance(pixel, kSlateBackground) > 8;
            inked += ink;
            const bool inBox = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
            outsideBox += ink && !inBox;
            if (ColourDistance(pixel, expected) > 3) {
                // Every mismatch is counted, but just the first five are printed.
                if (++mismatched <= 5) {
                    ADD_FAILURE() << "pixel " << x << "," << y << ": device " << std::hex << pixel
                                  << ", software " << expected;
                }
            }
        }
    }
    EXPECT_EQ(0, mismatched);
    EXPECT_EQ(0, outsideBox);
    // The bound is 256 x 3 = 768 pixels.
    EXPECT_GT(inked, kTargetWidth * 3); // three lines of text, not a few stray runs
}

} // namespace
