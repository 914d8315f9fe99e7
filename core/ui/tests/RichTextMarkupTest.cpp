// Reading markup tags: names matched as prefixes in their order, attributes, colours, the
// stacks and their depth limit, and malformed tags.
#include "core/ui/text/TTextLayoutState.h"
#include "core/ui/text/TextMarkup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Velt;

namespace {

// Each char becomes one code, with no UTF-8 decoding, so the tests keep to ASCII tags: where char
// is signed, a byte above 127 would turn into a huge code.
std::vector<uint32_t> Codes(const std::string& text)
{
    return std::vector<uint32_t>(text.begin(), text.end());
}

// State and result live through a whole test, so successive Parse calls nest and close tags on the
// same stacks. A test that needs a fresh start between table rows calls SetUp() again.
class RichTextMarkupTest : public ::testing::Test {
protected:
    // The base colour has a different value in each channel, so a later check of 0.4 or 0.6 shows
    // that the font colour was taken, and from the right channel.
    void SetUp() override { state.Reset("fonts/base.mvec", 20, TColor(0.2f, 0.4f, 0.6f, 1.0f)); }

    // Reads the tag at the start of the text; the consumed count must then be its length.
    bool Parse(const std::string& text)
    {
        codes = Codes(text);
        return ParseTextMarkup(state, codes, 0, result);
    }

    TTextLayoutState state;
    TMarkupResult result;
    std::vector<uint32_t> codes;
};

std::string Str(const TString& s)
{
    // The byte length is passed along so that the comparison covers the whole string rather than
    // ending at a first zero byte.
    return std::string(s.c_str(), size_t(s.ByteLength()));
}

} // namespace

TEST_F(RichTextMarkupTest, NamesMatchAsPrefixesInTheirOrder)
{
    // "<blink>" turns on bold because "b" matches once "br" has failed. Spaces around a name are
    // skipped, and the unknown "<zzz>" is still consumed as a tag but sets nothing.
    const struct {
        std::string tag;
        bool lineBreak, bold, italic, underline, cursor;
    } cases[] = {
        {"<br>", true, false, false, false, false},
        {"<break>", true, false, false, false, false}, // "br" before "b"
        {"<bold>", false, true, false, false, false},
        {"<B>", false, true, false, false, false},
        {"<  i  >", false, false, true, false, false},
        {"<underline>", false, false, false, true, false},
        {"</p>", true, false, false, false, false},
        {"<cursor>", false, false, false, false, true},
        {"<blink>", false, true, false, false, false},
        {"<zzz>", false, false, false, false, false},
    };
    for (const auto& c : cases) {
        // Without the reset, bold from "<bold>" would still be on in the "<  i  >" row, which
        // expects it off.
        SetUp();
        // The text after the tag shows that the consumed count ends at the closing bracket and not
        // at the end of the input.
        ASSERT_TRUE(Parse(c.tag + "tail")) << c.tag;
        EXPECT_EQ(int(c.tag.size()), result.consumed) << c.tag;
        EXPECT_EQ(c.lineBreak, result.lineBreak) << c.tag;
        EXPECT_EQ(c.bold, state.bold) << c.tag;
        EXPECT_EQ(c.italic, state.italic) << c.tag;
        EXPECT_EQ(c.underline, state.underline) << c.tag;
        EXPECT_EQ(c.cursor, result.cursor) << c.tag;
    }
    ASSERT_TRUE(Parse("<b>"));
    ASSERT_TRUE(Parse("</b>"));
    EXPECT_FALSE(state.bold);
}

TEST_F(RichTextMarkupTest, NoTagWithoutAnOpeningOrAClosingBracket)
{
    EXPECT_FALSE(Parse("b>"));
    EXPECT_FALSE(Parse("<b"));
    EXPECT_FALSE(Parse("<font size='30'"));
    EXPECT_FALSE(Parse(""));
    // The unclosed font tag above must fail before it pushes anything.
    EXPECT_EQ(0, state.fontDepth);
    EXPECT_FALSE(state.bold);
    // Five codes: -1 and 5 lie just outside the text, and 2 is the '<'. The consumed count is
    // relative to that start, so it is 3 for "<b>", not 5.
    std::vector<uint32_t> text = Codes("ab<b>");
    EXPECT_FALSE(ParseTextMarkup(state, text, -1, result));
    EXPECT_FALSE(ParseTextMarkup(state, text, 5, result));
    EXPECT_TRUE(ParseTextMarkup(state, text, 2, result));
    EXPECT_EQ(3, result.consumed);
}

