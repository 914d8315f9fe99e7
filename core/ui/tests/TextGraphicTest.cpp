// Queries of a laid-out text graphic (bounds, links, scrolling, glyphs) and its drawing
// into a texture through the rasteriser.
#include "BoxFontFixture.h"

#include "core/foundation/TPoint.h"
#include "core/foundation/TRect.h"

#include <gtest/gtest.h>

using namespace Velt;
using namespace TextTest;

namespace {

class TextGraphicTest : public BoxFontFixture {
protected:
    // Pixels with ink inside and outside a rectangle.
    static void CountInk(const PixelTexture& texture, const TRect& box, int& inside, int& outside)
    {
        // The counts start afresh on each call, so the caller's earlier values do not add up.
        inside = outside = 0;
        for (int y = 0; y < int(texture.height); ++y) {
            for (int x = 0; x < int(texture.width); ++x) {
                // Any alpha above zero counts as ink, whatever the colour, so faint edge pixels
                // are included.
                if (texture.Alpha(x, y) == 0) {
                    continue;
                }
                // The right and bottom edges are exclusive: a box from 10 to 20 holds pixels 10 to
                // 19.
                const bool in = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
                (in ? inside : outside) += 1;
            }
        }
    }
};

} // namespace

TEST_F(TextGraphicTest, LinkHitTestsAndHighlighting)
{
    // "x" [pixels 1.5..12.5), "ab" the link [12.5..32.5), "y" after it, line 15 high.
    auto graphic = Make("x<a id='go'>ab</a>y", 200);
    // The probes sit in pairs on both sides of each edge. With the link at 12.5 to 32.5, x = 12
    // misses and 13 hits, 32 hits and 33 misses. Down the line, 14 is the last row that hits.
    const struct {
        int x, y;
        const char* link;
    } probes[] = {
        {12, 5, ""},
        {13, 5, "go"},
        {32, 5, "go"},
        {33, 5, ""},
        {20, 14, "go"},
        {20, 15, ""},
        {20, -1, ""},
    };
    for (const auto& probe : probes) {
        EXPECT_STREQ(probe.link, graphic->GetLinkAt(At(probe.x, probe.y)).c_str())
            << probe.x << "," << probe.y;
    }
    const TPoint onLink = At(20, 5);
    const TPoint offLink = At(5, 5);
    // The result tells whether the highlight changed, not whether a link was hit. That is why the
    // second call with the same link point answers false, and clearing with null answers true.
    EXPECT_FALSE(graphic->SetHoverPoint(&offLink)) << "an empty link id never highlights";
    EXPECT_TRUE(graphic->SetHoverPoint(&onLink));
    EXPECT_FALSE(graphic->SetHoverPoint(&onLink));
    EXPECT_STREQ("go", graphic->GetHighlightedLink().c_str());
    EXPECT_TRUE(graphic->SetHoverPoint(nullptr));
    EXPECT_TRUE(graphic->GetHighlightedLink().IsEmpty());

    graphic->SetLineSpacing(4);
    auto twoLines = Make("a<br><a id='second'>b</a>", 200);
    twoLines->SetLineSpacing(4);
    // The first line ends at 15 and the spacing of 4 puts the second line's glyph area at 19, so y
    // = 16 falls in the gap between them.
    EXPECT_STREQ("second", twoLines->GetLinkAt(At(5, 16)).c_str()) << "spacing above a line belongs to it";
    // With one line scrolled away the second line starts at the top, and y = 3 lands on it.
    twoLines->SetFirstVisibleLine(1.0f);
    EXPECT_STREQ("second", twoLines->GetLinkAt(At(5, 3)).c_str()) << "scrolled up";
}

TEST_F(TextGraphicTest, BoundsAndTheFirstLineThatKeepsTheEndVisible)
{
    TRect bounds;
    Make("aaa", 100)->GetTextBounds(bounds, 1.0f);
    EXPECT_EQ(0, bounds.top);
    EXPECT_EQ(15, bounds.bottom);
    // The text starts at 1.5 and is 31 wide, so it ends at 32.5. Both edges lose their fraction,
    // giving 1 and 32.
    EXPECT_EQ(1, bounds.left);
    EXPECT_EQ(32, bounds.right);
    Make("aaa", 100)->GetTextBounds(bounds, 2.0f);
    EXPECT_EQ(30, bounds.bottom);
    EXPECT_EQ(65, bounds.right); // 31 x 2 + the offset 1.5 x 2
    Make("", 100)->GetTextBounds(bounds, 1.0f);
    // An empty text has no extent at all, so the starting offset of 1.5 does not show up either.
    EXPECT_EQ(0, bounds.left);
    EXPECT_EQ(0, bounds.right);
    EXPECT_EQ(0, bounds.bottom);

    // Lines are 15 high, so two of them (30) fit into 40 and nothing needs scrolling.
    EXPECT_EQ(0, Make("a<br>b", 100, 40)->GetFirstLineForEnd(1.0f));
    // Three lines need 45, so the first one has to go.
    EXPECT_EQ(1, Make("a<br>b<br>c", 100, 40)->GetFirstLineForEnd(1.0f));
    // At double scale a line is 30 high and just one fits, which leaves the last line, index 2.
    EXPECT_EQ(2, Make("a<br>b<br>c", 100, 40)->GetFirstLineForEnd(2.0f));
    // The answer can equal the number of lines, one past the last index, so it must not be used as
    // an index unchecked.
    EXPECT_EQ(3, Make("a<br>b<br>c", 100, 10)->GetFirstLineForEnd(1.0f)) << "the last line alone is too tall";
}

