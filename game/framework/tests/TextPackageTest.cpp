// The outlined text package: its markup, the outline graphic's box, placement by anchor,
// alignment and flags, the cached render into a texture and the recoloured copy.
#include "game/framework/widgets/TextPackage.h"

#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TDxTextureData.h"
#include "core/graphics/TTexture.h"
#include "core/ui/text/TTextGraphic.h"

#include "GameFixture.h"

#include <limits>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// The tests share the fixture's device and these helpers, which build a package, measure a
// graphic's box and move raw pixels in and out of lockable textures.
class TextPackageTest : public GameTest::GameFixture {
protected:
    // Blank textures take the pixel formats the device offers, as after a device start.
    TextPackageTest() { EXPECT_TRUE(TDxTextureData::ChooseTextureFormats(device)); }

    // Setting the text does not lay it out. A test has to call IsTextureDirty, GetBounds or a
    // render before the package's graphics show it.
    static std::shared_ptr<TextPackage> Make(const char* text)
    {
        auto package = std::make_shared<TextPackage>();
        package->SetText(text);
        return package;
    }

    // The box is as current as the graphic's last layout, so callers bring the package up to date
    // first.
    static TRect Bounds(const TTextGraphic* graphic)
    {
        TRect bounds;
        graphic->GetTextBounds(bounds, 1.0f);
        return bounds;
    }

    // A lockable texture of one row of pixels.
    static std::shared_ptr<TTexture> Row(const std::vector<uint32_t>& pixels)
    {
        std::shared_ptr<TTexture> texture = TTexture::CreateBlank(int(pixels.size()), 1, true, 0);
        uint32_t* data = nullptr;
        uint32_t pitch = 0;
        // The null test comes first so that Lock is not called without a texture. ADD_FAILURE is
        // used because the ASSERT macros work only in functions that return void.
        if (texture == nullptr || !texture->Lock(data, pitch, TTexture::kLockReadWrite)) {
            ADD_FAILURE() << "no lockable texture";
            return texture;
        }
        // With a single row the pitch is not needed to find the next one. The copy must end before
        // Unlock, after which the pointer may no longer be used.
        std::copy(pixels.begin(), pixels.end(), data);
        texture->Unlock();
        return texture;
    }

    // Reads the top row only. A failed lock gives an empty list, which cannot equal the non-empty
    // pixels a test expects, so the failure still shows.
    static std::vector<uint32_t> PixelsOf(TTexture& texture)
    {
        uint32_t* data = nullptr;
        uint32_t pitch = 0;
        std::vector<uint32_t> pixels;
        if (texture.Lock(data, pitch, TTexture::kLockReadOnly)) {
            pixels.assign(data, data + texture.GetWidth());
            texture.Unlock();
        }
        return pixels;
    }
};

// The outline tag goes around the finished style markup. With an outline width of 0 no tag is
// added and both markups are the same text.
TEST_F(TextPackageTest, StylesNestBoldInsideItalicInsideUnderlineAndTheOutlineWrapsThemAll)
{
    struct Case {
        bool bold, italic, underline;
        unsigned int outline;
        std::string markup;
        std::string outlineMarkup;
    };
    const std::vector<Case> cases = {
        {false, false, false, 0, "Wash", "Wash"},
        {true, false, false, 0, "<b>Wash</b>", "<b>Wash</b>"},
        {true, false, true, 0, "<u><b>Wash</b></u>", "<u><b>Wash</b></u>"},
        {true, true, true, 0, "<u><i><b>Wash</b></i></u>", "<u><i><b>Wash</b></i></u>"},
        {false, true, false, 2, "<i>Wash</i>", "<outline color='000000' size=2><i>Wash</i></outline>"},
    };
    for (const Case& c : cases) {
        // A new package for each case keeps the styles of one case out of the next.
        std::shared_ptr<TextPackage> package = Make("Wash");
        package->SetBold(c.bold);
        package->SetItalic(c.italic);
        package->SetUnderline(c.underline);
        package->SetOutlineWidth(c.outline);
        package->BuildMarkup();
        EXPECT_EQ(c.markup, package->GetMarkup().c_str());
        EXPECT_EQ(c.outlineMarkup, package->GetOutlineMarkup().c_str());
    }
}

