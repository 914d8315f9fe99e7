// Laying out rich text: wrapping at spaces, soft hyphens and characters, line heights,
// alignment by flags and tags, wide tracking, and laying out again only on a change.
#include "BoxFontFixture.h"

#include "core/ui/text/TTextGraphic.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using namespace Velt;

namespace {

class RichTextLayoutTest : public BoxFontFixture {};

} // namespace

TEST_F(RichTextLayoutTest, WrappingAtSpacesSoftHyphensAndCharacters)
{
    const struct {
        std::string text;
        int width;
        std::string lines;
    } cases[] = {
        {"aaa aaa", 65, "aaa/aaa"},  // at the space, which is dropped
        {"aaa aaa", 100, "aaa aaa"}, // fits
        {"aaa\xC2\xAD"
         "aaa",
            55, "aaa~/aaa"}, // the soft hyphen shows at the line end
        {"aaa\xC2\xAD"
         "aaa",
            65, "aaa|aaa"},             // unused: invisible, in no run
        {"aaaaaa", 25, "aa/aa/aa"},     // no space: before the overflowing character
        {"aaa", 1, "a/a/a"},            // a line keeps its first glyph
        {"a aaaaaa", 25, "a/aa/aa/aa"}, // a long word after a space
        {"aaaaaaaaaa", 1, "a/a/a/a/a/a/a/a/a/a"}, {"ab\ncd", 200, "ab/cd"},
        {"a\\<b>c", 200, "a\\<b|>|c"}, // an escaped '<' starts no tag
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.lines, Lines(*Make(c.text, c.width))) << c.text << " in " << c.width;
    }
    EXPECT_EQ("aaaaaaaaaa", Lines(*Make("aaaaaaaaaa", 1, 100, TTextGraphic::kNoWrap)));
}

TEST_F(RichTextLayoutTest, AnUnusedSoftHyphenTakesNoWidth)
{
    const auto plain = Make("aaaaaa", 200);
    const auto hyphenated = Make("aaa\xC2\xAD"
                                 "aaa",
        200);
    EXPECT_EQ(plain->GetLines()[0].runs.back().xEnd, hyphenated->GetLines()[0].runs.back().xEnd);
    EXPECT_EQ(61, plain->GetLines()[0].runs.back().xEnd); // 1 + 6 x 10 pixels
}

TEST_F(RichTextLayoutTest, LineHeights)
{
    EXPECT_EQ(0, Make("", 100)->GetLineCount());
    EXPECT_EQ(0, Make("", 100)->GetTotalHeight());

    const auto breaks = Make("a<br>b<br pad='4'>c", 100);
    ASSERT_EQ(3, breaks->GetLineCount());
    EXPECT_EQ(15, breaks->GetLines()[0].height);
    EXPECT_EQ(19, breaks->GetLines()[1].height);
    EXPECT_EQ(49, breaks->GetTotalHeight());
    EXPECT_EQ(49, breaks->GetLines()[0].baseline); // (ascent 10 + margin 2.25) x 4

    EXPECT_EQ(15, Make("<br>", 100)->GetLines()[0].height);
    EXPECT_EQ(0, Make("<center>", 100)->GetLines()[0].height);
    const auto bigger = Make("a<font size='30'>b</font>", 200);
    EXPECT_EQ(30, bigger->GetLines()[0].height);
    EXPECT_EQ(98, bigger->GetLines()[0].baseline);
}

TEST_F(RichTextLayoutTest, WideTrackingWidensGlyphsAndTheLine)
{
    const auto plain = Make("aa", 200);
    const auto wide = Make("<outline size='2' track='wide'>aa</outline>", 200);
    ASSERT_EQ(1, wide->GetLineCount());
    EXPECT_EQ(plain->GetLines()[0].runs.back().xEnd + 2 * 4, wide->GetLines()[0].runs.back().xEnd);
    EXPECT_EQ(15 + 4, wide->GetLines()[0].height);
    EXPECT_EQ(2.0f, wide->GetLines()[0].outline);
}

TEST_F(RichTextLayoutTest, AlignmentByFlagsAndTags)
{
    // "aaa" is 31 pixels wide with its first-glyph pixel; every offset adds that pixel
    // (the first glyph's shift) and half a pixel.
    const auto left = Make("aaa", 100);
    EXPECT_EQ(0, left->GetLines()[0].x);
    EXPECT_FLOAT_EQ(1.5f, left->GetLines()[0].xOffset);
    const auto centre = Make("aaa", 100, 100, TTextGraphic::kCentre);
    EXPECT_EQ(50, centre->GetLines()[0].x);
    EXPECT_FLOAT_EQ(-15.5f + 1.5f, centre->GetLines()[0].xOffset);
    const auto right = Make("aaa", 100, 100, TTextGraphic::kRight);
    EXPECT_EQ(99, right->GetLines()[0].x);
    EXPECT_FLOAT_EQ(-31.0f + 1.5f, right->GetLines()[0].xOffset);

    const auto tags = Make("a<center>b</center>c<right>d", 100);
    ASSERT_EQ(4, tags->GetLineCount()) << Lines(*tags);
    EXPECT_EQ(0, tags->GetLines()[0].x) << "text before the tag keeps the old alignment";
    EXPECT_EQ(50, tags->GetLines()[1].x);
    EXPECT_EQ(0, tags->GetLines()[2].x);
    EXPECT_EQ(99, tags->GetLines()[3].x);

    const auto middle = Make("a<br>b", 100, 80, TTextGraphic::kMiddle);
    EXPECT_EQ(40, middle->GetBlockOriginY());
    EXPECT_FLOAT_EQ(-15.0f, middle->GetBlockOffsetY());
    const auto bottom = Make("a<br>b", 100, 80, TTextGraphic::kBottom);
    EXPECT_EQ(80, bottom->GetBlockOriginY());
    EXPECT_FLOAT_EQ(-30.0f, bottom->GetBlockOffsetY());
}