TEST_F(TextGraphicTest, GlyphsOfTheFontOrTheDefaultFont)
{
    auto graphic = Make("", 100);
    // The second argument allows the default font to answer. 'Q' is not among the box font's codes
    // and is found only that way, and 0xE000 is in neither font.
    EXPECT_TRUE(graphic->HasGlyph('a', false));
    EXPECT_FALSE(graphic->HasGlyph('Q', false));
    EXPECT_TRUE(graphic->HasGlyph('Q', true));
    EXPECT_FALSE(graphic->HasGlyph(0xE000, true));
}

TEST_F(TextGraphicTest, DrawingPutsInkInsideTheTextBoundsOnly)
{
    auto graphic = Make("ab<b>c</b> <i>d</i> <u>e</u> <outline color='000000'>f</outline>", 300);
    graphic->SetAccumulateMode(true);
    auto texture = std::make_shared<PixelTexture>(200, 40);
    graphic->Draw(TVec2(10, 10), -1, 1.0f, 1.0f, texture);
    // Every lock of the texture has to be matched by an unlock, however many the drawing takes.
    EXPECT_EQ(texture->locks, texture->unlocks);
    TRect bounds;
    graphic->GetTextBounds(bounds, 1.0f);
    // The outline pen, bold and italic reach a few pixels past the advance box.
    const TRect box(bounds.left + 10 - 4, bounds.top + 10 - 4, bounds.right + 10 + 4, bounds.bottom + 10 + 4);
    int inside = 0;
    int outside = 0;
    CountInk(*texture, box, inside, outside);
    EXPECT_EQ(0, outside);
    // Six letters of 8 by 10 pixels make 480. The underline, bold and outline add to that, so the
    // count must be higher.
    EXPECT_GT(inside, 6 * 8 * 10);
    // The first glyph's box: pixels 11.5..19.5 across, 12.25..22.25 down.
    EXPECT_EQ(0xFFFFFFFFu, texture->At(15, 17));
    // Row 8 is above the glyph's top edge at 12.25, so nothing may be drawn there.
    EXPECT_EQ(0, texture->Alpha(15, 8));
}

TEST_F(TextGraphicTest, BoldAndOutlineGrowTheInk)
{
    // Size 60 is four pixels to a font unit, so a letter box is 32 by 40 pixels and fits the 100
    // by 100 texture from (10, 10) with room for the pens.
    const auto ink = [this](const std::string& text) {
        auto graphic = Make(text, 300);
        graphic->SetAccumulateMode(true);
        auto texture = std::make_shared<PixelTexture>(100, 100);
        graphic->Draw(TVec2(10, 10), -1, 1.0f, 1.0f, texture);
        int count = 0;
        for (uint32_t pixel : texture->pixels) {
            count += (pixel >> 24) != 0;
        }
        return count;
    };
    // At size 60 the bold pen is 0.75 pixels wide.
    const int plain = ink("<font size='60'>a");
    const int bold = ink("<font size='60'><b>a");
    EXPECT_GT(bold, plain);
    EXPECT_GT(ink("<font size='60'><b><outline color='000000'>a"), bold);
    // The counts must be equal, not merely close: a transparent outline may not light even one
    // more pixel.
    EXPECT_EQ(plain, ink("<font size='60'><outline>a")) << "an outline without a colour is transparent";
    EXPECT_EQ(0, ink(""));
}

TEST_F(TextGraphicTest, LinesBelowTheClipHeightAndNegativeScalesDrawNothing)
{
    auto graphic = Make("a<br>b", 100);
    graphic->SetAccumulateMode(true);
    // Counts the rows with ink rather than the pixels. The graphic is shared between the calls, so
    // the first visible line is set each time and no scrolling carries over. A clip of -1 means no
    // limit.
    const auto rowsWithInk = [&graphic](int clip, float scale, float firstLine) {
        graphic->SetFirstVisibleLine(firstLine);
        auto texture = std::make_shared<PixelTexture>(40, 60);
        graphic->Draw(TVec2(0, 0), clip, scale, 1.0f, texture);
        int rows = 0;
        for (int y = 0; y < 60; ++y) {
            bool any = false;
            for (int x = 0; x < 40; ++x) {
                any = any || texture->Alpha(x, y) != 0;
            }
            rows += any;
        }
        return rows;
    };
    const int both = rowsWithInk(-1, 1.0f, 0.0f);
    EXPECT_EQ(both, rowsWithInk(30, 1.0f, 0.0f)) << "the second line's bottom lies exactly at 30";
    // One pixel less than the second line needs drops that line whole instead of cutting it, which
    // is why the count equals that of a single line further down.
    const int first = rowsWithInk(29, 1.0f, 0.0f);
    EXPECT_LT(first, both);
    EXPECT_GT(first, 0);
    EXPECT_EQ(first, rowsWithInk(-1, 1.0f, 1.0f)) << "scrolled by one line";
    EXPECT_EQ(0, rowsWithInk(-1, -1.0f, 0.0f));
}
