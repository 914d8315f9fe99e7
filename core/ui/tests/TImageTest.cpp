// The image window: its size from texture, scale and rotation, the texture options of its
// keys, autoscale, opacity and how it draws.
#include "TestFonts.h"
#include "UiFixture.h"

#include "core/graphics/TDrawSpec.h"
#include "core/ui/TButton.h"
#include "core/ui/TImage.h"
#include "core/ui/TSlider.h"
#include "core/ui/WidgetFactories.h"

using namespace Velt;
using namespace VeltTest;

namespace {

using ImageTest = UiTest;

// A texture that keeps the draw spec (TDrawSpec) of its last draw.
class SpecTexture : public TextTest::PixelTexture {
public:
    SpecTexture(uint32_t width, uint32_t height) : PixelTexture(width, height) {}
    void DrawSprite(const TDrawSpec& spec) override
    {
        ++draws;
        flags = spec.flags;
        origin = spec.origin;
        transform = spec.transform;
    }
    int draws = 0;
    uint32_t flags = 0;
    TVec2 origin;
    TMat3 transform;
};

// Each side is multiplied by the scale and rounded, and a turned image then swaps the two. 101 by
// 51 at 0.5 gives 50.5 and 25.5, so 51 by 26, or 26 by 51 when turned. 3 at 0.1 is 0.3 and rounds
// to an empty window.
TEST_F(ImageTest, TheWindowTakesTheTextureSizeScaledRoundedAndSwappedWhenTurned)
{
    struct Case {
        uint32_t width, height;
        float scale;
        bool rotate;
        int wantWidth, wantHeight;
    };
    const Case cases[] = {
        {100, 50, 1.5f, false, 150, 75},
        {100, 50, 1.5f, true, 75, 150},
        {101, 51, 0.5f, false, 51, 26}, // halves go up
        {101, 51, 0.5f, true, 26, 51},
        {3, 3, 0.1f, false, 0, 0},
    };
    for (const Case& c : cases) {
        TImage image;
        // Turned before there is a texture; the next test turns the image afterwards.
        image.SetRotate(c.rotate);
        image.SetTexture(std::make_shared<SpecTexture>(c.width, c.height), c.scale);
        EXPECT_EQ(c.wantWidth, image.GetWidth())
            << c.width << "x" << c.height << " " << c.scale << " " << c.rotate;
        EXPECT_EQ(c.wantHeight, image.GetHeight()) << c.width << "x" << c.height << " " << c.scale;
    }
}

// SetRotate works the size out again from the texture, so 100 by 50 becomes 50 by 100 and back.
// With a null texture neither the new scale of 3 nor a turn changes the rectangle.
TEST_F(ImageTest, TurningAnImageWithATextureSizesItAgainAndANullTextureKeepsTheSize)
{
    TImage image;
    image.SetTexture(std::make_shared<SpecTexture>(100, 50), 1.0f);
    image.SetRotate(true);
    EXPECT_EQ(TRect(0, 0, 50, 100), image.GetRect());
    image.SetRotate(false);
    EXPECT_EQ(TRect(0, 0, 100, 50), image.GetRect());

    image.SetTexture(nullptr, 3.0f);
    EXPECT_EQ(TRect(0, 0, 100, 50), image.GetRect());
    image.SetRotate(true);
    EXPECT_EQ(TRect(0, 0, 100, 50), image.GetRect()) << "no texture, nothing to size by";
}

// The options start with one question mark and each ends in a comma, the last one too. With no
// option the name stays bare.
TEST_F(ImageTest, TextureOptionsRideOnTheName)
{
    EXPECT_STREQ("bg", TImage::NameWithOptions("bg", false, false).c_str());
    EXPECT_STREQ("bg?alpha,", TImage::NameWithOptions("bg", true, false).c_str());
    EXPECT_STREQ("bg?mipmap,", TImage::NameWithOptions("bg", false, true).c_str());
    EXPECT_STREQ("bg?alpha,mipmap,", TImage::NameWithOptions("bg", true, true).c_str());
}

// The height ratio is used if it is above 1, even when the width then overflows: 1600 by 500 gives
// 600 / 500 = 1.2. Otherwise the width ratio decides, as in 800 / 1600 = 0.5 for the image without
// height.
TEST_F(ImageTest, AutoscaleFillsTheDisplayByHeightWhenThatGrowsElseByWidth)
{
    struct Case {
        int width, height;
        float want;
    };
    const Case cases[] = {
        {400, 300, 2.0f}, {1600, 500, 1.2f}, {1024, 768, 0.78125f},
        {0, 300, 2.0f},  // height ratio above 1 wins
        {1600, 0, 0.5f}, // a side of 0 counts ratio 1, which is not above 1
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.want, TImage::AutoScale(800, 600, c.width, c.height)) << c.width << "x" << c.height;
    }
}