TEST_F(TextPackageTest, OutlineColourIsSixLowerCaseHexDigitsOrTheHexTextUntilAFloatColourReturns)
{
    std::shared_ptr<TextPackage> package = Make("Go");
    package->SetOutlineWidth(1);
    package->SetOutlineColor(1.0f, 0.5f, 0.0625f, 0.3f);
    package->BuildMarkup();
    // Channels are scaled by 255 and cut off, not rounded: 0.5 gives 127.5 and so 7f, 0.0625 gives
    // 15.94 and so 0f. The alpha of 0.3 has no place in the tag.
    EXPECT_STREQ("<outline color='ff7f0f' size=1>Go</outline>", package->GetOutlineMarkup().c_str());

    package->SetOutlineColorHex("A1b2C3");
    package->BuildMarkup();
    // The hex text goes into the tag as given, with its mixed case kept.
    EXPECT_STREQ("<outline color='A1b2C3' size=1>Go</outline>", package->GetOutlineMarkup().c_str());

    package->SetOutlineColor(0.0f, 0.0f, 1.0f, 1.0f);
    package->BuildMarkup();
    EXPECT_STREQ("<outline color='0000ff' size=1>Go</outline>", package->GetOutlineMarkup().c_str());

    // A copy takes the float colour even where the original shows its hex text.
    std::shared_ptr<TextPackage> original = Make("Go");
    original->SetOutlineWidth(3);
    // The float colour is set before the hex text, so the original shows 123456 while still
    // holding green. The copy below can then reveal which of the two it took.
    original->SetOutlineColor(0.0f, 1.0f, 0.0f, 1.0f);
    original->SetOutlineColorHex("123456");
    std::shared_ptr<TextPackage> copy = Make("");
    copy->CopyFrom(original);
    copy->BuildMarkup();
    EXPECT_STREQ("<outline color='00ff00' size=3>Go</outline>", copy->GetOutlineMarkup().c_str());
}

TEST_F(TextPackageTest, SettersOnlyMarkAndTheGraphicsAreRebuiltOnlyForFontSizeWidthOrFlags)
{
    std::shared_ptr<TextPackage> package = Make("Soap");
    // This pointer is taken before any update, so the graphic behind it is still empty although
    // the package already has its text.
    const TTextGraphic* graphic = package->GetTextGraphic();
    EXPECT_STREQ("", graphic->GetText().c_str());
    // Asking whether the texture is dirty also brings the graphics up to date, which is why the
    // text appears in the graphic on the next line.
    EXPECT_TRUE(package->IsTextureDirty());
    EXPECT_STREQ("Soap", package->GetTextGraphic()->GetText().c_str());

    package->SetText("Suds");
    package->SetPlacement(10, 20, 0, 0);
    // Both setters have run, yet the graphic still holds the old text until GetBounds asks for a
    // layout.
    EXPECT_STREQ("Soap", package->GetTextGraphic()->GetText().c_str());
    TRect bounds;
    package->GetBounds(bounds);
    // The pointer from the start of the test reads the new text, so neither update replaced the
    // graphic. After the size change below the test asks the package for its graphic again, as the
    // old one is no longer in use.
    EXPECT_STREQ("Suds", graphic->GetText().c_str());

    // The same graphic laid out again for the new text; a new size makes a new graphic,
    // laid out once at its creation.
    EXPECT_LE(2u, graphic->GetLayoutCount());
    package->SetColorBytes(10, 200, 30);
    package->SetSize(24);
    package->GetBounds(bounds);
    EXPECT_EQ(1u, package->GetTextGraphic()->GetLayoutCount());
    EXPECT_EQ(24, package->GetTextGraphic()->GetSize());
    // The colour lives in the graphic and moves to its replacement.
    EXPECT_EQ(TColor(10 / 255.0f, 200 / 255.0f, 30 / 255.0f, 1.0f), package->GetColor());
}

