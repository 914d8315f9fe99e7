// The comic page reader: which words make texts, where the pointers go, how the bubbles are
// sized, and pages that end before their closing words.
#include "game/screens/story/ComicScript.h"

#include "core/foundation/TRect.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/assets/TAssetManager.h"
#include "game/framework/tests/PixelTexture.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/MouseObject.h"
#include "game/screens/story/StoryWindow.h"
#include "game/shop/tests/ShopFixture.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// The flip flags of the pointer sprite. Top and CenterT set the vertical one, Right and CenterR
// the horizontal one; Bottom, Left and Center set neither.
constexpr std::uint32_t kFlipH = TDrawSpec::kFlipHorizontal;
constexpr std::uint32_t kFlipV = TDrawSpec::kFlipVertical;

// Registers the pictures under the names the reader asks for, then lets each test feed page text
// to one viewer. GoogleTest builds a new fixture for each TEST_F, so nothing carries over between
// tests, but the rows of a case table share the same viewer and see what the row before left in
// it.
class ComicScriptTest : public ShopTest::ShopFixture {
protected:
    ComicScriptTest()
    {
        AddStrings({{"a", "Alpha"}, {"b", "Bravo"}, {"c", "Charlie"}, {"d", "Delta"},
            {"long", "A rather long line of speech"}});
        assets.ReleaseFinishedLoads();
        // The pixel sizes matter: a bubble's scale is the text size plus 10 divided by its
        // picture's size, so the expected values further down divide by 128 or 256 across and by
        // 96 down. Change them together.
        round = Picture(ComicScript::kBubblePicture, 128, 96);
        wide = Picture(ComicScript::kWideBubblePicture, 256, 96);
        pointer = Picture(ComicScript::kPointerPicture, 48, 48);
        backdrop = Picture("pics/first", 16, 16);
        other = Picture("pics/second", 16, 16);
    }

    // Keeps a reference to the texture as well as registering it, so that tests can check for the
    // very same object by comparing pointers. The null check is an EXPECT because ASSERT macros
    // cannot be used in a function that returns a value.
    std::shared_ptr<TTexture> Picture(const char* name, int width, int height)
    {
        std::shared_ptr<TTexture> picture = TTexture::CreateBlank(width, height, true, 0);
        EXPECT_NE(picture, nullptr);
        assets.RegisterAsset(name, picture, false);
        return picture;
    }

    // Reads the page into the viewer; the words left after the reader stopped.
    WordList Read(const std::string& page)
    {
        WordList words = ShopTest::Words(page);
        // The reader takes words off the front of the list, which is why the list can be returned
        // as the remainder. The file name is the one the warning test looks for.
        ParseComicScript(viewer, words, "comic/test0.cms");
        return words;
    }

    std::vector<std::string> Texts() const
    {
        // Copied into strings of their own, since the next Read replaces the page's texts.
        std::vector<std::string> texts;
        for (const auto& text : viewer.GetPage().texts) {
            texts.emplace_back(text->GetText().c_str());
        }
        return texts;
    }

    // Width and height of a text laid out as the reader lays out a page's text.
    static TVec2 LaidOutSize(const char* text, int width)
    {
        // Measuring a real layout keeps font metrics out of the expected numbers. Font and size
        // stay at their defaults, so the result only matches page texts that set neither. A page
        // text without a Width word is 200 wide, so pass 200 for those.
        TextPackage package;
        package.SetLayoutFlags(TextPackage::kCentreOnBox);
        package.SetText(text);
        package.SetWidth(width);
        TRect bounds;
        package.GetBounds(bounds);
        return TVec2(float(bounds.right - bounds.left), float(bounds.bottom - bounds.top));
    }

    TAssetManager assets;
    std::shared_ptr<TTexture> round;
    std::shared_ptr<TTexture> wide;
    std::shared_ptr<TTexture> pointer;
    std::shared_ptr<TTexture> backdrop;
    std::shared_ptr<TTexture> other;
    // Declared last, so it is destroyed first, while the textures and the asset manager above it
    // still exist.
    StoryWindow viewer;
};