// The autoscale key has no effect on the size here, since there is no texture to scale. The
// constructor argument decides whether the image is passive, and the alpha key keeps it from
// counting as covering.
TEST_F(ImageTest, InitWithoutAnImageKeepsTheLayoutSizeAndReadsTheFlips)
{
    TImage* image = new TImage();
    screen->AddChild(image, false);
    MapStyle style({{"w", 120}, {"h", 40}, {"hflip", 1}, {"vflip", 1}, {"autoscale", 1}});
    image->Init(style);
    EXPECT_EQ(TRect(0, 0, 120, 40), image->GetRect());
    EXPECT_EQ(0x13u, image->GetDrawFlags());
    EXPECT_EQ(nullptr, image->GetTexture());
    EXPECT_TRUE(image->HasFlags(TWindow::kFlagCovers | TWindow::kFlagPassive));

    TImage* seeThrough = new TImage(false);
    screen->AddChild(seeThrough, false);
    MapStyle alpha({{"alpha", 1}});
    seeThrough->Init(alpha);
    EXPECT_FALSE(seeThrough->HasFlags(TWindow::kFlagCovers)) << "an alpha image is not opaque";
    EXPECT_FALSE(seeThrough->HasFlags(TWindow::kFlagPassive));
}

// Draw adds 0x08 to the image's own flags, so 0x13 arrives as 0x1B. When the 40 by 20 texture is
// turned, the origin moves to (0, 20) so that the picture lands inside the swapped 20 by 40 box.
TEST_F(ImageTest, DrawsAnchoredAtTheCornerWithItsFlagsAndTurnedIntoTheSwappedBox)
{
    TImage* image = new TImage();
    screen->AddChild(image, false);
    auto texture = std::make_shared<SpecTexture>(40, 20);
    image->SetDrawFlags(0x13);
    image->SetTexture(texture, 1.0f);
    image->Draw();
    ASSERT_EQ(1, texture->draws);
    EXPECT_EQ(0x1Bu, texture->flags);
    EXPECT_FLOAT_EQ(1.0f, texture->transform.m[0].x) << "not turned";

    image->SetRotate(true);
    image->Draw();
    EXPECT_FLOAT_EQ(20.0f, texture->origin.y) << "the origin moves to the texture's height";
    EXPECT_FLOAT_EQ(0.0f, texture->origin.x);
    // Compared with a tolerance, because the cosine of a quarter turn is not exactly 0 in floating
    // point.
    EXPECT_NEAR(0.0f, texture->transform.m[0].x, 1e-6f) << "a quarter turn";
    EXPECT_EQ(TRect(0, 0, 20, 40), image->GetRect());

    image->SetTexture(nullptr, 1.0f);
    image->Draw();
    EXPECT_EQ(2, texture->draws) << "no texture, no draw";
}

TEST_F(ImageTest, ScriptsCreateTheWidgetsByTypeName)
{
    // The type names can be looked up only after this has registered them.
    RegisterWidgetFactories(*manager);
    struct Case {
        const char* type;
        TWindow::TFactoryClassId classId;
        bool passive;
    };
    const Case cases[] = {
        {"Button", &TButton::ClassId, false},
        {"Bitmap", &TImage::ClassId, true},
        {"Slider", &TSlider::ClassId, false},
    };
    for (const Case& c : cases) {
        TWindow::TFactoryClassId creator = script->FindCreator(c.type);
        ASSERT_EQ(c.classId, creator) << c.type;
        // The window has no parent to own it, so the test holds it and frees it after each case.
        std::unique_ptr<TWindow> made(CreateWindowFromClassId(creator));
        ASSERT_NE(nullptr, made) << c.type;
        EXPECT_TRUE(made->IsA(c.classId)) << c.type;
        EXPECT_EQ(c.passive, made->HasFlags(TWindow::kFlagPassive)) << c.type;
    }
}

} // namespace