TEST_F(TextPackageTest, TheOutlineBoxIsAsLargeAsTheTextAndItsWideningEndsWhenItCannotCatchUp)
{
    std::shared_ptr<TextPackage> package = Make("Fluffy tails everywhere");
    package->SetOutlineWidth(2);
    // This call does the layout that both boxes below are measured from.
    EXPECT_TRUE(package->IsTextureDirty());
    const TRect text = Bounds(package->GetTextGraphic());
    const TRect outline = Bounds(package->GetOutlineGraphic());
    EXPECT_GE(outline.right - outline.left, text.right - text.left);
    EXPECT_GE(outline.bottom - outline.top, text.bottom - text.top);

    // A box one pixel narrower than the unwrapped text: the text breaks into two lines,
    // while the outline's box, wider by the outline, holds it on one line, so the outline
    // graphic stays less tall however far its box grows.
    std::shared_ptr<TextPackage> unwrapped = Make("Fluffy tails");
    // A box far wider than the text keeps it on one line, so its natural width can be measured
    // whatever the font.
    unwrapped->SetWidth(1000);
    unwrapped->IsTextureDirty();
    const TRect one = Bounds(unwrapped->GetTextGraphic());
    const int width = one.right - one.left;
    std::shared_ptr<TextPackage> tight = Make("Fluffy tails");
    tight->SetWidth(width - 1);
    tight->SetOutlineWidth(1);
    EXPECT_TRUE(tight->IsTextureDirty());
    EXPECT_EQ(2, tight->GetTextGraphic()->GetLineCount());
    // The widening has to stop although the one-line outline cannot become as tall as two lines of
    // text. For a text 80 pixels wide the outline's box may reach 79 + 4 + 1 = 84 pixels.
    EXPECT_LE(tight->GetOutlineGraphic()->GetWidth(), width - 1 + 4 + 1);

    // However wide the outline, the search takes a few steps past its starting box.
    tight->SetOutlineWidth(50000);
    tight->SetWidth(width - 1);
    EXPECT_TRUE(tight->IsTextureDirty());
    // The 100000 is twice the outline width, which leaves 2 pixels for the search. For a text 80
    // pixels wide the limit is 79 + 100000 + 2 = 100081.
    EXPECT_LE(tight->GetOutlineGraphic()->GetWidth(), width - 1 + 100000 + 2);
}

TEST_F(TextPackageTest, AlignmentsAndLayoutFlagsPlaceTheGraphicsAroundTheAnchor)
{
    // The text is measured first so that the expected points follow from its real size and hold
    // for whatever font the device gives.
    std::shared_ptr<TextPackage> measure = Make("Comb");
    measure->SetPlacement(0, 0, 0, 0);
    measure->IsTextureDirty();
    const TRect size = Bounds(measure->GetTextGraphic());
    const int w = size.right - size.left;
    const int h = size.bottom - size.top;

    struct Case {
        int vertical, horizontal, flags;
        int x, y;
    };
    // Without flags, code 1 moves the point back by half the text's size and code 2 by all of it.
    // The box flags use the box's width of 200 instead: 400 - 200 / 2 = 300 when centred, 400 -
    // 200 = 200 when right-aligned. The middle of the block lies 25 below its top, hence 300 - 25
    // = 275. Codes 7 and 5 ignore the flag beside them and end up where code 2 does without flags.
    const std::vector<Case> cases = {
        {0, 0, 0, 400, 300},
        {1, 1, 0, 400 - w / 2, 300 - h / 2},
        {1, 1, TextPackage::kCentreOnBox, 300, 300 - h / 2},
        {2, 2, 0, 400 - w, 300 - h},
        {0, 2, TextPackage::kRightOnBox, 200, 300},
        {0, 7, TextPackage::kRightOnBox, 400 - w, 300},
        {1, 0, TextPackage::kMiddleOfBlock, 400, 275},
        {5, 0, TextPackage::kMiddleOfBlock, 400, 300 - h},
    };
    for (const Case& c : cases) {
        std::shared_ptr<TextPackage> package = Make("Comb");
        package->SetLayoutFlags(c.flags);
        package->SetPlacement(400, 300, c.vertical, c.horizontal);
        package->UpdateLayout();
        package->IsTextureDirty();
        // The trace names the case in a failure message, since the expectations below are the same
        // lines for each case.
        SCOPED_TRACE("vertical " + std::to_string(c.vertical) + " horizontal " + std::to_string(c.horizontal)
            + " flags " + std::to_string(c.flags));
        EXPECT_EQ(c.x, package->GetTextPoint().x);
        EXPECT_EQ(c.y, package->GetTextPoint().y);
    }

    // The outline graphic is placed from an anchor moved left by the outline width.
    std::shared_ptr<TextPackage> outlined = Make("Comb");
    outlined->SetOutlineWidth(3);
    outlined->SetPlacement(400, 300, 0, 0);
    outlined->IsTextureDirty();
    // 400 - 3 = 397. The outline width shifts the anchor sideways only, so y stays at 300.
    EXPECT_EQ(397, outlined->GetOutlinePoint().x);
    EXPECT_EQ(300, outlined->GetOutlinePoint().y);
}