TEST_F(ComicScriptTest, OnlyKeywordsInTheirPlaceMakeTextsAndEndThePage)
{
    const struct {
        const char* name;
        // A word counts only where the reader expects it. In "lists do not nest" the second
        // TextList is passed over, so the first EndTextList closes the list and the block with b
        // lies outside it. In "a Text inside an open block" the second Text starts nothing, and
        // the later Label replaces the earlier one.
        const char* page;
        // {} means no text was made; {""} means a block was read but got no label, as when "label"
        // is written in small letters.
        std::vector<std::string> texts;
        std::size_t wordsLeft;
    } cases[] = {
        {"text keywords outside a block", "ComicScript Label a Possition 1 2 Show_Time 3 Bubble_Off "
                                          "TextList Text Label b EndText EndTextList end",
            {"Bravo"}, 0},
        {"end inside a list", "ComicScript TextList end Text Label a EndText EndTextList TextList Text Label b "
                              "EndText EndTextList end",
            {"Alpha", "Bravo"}, 0},
        {"end and EndTextList inside a block", "ComicScript TextList Text end EndTextList Label a EndText "
                                              "EndTextList end",
            {"Alpha"}, 0},
        {"a Text inside an open block", "ComicScript TextList Text Label a Text Label b EndText EndTextList end",
            {"Bravo"}, 0},
        {"lists do not nest", "ComicScript TextList TextList Text Label a EndText EndTextList Text Label b EndText "
                              "end",
            {"Alpha"}, 0},
        {"two lists of two", "ComicScript TextList Text Label a EndText Text Label b EndText EndTextList "
                             "TextList Text Label c EndText Text Label d EndText EndTextList end",
            {"Alpha", "Bravo", "Charlie", "Delta"}, 0},
        {"keywords in small letters", "ComicScript textlist Text Label a EndText endtextlist "
                                      "TextList Text label a EndText EndTextList end",
            {""}, 0},
        {"a block outside a list", "ComicScript Text Label a EndText end", {}, 0},
        {"not a comic page", "comicscript TextList Text Label a EndText EndTextList end", {}, 7},
        {"words after end", "ComicScript end TextList Text Label a EndText EndTextList end", {}, 7},
        {"a missing label", "ComicScript TextList Text Label nothing EndText EndTextList end", {"???nothing???"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WordList left = Read(c.page);
        EXPECT_EQ(Texts(), c.texts);
        // A wrong first word is taken and the rest left: "comicscript" plus seven more words
        // leaves 7. A page that ends at "end" leaves what follows it, so nine words with "end"
        // second also leave 7.
        EXPECT_EQ(left.size(), c.wordsLeft);
        // The parallel lists stay parallel.
        const ComicPage& page = viewer.GetPage();
        // Index i means the same text in all these lists, so each must match the expected number
        // of texts, including none for a page without blocks.
        for (std::size_t count : {page.bubbles.size(), page.bubbleOn.size(), page.pointers.size(),
                 page.showTimes.size(), page.bubbleSizes.size(), page.bubbleGrowth.size()}) {
            EXPECT_EQ(count, c.texts.size());
        }
        // Every row either reaches "end" or is not a comic page at all, and neither warns. An
        // unknown label does not warn either.
        EXPECT_EQ(Warnings(), 0);
    }
}

TEST_F(ComicScriptTest, OnlyImageAtTheTopLevelChangesThePictureAndAPageWithoutOneKeepsIt)
{
    // The order of the rows matters, because the viewer keeps its picture from one to the next.
    // The second row names pics/second inside a list and inside a block and must still show the
    // first row's picture; the last two must still show the third row's. The last lacks the
    // opening ComicScript, so its Image is not obeyed.
    const struct {
        const char* page;
        std::shared_ptr<TTexture> picture;
    } cases[] = {
        {"ComicScript Image pics/first end", backdrop},
        {"ComicScript TextList Image pics/second Text Image pics/second EndText EndTextList end", backdrop},
        {"ComicScript TextList EndTextList Image pics/second end", other},
        {"ComicScript end", other},
        {"Image pics/first", other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        Read(c.page);
        EXPECT_EQ(viewer.GetPanel()->GetTexture(), c.picture);
    }
}

TEST_F(ComicScriptTest, ReadingAPageReplacesTheTextsAndRestartsThePageTime)
{
    Read("ComicScript TextList Text Label a EndText Text Label b EndText EndTextList end");
    // A weak pointer, so that the test itself does not keep the old text alive; it expires only
    // once nobody holds that text any more.
    const std::weak_ptr<TextPackage> first = viewer.GetPage().texts[0];
    data->now += 20;
    viewer.Animate();
    // Without this check a clock that never moved would also pass the test for zero at the end.
    EXPECT_GT(viewer.GetPageTime(), 0.0f);
    Read("ComicScript TextList Text Label c EndText EndTextList end");
    EXPECT_EQ(Texts(), std::vector<std::string>{"Charlie"});
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(viewer.GetPageTime(), 0.0f);
}

TEST_F(ComicScriptTest, PointerWordsPlaceThePointerOnTheTextsEdgesAndOnlyEverAddFlips)
{
    const TVec2 size = LaidOutSize("Alpha", 200);
    // With an empty size every edge would fall on the centre and the rows could not tell the
    // pointer words apart.
    ASSERT_GT(size.x, 0.0f);
    ASSERT_GT(size.y, 0.0f);
    // The expected centre is the anchor (300, 200) plus across and down times the half size.
    const struct {
        const char* block;
        // Down is positive towards the bottom, so Top Right is (1, -1): x = 300 + half the width,
        // y = 200 - half the height. An unknown word leaves its coordinate alone: after "Bottom
        // Right", "Top Nowhere" moves the pointer up but keeps it at the right edge.
        float across, down;
        // Flips add up over all Pointer_Angle words of a block. "Top Left" followed by "Bottom
        // Center" puts the pointer at the bottom, yet the vertical flip from Top remains.
        std::uint32_t flips;
    } cases[] = {
        {"Possition 300 200 Label a Pointer_Angle Top Right", 1, -1, kFlipH | kFlipV},
        {"Possition 300 200 Label a Pointer_Angle Bottom Left", -1, 1, 0},
        {"Possition 300 200 Label a Pointer_Angle Center Center", 0, 0, 0},
        {"Possition 300 200 Label a Pointer_Angle CenterT CenterR", 0, 0, kFlipH | kFlipV},
        {"Possition 300 200 Label a Pointer_Angle Top Left Pointer_Angle Bottom Center", 0, 1, kFlipV},
        {"Possition 300 200 Label a Pointer_Angle Bottom Right Pointer_Angle Top Nowhere", 1, -1, kFlipH | kFlipV},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.block);
        Read(std::string("ComicScript TextList Text ") + c.block + " EndText EndTextList end");
        ASSERT_EQ(viewer.GetPage().GetTextCount(), 1u);
        const MouseObject& placed = *viewer.GetPage().pointers[0];
        EXPECT_FLOAT_EQ(placed.GetSpritePosition().x, 300.0f + c.across * 0.5f * size.x);
        EXPECT_FLOAT_EQ(placed.GetSpritePosition().y, 200.0f + c.down * 0.5f * size.y);
        // Masked, so other flags on the sprite do not affect the comparison.
        EXPECT_EQ(placed.GetSprite()->GetSpec().flags & (kFlipH | kFlipV), c.flips);
        EXPECT_EQ(placed.GetSprite()->GetTexture(), pointer);
        EXPECT_EQ(placed.GetScale(), TVec2(1, 1));
    }
}

TEST_F(ComicScriptTest, APointerPlacedBeforeThePositionStaysWhereTheTextWasThen)
{
    const TVec2 size = LaidOutSize("Alpha", 200);
    const struct {
        const char* block;
        // The pointer is placed when its word is read, from the text's position and size at that
        // moment; text and bubble follow the last Possition. With Possition 300 200, a centred
        // pointer and then Possition 500 100, the pointer stays at (300, 200) while the other two
        // move. The keyword is spelled Possition: "Position 40 50" is passed over and leaves
        // everything at the origin.
        TVec2 pointer, text, bubble;
    } cases[] = {
        // An empty text at (0, 0): no size, so the pointer stays on the origin.
        {"Pointer_Angle Top Right Label a Possition 300 200", TVec2(0, 0), TVec2(300, 200), TVec2(300, 200)},
        {"Label a Pointer_Angle Bottom Left Possition 300 200", TVec2(-0.5f * size.x, 0.5f * size.y), TVec2(300, 200),
            TVec2(300, 200)},
        {"Label a Possition 300 200 Pointer_Angle Center Center Possition 500 100", TVec2(300, 200), TVec2(500, 100),
            TVec2(500, 100)},
        {"Label a Pointer_Angle Up Down", TVec2(0, 0), TVec2(0, 0), TVec2(0, 0)},
        {"Label a Position 40 50", TVec2(0, 0), TVec2(0, 0), TVec2(0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.block);
        Read(std::string("ComicScript TextList Text ") + c.block + " EndText EndTextList end");
        ASSERT_EQ(viewer.GetPage().GetTextCount(), 1u);
        EXPECT_EQ(viewer.GetPage().pointers[0]->GetSpritePosition(), c.pointer);
        const TPoint anchor = viewer.GetPage().texts[0]->GetAnchor();
        EXPECT_EQ(TVec2(float(anchor.x), float(anchor.y)), c.text);
        EXPECT_EQ(viewer.GetPage().bubbles[0]->GetSpritePosition(), c.bubble);
    }
}

TEST_F(ComicScriptTest, ArgumentsReadTheirLeadingNumberAndKeepTheTextsSettings)
{
    // Rotation is here only to be read past, with trailing letters after its number; no check
    // looks at the angle.
    Read("ComicScript TextList Text Width 12ab FontSize ab12 Font fonts/advert.mvec Color 255 0 -255 "
         "OutlineWidth 2 OutlineColor 0 255 510 Rotation 7.5e0x EndText "
         "Text OutlineWidth 1 OutlineColor 1 2 3 OutlineColorHex a1B2c3 EndText EndTextList end");
    ASSERT_EQ(viewer.GetPage().GetTextCount(), 2u);
    TextPackage& first = *viewer.GetPage().texts[0];
    EXPECT_EQ(first.GetWidth(), 12);
    // An argument that does not start with a number reads as 0 and replaces the default of 18,
    // rather than leaving it in place.
    EXPECT_EQ(first.GetSize(), 0);
    EXPECT_STREQ(first.GetFont().c_str(), "fonts/advert.mvec");
    // Components are divided by 255 and not clamped, so -255 becomes -1. Alpha is 1 without being
    // given.
    EXPECT_EQ(first.GetColor(), TColor(1.0f, 0.0f, -1.0f, 1.0f));
    EXPECT_EQ(first.GetOutlineWidth(), 2u);
    EXPECT_EQ(first.GetVerticalAlignment(), 1);
    EXPECT_EQ(first.GetHorizontalAlignment(), 1);
    first.BuildMarkup();
    // Only red and green are compared, 0 and 255 giving "00ff"; the blue value of 510 lies beyond
    // the byte range and is left out of the check.
    EXPECT_NE(std::string(first.GetOutlineMarkup().c_str()).find("color='00ff"), std::string::npos)
        << first.GetOutlineMarkup().c_str();
    TextPackage& second = *viewer.GetPage().texts[1];
    second.BuildMarkup();
    // The mixed case shows that the hex word reaches the markup as written, and that it wins over
    // the OutlineColor before it.
    EXPECT_NE(std::string(second.GetOutlineMarkup().c_str()).find("a1B2c3"), std::string::npos);
    // The defaults of a text that sets nothing.
    EXPECT_EQ(second.GetWidth(), 200);
    EXPECT_EQ(second.GetSize(), 18);
    EXPECT_STREQ(second.GetFont().c_str(), "arial.mvec");
}

TEST_F(ComicScriptTest, BubblesFitTheirTextStartAtScaleZeroAndShowTimesHideTheText)
{
    const TVec2 longLine = LaidOutSize("A rather long line of speech", 1000);
    const TVec2 column = LaidOutSize("A rather long line of speech", 40);
    // The picture depends on the shape: wide when the text is at least twice as wide as high,
    // round otherwise. These two checks make sure the layouts really fall on different sides of
    // that limit, whatever the font measures.
    ASSERT_GE(longLine.x, 2 * longLine.y);
    ASSERT_LT(column.x, 2 * column.y);
    const struct {
        const char* block;
        std::shared_ptr<TTexture> picture;
        TVec2 size;
        // The page's setting, apart from whether the bubble is active now: Show_Time leaves it
        // true while hiding the bubble, and only Bubble_Off clears it here.
        bool bubbleOn;
        // Read as a signed int and stored unsigned, so -1 wraps to 4294967295 and the smallest int
        // becomes 2147483648.
        unsigned int showTime;
        // The word Show_Time hides text, bubble and pointer whatever its number: "ab12" reads as 0
        // and still hides them. Bubble_Off alone leaves the text visible.
        bool visible, bubbleActive, pointerActive;
    } cases[] = {
        {"Label long Width 1000", wide, TVec2((longLine.x + 10) / 256, (longLine.y + 10) / 96), true, 0, true, true,
            true},
        {"Label long Width 40", round, TVec2((column.x + 10) / 128, (column.y + 10) / 96), true, 0, true, true, true},
        // An empty text is 0 wide and 0 high: exactly twice as wide as high.
        {"", wide, TVec2(10.0f / 256, 10.0f / 96), true, 0, true, true, true},
        {"Label long Width 40 Bubble_Off", round, TVec2(0, 0), false, 0, true, false, false},
        {"Label long Width 40 Show_Time 2", round, TVec2((column.x + 10) / 128, (column.y + 10) / 96), true, 2, false,
            false, false},
        {"Show_Time 12ab", wide, TVec2(10.0f / 256, 10.0f / 96), true, 12, false, false, false},
        {"Show_Time ab12", wide, TVec2(10.0f / 256, 10.0f / 96), true, 0, false, false, false},
        {"Show_Time -1", wide, TVec2(10.0f / 256, 10.0f / 96), true, 4294967295u, false, false, false},
        // A number beyond the int range reads as the nearest int, not as what is left of it.
        {"Show_Time 99999999999", wide, TVec2(10.0f / 256, 10.0f / 96), true, 2147483647u, false, false, false},
        {"Show_Time -99999999999", wide, TVec2(10.0f / 256, 10.0f / 96), true, 2147483648u, false, false, false},
        {"Bubble_Off Show_Time 1", wide, TVec2(0, 0), false, 1, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.block);
        Read(std::string("ComicScript TextList Text ") + c.block + " EndText EndTextList end");
        const ComicPage& page = viewer.GetPage();
        ASSERT_EQ(page.GetTextCount(), 1u);
        // Bubble_Off still chooses a picture by shape; it only takes away the size.
        EXPECT_EQ(page.bubbles[0]->GetSprite()->GetTexture(), c.picture);
        EXPECT_FLOAT_EQ(page.bubbleSizes[0].x, c.size.x);
        EXPECT_FLOAT_EQ(page.bubbleSizes[0].y, c.size.y);
        // Growth is four times the full size, so a bubble of size zero does not grow at all.
        EXPECT_FLOAT_EQ(page.bubbleGrowth[0].x, 4 * c.size.x);
        EXPECT_FLOAT_EQ(page.bubbleGrowth[0].y, 4 * c.size.y);
        EXPECT_EQ(page.bubbles[0]->GetScale(), TVec2(0, 0));
        EXPECT_EQ(page.bubbleOn[0], c.bubbleOn);
        EXPECT_EQ(page.showTimes[0], c.showTime);
        EXPECT_EQ(page.texts[0]->IsVisible(), c.visible);
        EXPECT_EQ(page.bubbles[0]->IsActive(), c.bubbleActive);
        EXPECT_EQ(page.pointers[0]->IsActive(), c.pointerActive);
    }
}

TEST_F(ComicScriptTest, ABubblePictureWithoutASizeTurnsThatBubbleOffInsteadOfAnInfiniteScale)
{
    // The wide picture cannot be found; the round one is a picture of no pixels.
    assets.UnregisterAsset(ComicScript::kWideBubblePicture);
    // The fixture's own reference has to go as well, or the texture would outlive its
    // registration.
    wide.reset();
    assets.UnregisterAsset(ComicScript::kBubblePicture);
    // Dividing the padded text size by zero pixels would give infinity. The first text below needs
    // the wide picture, the second the round one, so one page covers both the missing and the
    // empty picture.
    assets.RegisterAsset(ComicScript::kBubblePicture, std::make_shared<PixelTexture>(0, 0, "story/bubble.png"), false);
    Read("ComicScript TextList Text Label long Width 1000 EndText Text Label long Width 40 Show_Time 0 EndText "
         "EndTextList end");
    const ComicPage& page = viewer.GetPage();
    ASSERT_EQ(page.GetTextCount(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(page.bubbleSizes[i], TVec2(0, 0));
        EXPECT_EQ(page.bubbleGrowth[i], TVec2(0, 0));
        EXPECT_FALSE(page.bubbleOn[i]);
        EXPECT_FALSE(page.bubbles[i]->IsActive());
        EXPECT_FALSE(page.pointers[i]->IsActive());
    }
    // The hidden text still appears when due, alone.
    for (int tick = 0; tick < 60; ++tick) {
        data->now += 20;
        viewer.Animate();
    }
    EXPECT_TRUE(page.texts[1]->IsVisible());
    EXPECT_FALSE(page.bubbles[1]->IsActive());
    // An infinite size or growth would show up here, after the animation has had time to work on
    // the scale.
    EXPECT_TRUE(std::isfinite(page.bubbles[1]->GetScale().x));
}

TEST_F(ComicScriptTest, APageThatEndsEarlyKeepsWhatItReadAndWarnsOnceNamingTheFile)
{
    const struct {
        const char* page;
        std::vector<std::string> texts;
        // One warning per page, however much is left open: "Text Label" at the end lacks the name,
        // EndText, EndTextList and end, and still warns once. "Comic" is no comic page, so it has
        // nothing to finish and stays silent.
        int warnings;
    } cases[] = {
        {"", {}, 1},
        {"ComicScript", {}, 1},
        {"ComicScript Image", {}, 1},
        {"ComicScript TextList Text Label a EndText", {"Alpha"}, 1},
        {"ComicScript TextList Text Label b", {"Bravo"}, 1},
        {"ComicScript TextList Text Label a EndText Text Label", {"Alpha", "??????"}, 1},
        {"ComicScript TextList Text Possition 300", {""}, 1},
        {"ComicScript TextList Text Pointer_Angle Top", {""}, 1},
        {"ComicScript TextList Text Label a EndText EndTextList", {"Alpha"}, 1},
        {"ComicScript TextList Text Label a EndText EndTextList end", {"Alpha"}, 0},
        {"Comic", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        Read(c.page);
        EXPECT_EQ(Texts(), c.texts);
        // A block cut off before EndText is still completed, bubble size included, so the viewer
        // can index its lists as usual.
        EXPECT_EQ(viewer.GetPage().bubbleSizes.size(), c.texts.size());
        // The count is per row: a row expecting 0 follows rows expecting 1, so warnings from
        // earlier pages must not be counted again.
        EXPECT_EQ(WarningsNaming("comic/test0.cms"), c.warnings);
    }
}

} // namespace