TEST_F(RichTextMarkupTest, BreakPaddingNeedsAQuotedValue)
{
    ASSERT_TRUE(Parse("<br pad='4'>"));
    EXPECT_EQ(4, result.extraHeight);
    // An unquoted value loses only the attribute: the line still breaks, and the padding is 0
    // rather than the 4 left by the call before.
    ASSERT_TRUE(Parse("<br pad=4>"));
    EXPECT_TRUE(result.lineBreak);
    EXPECT_EQ(0, result.extraHeight);
    ASSERT_TRUE(Parse("<tab pos=\"75\">"));
    // The position is stored times four: 75 x 4 = 300.
    EXPECT_EQ(300, result.tabPosition);
    ASSERT_TRUE(Parse("<b>"));
    EXPECT_EQ(0, result.tabPosition) << "every call resets the tab position";
}

TEST_F(RichTextMarkupTest, FontTagsPushCopiesWithTheirAttributesAndPopToTheBase)
{
    ASSERT_TRUE(Parse("<font size='30' color='#ff8000' face='Fonts/Big Face.mvec'>"));
    EXPECT_EQ(1, state.fontDepth);
    const TFontEntry& entry = state.CurrentFont();
    EXPECT_EQ(30, entry.size);
    EXPECT_FLOAT_EQ(1.0f, entry.colour.r);
    EXPECT_FLOAT_EQ(128.0f / 255.0f, entry.colour.g);
    EXPECT_FLOAT_EQ(0.0f, entry.colour.b);
    EXPECT_FLOAT_EQ(1.0f, entry.colour.a);
    EXPECT_EQ("Fonts/Big face.mvec", Str(entry.face)) << "a value keeps the case of its first word";

    ASSERT_TRUE(Parse("<font size='12'>"));
    EXPECT_EQ(12, state.CurrentFont().size);
    EXPECT_FLOAT_EQ(1.0f, state.CurrentFont().colour.r) << "the rest is copied from below";
    ASSERT_TRUE(Parse("</font>"));
    ASSERT_TRUE(Parse("</font>"));
    // Two fonts were opened, so this third close meets an empty stack.
    ASSERT_TRUE(Parse("</font>"));
    EXPECT_EQ(0, state.fontDepth) << "never below the base";
    EXPECT_EQ(20, state.CurrentFont().size);
}

TEST_F(RichTextMarkupTest, ColourValues)
{
    // A value with no hex digits, such as 'zz', gives opaque black instead of keeping the base
    // colour.
    const struct {
        std::string tag;
        uint32_t rgb;
        float alpha;
    } cases[] = {
        {"<font color='ff000080'>", 0xFF0000, 128.0f / 255.0f}, // eight digits: RRGGBBAA
        {"<font color='#ff000080'>", 0x000080, 1.0f},           // with '#': the last six digits
        {"<font color='00ff00'>", 0x00FF00, 1.0f},
        {"<font color='zz'>", 0x000000, 1.0f},
    };
    for (const auto& c : cases) {
        SetUp();
        ASSERT_TRUE(Parse(c.tag));
        const TColor& colour = state.CurrentFont().colour;
        // The expected channels are cut out of the packed number: 0x00FF00 >> 8 leaves 0xFF, so
        // green is 255 / 255 = 1.
        EXPECT_FLOAT_EQ(float((c.rgb >> 16) & 0xFF) / 255.0f, colour.r) << c.tag;
        EXPECT_FLOAT_EQ(float((c.rgb >> 8) & 0xFF) / 255.0f, colour.g) << c.tag;
        EXPECT_FLOAT_EQ(float(c.rgb & 0xFF) / 255.0f, colour.b) << c.tag;
        EXPECT_FLOAT_EQ(c.alpha, colour.a) << c.tag;
    }
}

TEST_F(RichTextMarkupTest, LinksTakeTheirColourOrTheFontColour)
{
    ASSERT_TRUE(Parse("<a id='Shop' color='0000ff'>"));
    EXPECT_EQ("Shop", Str(state.linkId));
    EXPECT_FLOAT_EQ(1.0f, state.linkColour.b);
    ASSERT_TRUE(Parse("</a>"));
    EXPECT_TRUE(state.linkId.IsEmpty());
    // Closing the link puts back the font's blue of 0.6 in place of the link's own 1.0.
    EXPECT_FLOAT_EQ(0.6f, state.linkColour.b);
    ASSERT_TRUE(Parse("<a id='x'>"));
    EXPECT_FLOAT_EQ(0.4f, state.linkColour.g);
}