TEST_F(TextPackageTest, AnchorsNearTheIntLimitsPlaceTheGraphicsAtTheLimitsInsteadOfWrapping)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        int anchorX, anchorY, vertical, horizontal, flags, boxWidth;
        unsigned int outline;
        int x, y, outlineX;
    };
    // Each sum would leave the int range and must stop at its end. In the second row the text's
    // size is taken from kMin. In the fourth, an outline of 4000000000 does not fit an int: read
    // as one it would be -294967296, and subtracting that would push the outline to the right
    // instead of holding it at kMin.
    const std::vector<Case> cases = {
        // A negative box centres the text to the right of an anchor already at the right end.
        {kMax, kMax, 0, 1, TextPackage::kCentreOnBox, -200, 0, kMax, kMax, kMax},
        {kMin, kMin, 2, 2, 0, 200, 0, kMin, kMin, kMin},
        {kMin, 0, 0, 0, 0, 200, 3, kMin, 0, kMin},
        {kMin, kMin, 0, 0, 0, 200, 4000000000u, kMin, kMin, kMin},
        // The box's width is turned round without first wrapping at the limit.
        {kMin, 0, 0, 2, TextPackage::kRightOnBox, kMin, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        std::shared_ptr<TextPackage> package = Make("Comb");
        package->SetWidth(c.boxWidth);
        package->SetOutlineWidth(c.outline);
        package->SetLayoutFlags(c.flags);
        package->SetPlacement(c.anchorX, c.anchorY, c.vertical, c.horizontal);
        package->IsTextureDirty();
        SCOPED_TRACE("anchor " + std::to_string(c.anchorX) + "," + std::to_string(c.anchorY) + " box "
            + std::to_string(c.boxWidth) + " outline " + std::to_string(c.outline));
        EXPECT_EQ(c.x, package->GetTextPoint().x);
        EXPECT_EQ(c.y, package->GetTextPoint().y);
        // In the rows with an outline of 0 the outline point is expected at the same x as the text
        // point.
        EXPECT_EQ(c.outlineX, package->GetOutlinePoint().x);
    }

    // The far edges are sums too: the left and top already lie at the limit, so adding the text's
    // size has to leave right and bottom there.
    std::shared_ptr<TextPackage> farRight = Make("Comb");
    farRight->SetPlacement(kMax, kMax, 0, 0);
    TRect bounds;
    farRight->GetBounds(bounds);
    EXPECT_EQ(kMax, bounds.right);
    EXPECT_EQ(kMax, bounds.bottom);
}

TEST_F(TextPackageTest, RenderToTextureIsSizedByTheOutlineAndCachedUntilThePackageChanges)
{
    // An empty text gives no texture at all, so callers have to expect null.
    std::shared_ptr<TextPackage> empty = Make("");
    EXPECT_EQ(nullptr, empty->RenderToTexture(false));

    std::shared_ptr<TextPackage> package = Make("Brush");
    package->SetOutlineWidth(2);
    const std::shared_ptr<TTexture> first = package->RenderToTexture(false);
    ASSERT_NE(nullptr, first);
    const TRect outline = Bounds(package->GetOutlineGraphic());
    // The width is the outline's box plus the outline width of 2 and one more pixel, while the
    // height gets no addition. A box of 60 by 20 gives a texture of 63 by 20.
    EXPECT_EQ(uint32_t(outline.right - outline.left + 2 + 1), first->GetWidth());
    EXPECT_EQ(uint32_t(outline.bottom - outline.top), first->GetHeight());
    EXPECT_TRUE(first->IsRenderTarget());
    // Rendering clears the dirty state, and the next call can then hand out the same texture.
    EXPECT_FALSE(package->IsTextureDirty());

    EXPECT_EQ(first, package->RenderToTexture(false));
    // Passing true renders again even though nothing changed. The test still holds the first
    // texture, so a new one cannot turn up at the same address and pass for it.
    EXPECT_NE(first, package->RenderToTexture(true));
    const std::shared_ptr<TTexture> forced = package->RenderToTexture(false);
    package->SetText("Brushes");
    // The new text alone makes the cached texture stale, without a forced render.
    EXPECT_TRUE(package->IsTextureDirty());
    EXPECT_NE(forced, package->RenderToTexture(false));
    // A new text colour must show in the next render.
    const std::shared_ptr<TTexture> recoloured = package->RenderToTexture(false);
    package->SetColor(TColor(1, 0, 0, 1));
    EXPECT_NE(recoloured, package->RenderToTexture(false));

    // Without an outline the text graphic alone gives the size.
    std::shared_ptr<TextPackage> plain = Make("Brush");
    const std::shared_ptr<TTexture> texture = plain->RenderToTexture(false);
    ASSERT_NE(nullptr, texture);
    const TRect text = Bounds(plain->GetTextGraphic());
    // With no outline only the one extra pixel is left: a text box 60 wide gives a texture 61
    // wide.
    EXPECT_EQ(uint32_t(text.right - text.left + 1), texture->GetWidth());
}