TEST_F(RichTextLayoutTest, ExtremeBoxWidthsAndSizesStayInRange)
{
    // Widths and sizes come from story and level data unchecked. The base size is clipped
    // as markup sizes are, to a million pixels; any width lays out, the narrowest as a box
    // narrower than one glyph.
    const struct {
        int width;
        int size;
        int flags;
        const char* lines;
        int lineHeight;
        int lineX;
    } cases[] = {
        {INT_MIN, kSize, 0, "a/ /a", kSize, 0},
        {INT_MIN, kSize, TTextGraphic::kRight, "a/ /a", kSize, INT_MIN},
        {INT_MIN, kSize, TTextGraphic::kCentre, "a/ /a", kSize, INT_MIN / 2},
        {INT_MAX, kSize, TTextGraphic::kRight, "a a", kSize, INT_MAX - 1},
        {INT_MAX, INT_MAX, TTextGraphic::kBottom, "a a", 1000000, 0},
        {INT_MAX, INT_MIN, TTextGraphic::kMiddle, "a a", 0, 0},
    };
    for (const auto& c : cases) {
        const auto graphic = Velt::TTextGraphic::Create(
            "a a", c.width, 100, c.flags, "fonts/box.mvec", c.size, Velt::TColor(1, 1, 1, 1));
        const std::string label = std::to_string(c.width) + " " + std::to_string(c.size);
        EXPECT_EQ(c.lines, Lines(*graphic)) << label;
        const TTextLine& first = graphic->GetLines()[0];
        EXPECT_EQ(c.lineHeight, first.height) << label;
        EXPECT_EQ(c.lineX, first.x) << label;
        EXPECT_GE(first.baseline, 0) << label;
    }
    const auto tall = Velt::TTextGraphic::Create(
        "a<br pad='2147483647'>b", INT_MAX, 100, 0, "fonts/box.mvec", INT_MAX, Velt::TColor(1, 1, 1, 1));
    ASSERT_EQ(2, tall->GetLineCount()) << Lines(*tall);
    EXPECT_EQ(2000000, tall->GetLines()[0].height);
    EXPECT_EQ(3000000, tall->GetTotalHeight());
}

TEST_F(RichTextLayoutTest, CharactersTheFontLacksComeFromTheDefaultFont)
{
    // 'Q' is not in the box font; the built-in default font has it.
    const auto graphic = Make("aQa", 200);
    ASSERT_EQ(1, graphic->GetLineCount());
    const auto& runs = graphic->GetLines()[0].runs;
    ASSERT_EQ(3u, runs.size()) << Lines(*graphic);
    EXPECT_EQ(runs[1].first, 1);
    EXPECT_NE(runs[0].font, runs[1].font);
    EXPECT_EQ(runs[0].font, runs[1].requestedFont);
    EXPECT_EQ(runs[0].font, runs[2].font);
    // A character that no font has is skipped: no width.
    EXPECT_EQ(Make("aa", 200)->GetLines()[0].runs.back().xEnd,
        Make("a\xEE\x80\x80"
             "a",
            200)
            ->GetLines()[0]
            .runs.back()
            .xEnd);
}

TEST_F(RichTextLayoutTest, SettersLayOutAgainOnlyOnAChange)
{
    auto graphic = Make("a<b>b</b>", 100);
    const uint32_t count = graphic->GetLayoutCount();
    graphic->SetText("a<b>b</b>");
    graphic->SetFont("fonts/box.mvec");
    graphic->SetColour(TColor(1, 1, 1, 1));
    graphic->SetRotation(360.0f, 0, 0);
    graphic->SetLineSpacing(3);
    EXPECT_EQ(count, graphic->GetLayoutCount());
    EXPECT_EQ(1.0f, graphic->GetRotationCos());
    EXPECT_EQ(0.0f, graphic->GetRotationSin());

    graphic->SetText("b");
    graphic->SetFont("");
    EXPECT_EQ("__DEFAULT", std::string(graphic->GetFontName().c_str()));
    graphic->SetColour(TColor(1, 0, 1, 1));
    graphic->SetRotation(90.0f, 0, 0);
    graphic->SetRotation(90.0f, 5, 0);
    EXPECT_EQ(count + 5, graphic->GetLayoutCount());
}