TEST_F(RichTextMarkupTest, OutlineTags)
{
    ASSERT_TRUE(Parse("<outline color='ffc800' size='10' track='wide'>"));
    EXPECT_EQ(10.0f, state.outlineSize);
    EXPECT_TRUE(state.wideTracking);
    EXPECT_FLOAT_EQ(200.0f / 255.0f, state.outlineColour.g);
    ASSERT_TRUE(Parse("<outline size='3'>"));
    EXPECT_FALSE(state.wideTracking) << "an absent track turns wide tracking off";
    ASSERT_TRUE(Parse("<outline track='wide'>"));
    ASSERT_TRUE(Parse("<outline track='other'>"));
    EXPECT_TRUE(state.wideTracking) << "an unknown track keeps it";
    // Without a size attribute the outline is 2 wide; the 3 set earlier is not kept.
    EXPECT_EQ(2.0f, state.outlineSize);
    // Outlines do not nest: four were opened, and this one close clears size, colour and tracking
    // together.
    ASSERT_TRUE(Parse("</outline>"));
    EXPECT_EQ(0.0f, state.outlineSize);
    EXPECT_EQ(0.0f, state.outlineColour.a);
    EXPECT_FALSE(state.wideTracking);
}

TEST_F(RichTextMarkupTest, AlignmentTagsPushAndPopWhateverWasLast)
{
    ASSERT_TRUE(Parse("<center>"));
    EXPECT_TRUE(result.alignmentChanged);
    EXPECT_EQ(1, state.CurrentAlignment());
    ASSERT_TRUE(Parse("<right>"));
    EXPECT_EQ(2, state.CurrentAlignment());
    // A closing tag pops the newest entry whatever its name, so "</left>" ends the "<right>" and
    // centre (1) is current again.
    ASSERT_TRUE(Parse("</left>"));
    EXPECT_TRUE(result.alignmentChanged);
    EXPECT_EQ(1, state.CurrentAlignment());
    ASSERT_TRUE(Parse("</center>"));
    ASSERT_TRUE(Parse("</center>"));
    EXPECT_EQ(0, state.alignmentDepth);
    // -1 stands for no alignment tag being open; left is 0, centre 1 and right 2.
    EXPECT_EQ(-1, state.CurrentAlignment());
}

TEST_F(RichTextMarkupTest, NestingBeyondTheStacksIsIgnoredAndStaysBalanced)
{
    for (int i = 1; i <= 40; ++i) {
        ASSERT_TRUE(Parse("<font size='" + std::to_string(i) + "'>"));
        ASSERT_TRUE(Parse(i % 2 ? "<left>" : "<right>"));
    }
    // The depth counts every open tag, including those that found no room.
    EXPECT_EQ(40, state.fontDepth);
    EXPECT_EQ(31, state.CurrentFont().size) << "the deepest stored entry stays current";
    // Odd turns push left and even ones right, so 0 shows that the 40th tag, a "<right>", was not
    // stored.
    EXPECT_EQ(0, state.CurrentAlignment());
    // The first nine font closes only bring the count from 40 down to the 31 stored entries, and
    // the other thirty pop down to the first. Had the ignored tags not been counted, 39 closes
    // would empty the stack and the size would be the base 20.
    for (int i = 0; i < 39; ++i) {
        ASSERT_TRUE(Parse("</font>"));
        ASSERT_TRUE(Parse("</left>"));
    }
    EXPECT_EQ(1, state.CurrentFont().size);
    EXPECT_EQ(0, state.CurrentAlignment());
}

TEST_F(RichTextMarkupTest, ALongTagEndsAtTheLengthLimit)
{
    const std::string tag = "<font face='" + std::string(200, 'x') + "'>";
    ASSERT_TRUE(Parse(tag + "after"));
    EXPECT_EQ(kMaxTagLength + 1, result.consumed) << "the space after the name is not copied";
    // A tag cut at the limit still takes effect: the font is pushed, as a plain copy of the base
    // because its face is dropped.
    EXPECT_EQ(1, state.fontDepth);
    EXPECT_EQ("fonts/base.mvec", Str(state.CurrentFont().face)) << "the cut value has no closing quote";
}