TEST_F(TextPackageTest, RecolouringKeepsOnlyPixelsOfExactlyTheTextColourAndEveryAlpha)
{
    // Dividing by 255 makes the colour match the bytes 0A, 14 and 1E used in the pixels below.
    const TColor textColour(10 / 255.0f, 20 / 255.0f, 30 / 255.0f, 1.0f);
    // The first two pixels have the text colour with different alphas, and the third misses it by
    // one step of blue. The last two are another colour, one of them fully transparent.
    const std::shared_ptr<TTexture> plain
        = Row({0xFF0A141Eu, 0x800A141Eu, 0xFF0A141Fu, 0x40FFFFFFu, 0x00000000u});
    const std::shared_ptr<TTexture> fill
        = Row({0xFF112233u, 0xFF445566u, 0xFF778899u, 0x00AABBCCu, 0xFFDDEEFFu});
    const std::shared_ptr<TTexture> filled = TTexture::CreateBlank(5, 1, true, 0);
    ASSERT_NE(nullptr, filled);
    TextPackage::CopyRecoloured(*plain, *filled, *fill, textColour);
    // The two text-coloured pixels stay as they are. The third takes 778899 from the fill, as a
    // near match is not enough. The fourth and fifth take the fill's colour but keep the render's
    // alphas, 40 and 00, where the fill has 00 and FF.
    const std::vector<uint32_t> expected = {0xFF0A141Eu, 0x800A141Eu, 0xFF778899u, 0x40AABBCCu, 0x00DDEEFFu};
    EXPECT_EQ(expected, PixelsOf(*filled));

    // A fill smaller than the render recolours only where it reaches.
    const std::shared_ptr<TTexture> narrow = Row({0xFF000001u});
    const std::shared_ptr<TTexture> partly = TTexture::CreateBlank(5, 1, true, 0);
    TextPackage::CopyRecoloured(*plain, *partly, *narrow, textColour);
    // The fill covers just the first pixel, which has the text colour and is kept. The others lie
    // beyond the fill, so the result equals the render.
    const std::vector<uint32_t> partlyExpected
        = {0xFF0A141Eu, 0x800A141Eu, 0xFF0A141Fu, 0x40FFFFFFu, 0x00000000u};
    EXPECT_EQ(partlyExpected, PixelsOf(*partly));
}

TEST_F(TextPackageTest, RenderFilledMakesANewLockableCopyOfTheRenderEachCall)
{
    std::shared_ptr<TextPackage> package = Make("Rinse");
    // Without a fill there is nothing to recolour with, and the result is null even though the
    // package has text.
    EXPECT_EQ(nullptr, package->RenderFilled(false, nullptr));
    const std::shared_ptr<TTexture> fill = TTexture::CreateBlank(64, 64, true, 0);
    const std::shared_ptr<TTexture> first = package->RenderFilled(false, fill);
    ASSERT_NE(nullptr, first);
    // The filled copy must match the plain render in size but be a separate texture, so that
    // recolouring leaves the cached render untouched.
    const std::shared_ptr<TTexture> rendered = package->RenderToTexture(false);
    EXPECT_NE(rendered, first);
    EXPECT_FALSE(first->IsRenderTarget());
    EXPECT_EQ(rendered->GetWidth(), first->GetWidth());
    EXPECT_EQ(rendered->GetHeight(), first->GetHeight());
    EXPECT_NE(first, package->RenderFilled(false, fill));
    // An empty text gives null here as well, even with a usable fill.
    EXPECT_EQ(nullptr, Make("")->RenderFilled(false, fill));
}

TEST_F(TextPackageTest, AnInvisiblePackageDrawsNothing)
{
    std::shared_ptr<TextPackage> package = Make("Towel");
    package->SetOutlineWidth(1);
    // Draws the package in one 2D pass and returns the number of draws the device recorded. The
    // package is captured by reference, so the second call sees its changed visibility.
    auto drawCount = [&] {
        DrawnIn2d([&] { DrawTextWithTransform(TDrawSpec(TVec2(100, 100), 1.0f, 1.0f, 0), package.get()); });
        return device.GetDraws().size();
    };
    // The visible package is drawn first to show that the count responds to it. Otherwise the 0
    // below would prove nothing.
    EXPECT_GT(drawCount(), 0u);
    package->SetVisible(false);
    EXPECT_EQ(0u, drawCount());
}

} // namespace
