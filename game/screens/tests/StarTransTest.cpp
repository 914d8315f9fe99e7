/*
 * Checks the star burst, a 1.5 second animation in which a logo grows out of a point, turns once
 * and shrinks again over stars that grow and shrink with it. The static functions give the logo's
 * corners and the stars' scale for a time; Advance() adds to the elapsed time and applies both,
 * and Animate() feeds it from the frame clock. The tests take these layers in turn: the curves
 * alone, a burst on its own, the vertices it draws, and finally the burst inside its scripted
 * dialog, which it closes itself.
 */
#include "game/screens/startmenu/StarTrans.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/TWindowScript.h"
#include "game/framework/world/MouseObject.h"
#include "game/screens/ScreenWindowClasses.h"
#include "game/shop/tests/ShopFixture.h"

#include <algorithm>
#include <fstream>
#include <sstream>

using namespace Velt;

namespace {

constexpr float kTolerance = 1e-3f;

struct XY {
    float x, y;
};

// Supplies the two pictures the burst looks up by name, so they must be registered before a burst
// is built. Tests that need the dialog open it through the script; the others create a burst
// directly.
class StarTransTest : public ShopTest::ShopFixture {
protected:
    StarTransTest()
    {
        assets.ReleaseFinishedLoads();
        stars = Picture("misc/stars.png", 128, 128);
        logo = Picture("logo_pow_2.png", 512, 256);
    }

    // Registers a blank texture in place of the real file. Its size matters, since the stars'
    // pivot is derived from it. Registering a name again replaces the earlier picture for bursts
    // created later.
    std::shared_ptr<TTexture> Picture(const char* name, int width, int height)
    {
        std::shared_ptr<TTexture> picture = TTexture::CreateBlank(width, height, true, 0);
        EXPECT_NE(picture, nullptr);
        assets.RegisterAsset(name, picture, false);
        return picture;
    }

    // Corners run top left, bottom left, bottom right, top right, the order the quad stores them
    // in. The names in the messages tell which corner is off.
    static void ExpectCorners(const StarQuad::Corners& corners, const XY (&expected)[4], const char* what)
    {
        static const char* const kNames[4] = {"top left", "bottom left", "bottom right", "top right"};
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(corners[i].x, expected[i].x, kTolerance) << what << ", " << kNames[i];
            EXPECT_NEAR(corners[i].y, expected[i].y, kTolerance) << what << ", " << kNames[i];
            EXPECT_EQ(corners[i].z, 1.0f) << what << ", " << kNames[i];
        }
    }

    // The burst inside its dialog as scripts/star_trans.lua builds it.
    StarTrans& OpenFromScript()
    {
        std::ifstream file(VG_GAME_SOURCE_ASSETS "/scripts/star_trans.lua");
        std::stringstream text;
        text << file.rdbuf();
        // A script that cannot be read comes back as empty text, so this reports the missing file
        // before the dialog fails to open.
        EXPECT_FALSE(text.str().empty());
        AddFile("scripts/star_trans.lua", text.str());
        // The script creates its windows by class name, so the factories must be known to the
        // manager before it runs.
        for (const GameWindowClass& windowClass : GetScreenWindowClasses()) {
            manager->RegisterWindowFactory(windowClass.name, windowClass.factory);
        }
        TWindowScript& lua = *static_cast<TWindowScript*>(manager->GetScript());
        EXPECT_EQ(lua.DoLuaString("return function() DoModal('scripts/star_trans.lua') end", -1, 0), 0);
        dialog = manager->GetTopModal();
        EXPECT_NE(dialog, nullptr);
        TWindow* burst = dialog != nullptr ? dialog->FindChild("startrans_burst", -1) : nullptr;
        EXPECT_NE(burst, nullptr);
        // The class is checked because the static_cast below would accept any window.
        EXPECT_TRUE(burst != nullptr && burst->IsKindOf(&StarTrans::ClassId));
        return *static_cast<StarTrans*>(burst);
    }

    // Closing the dialog works through messages and deferred destruction, so several rounds let
    // one step's consequences finish in the next.
    void FinishDestroying()
    {
        for (int round = 0; round < 4; ++round) {
            manager->ProcessMessages();
            manager->ProcessDeferredDestroys();
        }
    }

    TAssetManager assets;
    std::shared_ptr<TTexture> stars;
    std::shared_ptr<TTexture> logo;
    // Not owned: the window manager destroys the dialog, after which the pointer is good for
    // comparing addresses alone.
    TModalWindow* dialog = nullptr;
};

TEST_F(StarTransTest, TheLogoMovesStraightBetweenItsKeyFramesAndTheStarsGrowAndShrink)
{
    const struct {
        float time;
        XY corners[4];
        float starScale;
    } cases[] = {
        {0.0f, {{399, 299}, {399, 301}, {401, 301}, {401, 299}}, 0.1f},
        {0.125f, {{272, 226.75f}, {272, 373.25f}, {528, 373.25f}, {528, 226.75f}}, 0.416667f},
        {0.25f, {{145, 154.5f}, {145, 445.5f}, {655, 445.5f}, {655, 154.5f}}, 0.733333f},
        {0.375f, {{272.5f, 164.5f}, {272.5f, 435.5f}, {527.5f, 455.5f}, {527.5f, 144.5f}}, 1.05f},
        {0.5f, {{400, 174.5f}, {400, 425.5f}, {400, 465.5f}, {400, 134.5f}}, 1.366667f},
        {0.75f, {{655, 154.5f}, {655, 445.5f}, {145, 445.5f}, {145, 154.5f}}, 2.0f},
        {1.0f, {{400, 174.5f}, {400, 425.5f}, {400, 465.5f}, {400, 134.5f}}, 1.366667f},
        {1.125f, {{272.5f, 164.5f}, {272.5f, 435.5f}, {527.5f, 455.5f}, {527.5f, 144.5f}}, 1.05f},
        {1.25f, {{145, 154.5f}, {145, 445.5f}, {655, 445.5f}, {655, 154.5f}}, 0.733333f},
        {1.5f, {{399, 299}, {399, 301}, {401, 301}, {401, 299}}, 0.1f},
    };
    for (const auto& c : cases) {
        const std::string what = "at " + std::to_string(c.time) + " s";
        ExpectCorners(StarTrans::LogoCornersAt(c.time), c.corners, what.c_str());
        EXPECT_NEAR(StarTrans::StarScaleAt(c.time), c.starScale, kTolerance) << what;
    }
    // Between the two edge-on frames the picture shows mirrored: its top left corner lies
    // right of its top right one; outside them it does not.
    for (float time = 0.02f; time < 1.5f; time += 0.02f) {
        const StarQuad::Corners corners = StarTrans::LogoCornersAt(time);
        // Both comparisons are strict: exactly edge-on, the two top corners share the same x and
        // the picture is not mirrored.
        const bool mirrored = time > 0.5f && time < 1.0f;
        EXPECT_EQ(corners[0].x > corners[3].x, mirrored) << time;
    }
}

// The starting picture must be in place before the first tick, since a new burst may be drawn at
// once.
TEST_F(StarTransTest, ANewBurstShowsThePointOverSmallStarsAndTheTickMovesBoth)
{
    StarTrans burst;
    EXPECT_EQ(burst.GetLogo().GetTexture(), logo);
    EXPECT_EQ(burst.GetLogo().GetColor(), TColor(1, 1, 1, 1));
    const XY point[4] = {{399, 299}, {399, 301}, {401, 301}, {401, 299}};
    ExpectCorners(burst.GetLogo().GetCorners(), point, "new");
    const TVec2 uvs[4] = {TVec2(0, 0), TVec2(0, 1), TVec2(1, 1), TVec2(1, 0)};
    EXPECT_TRUE(std::equal(uvs, uvs + 4, burst.GetLogo().GetTextureCoordinates().begin()));

    const MouseObject& starObject = *burst.GetStars();
    EXPECT_EQ(starObject.GetSprite()->GetTexture(), stars);
    EXPECT_EQ(starObject.GetSpritePosition(), TVec2(400, 620));
    EXPECT_EQ(starObject.GetScale(), TVec2(0.1f, 0.1f));
    // The stars scale about their point at half the width and three quarters of the height.
    const TDrawSpec& spec = starObject.GetSprite()->GetSpec();
    // The origin serves as the pivot when this flag is set, so both are checked. For the 128 by
    // 128 picture it is 128 / 2 = 64 and 128 * 3 / 4 = 96.
    EXPECT_NE(spec.flags & TDrawSpec::kAnchorAtOrigin, 0u);
    EXPECT_EQ(spec.origin, TVec2(64, 96));

    // Two unequal steps must add up to the same picture as a single jump to 0.375 s.
    burst.Advance(0.25f);
    burst.Advance(0.125f);
    EXPECT_FLOAT_EQ(burst.GetElapsed(), 0.375f);
    EXPECT_NEAR(burst.GetStarScale(), 1.05f, kTolerance);
    EXPECT_NEAR(starObject.GetScale().x, 1.05f, kTolerance);
    EXPECT_NEAR(starObject.GetScale().y, 1.05f, kTolerance);
    ExpectCorners(burst.GetLogo().GetCorners(), {{272.5f, 164.5f}, {272.5f, 435.5f}, {527.5f, 455.5f}, {527.5f, 144.5f}},
        "after 0.375 s");
}

TEST_F(StarTransTest, AScreenSizedStarPictureTurnsAboutItsPointBelowTheLogo)
{
    // Half of 800 and three quarters of 600 give the pivot (400, 450), so it follows the picture's
    // size and is not fixed at (64, 96).
    stars = Picture("misc/stars.png", 800, 600);
    {
        StarTrans burst;
        EXPECT_EQ(burst.GetStars()->GetSprite()->GetSpec().origin, TVec2(400, 450));
    }
    // The first burst has already left its scope, so neither it nor the test holds the picture
    // when the next burst asks for it.
    stars.reset();
    // A picture that cannot be read has no size: the stars keep the pivot at its corner.
    StarTrans unread;
    EXPECT_EQ(unread.GetStars()->GetSprite()->GetSpec().origin, TVec2(0, 0));
    // The burst must get through a tick and a draw without the stars' picture.
    unread.Advance(0.4f);
    DrawnIn2d([&] { unread.Draw(); });
}

TEST_F(StarTransTest, TheStarsAreDrawnFirstAndTheLogoQuadOverThem)
{
    StarTrans burst;
    // At 0.375 s the logo's left edge is 271 pixels tall and its right edge 311, so corners
    // swapped left to right would show up in the vertices.
    burst.Advance(0.375f);
    std::uint32_t primitives = 0;
    const std::vector<TSpriteVertex> drawn = DrawnIn2d([&] { burst.Draw(); }, &primitives);
    // Two quads of two triangles each: the stars, then the logo.
    ASSERT_EQ(drawn.size(), 12u);
    EXPECT_EQ(primitives, 4u);
    // The stars: 128 pixels at scale 1.05 about (64, 96) of the picture, at (400, 620).
    const auto [left, right] = std::minmax({drawn[0].x, drawn[1].x, drawn[2].x, drawn[5].x});
    const auto [top, bottom] = std::minmax({drawn[0].y, drawn[1].y, drawn[2].y, drawn[5].y});
    // The quad reaches 64 pixels to either side of the pivot, 96 above it and 128 - 96 = 32 below.
    // At scale 1.05 that gives x from 332.8 to 467.2 and y from 519.2 to 653.6.
    EXPECT_NEAR(left, 400 - 64 * 1.05f, kTolerance);
    EXPECT_NEAR(right, 400 + 64 * 1.05f, kTolerance);
    EXPECT_NEAR(top, 620 - 96 * 1.05f, kTolerance);
    EXPECT_NEAR(bottom, 620 + 32 * 1.05f, kTolerance);
    // The logo: its fan of corners top left, bottom left, bottom right, top right, each with
    // its corner of the picture.
    const XY corners[4] = {{272.5f, 164.5f}, {272.5f, 435.5f}, {527.5f, 455.5f}, {527.5f, 144.5f}};
    const XY uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const std::size_t fan[6] = {0, 1, 2, 0, 2, 3};
    for (std::size_t i = 0; i < 6; ++i) {
        // The logo's vertices start at 6, behind the six of the stars. This offset is what proves
        // the drawing order, since what is drawn later lies on top.
        const TSpriteVertex& vertex = drawn[6 + i];
        EXPECT_NEAR(vertex.x, corners[fan[i]].x, kTolerance) << i;
        EXPECT_NEAR(vertex.y, corners[fan[i]].y, kTolerance) << i;
        EXPECT_EQ(vertex.u, uvs[fan[i]].x) << i;
        EXPECT_EQ(vertex.v, uvs[fan[i]].y) << i;
    }
}

TEST_F(StarTransTest, TheFrameClockDrivesTheBurstAndTheTickPast1Point5ClosesItsDialog)
{
    StarTrans& burst = OpenFromScript();
    EXPECT_STREQ(dialog->GetName().c_str(), "startrans");
    // The first tick counts 0.02 s; a stall counts at most 0.05 s.
    burst.Animate();
    EXPECT_NEAR(burst.GetElapsed(), 0.02f, kTolerance);
    data->now += 20;
    burst.Animate();
    EXPECT_NEAR(burst.GetElapsed(), 0.04f, kTolerance);
    // Five seconds pass but 0.05 s count, so 0.04 becomes 0.09 and a stall cannot skip the
    // animation.
    data->now += 5000;
    burst.Animate();
    EXPECT_NEAR(burst.GetElapsed(), 0.09f, kTolerance);
    // 0.09 s is 0.09 / 0.25 = 0.36 of the way from the first key frame to the second, hence the
    // weights 0.36 and 0.64.
    ExpectCorners(burst.GetLogo().GetCorners(),
        {{0.36f * 145 + 0.64f * 399, 0.36f * 154.5f + 0.64f * 299}, {0.36f * 145 + 0.64f * 399, 0.36f * 445.5f + 0.64f * 301},
            {0.36f * 655 + 0.64f * 401, 0.36f * 445.5f + 0.64f * 301}, {0.36f * 655 + 0.64f * 401, 0.36f * 154.5f + 0.64f * 299}},
        "after 0.09 s");

    // Up to 1.48 s the dialog stays; the tick to 1.53 s pops it and leaves the picture.
    burst.Advance(1.48f - burst.GetElapsed());
    EXPECT_EQ(manager->GetTopModal(), dialog);
    // Keeps the picture at 1.48 s. The closing tick still adds to the elapsed time but must not
    // move logo or stars, so the comparison afterwards is exact.
    const StarQuad::Corners before = burst.GetLogo().GetCorners();
    const float scaleBefore = burst.GetStarScale();
    data->now += 50;
    burst.Animate();
    EXPECT_NEAR(burst.GetElapsed(), 1.53f, kTolerance);
    EXPECT_EQ(burst.GetLogo().GetCorners(), before);
    EXPECT_EQ(burst.GetStarScale(), scaleBefore);
    EXPECT_EQ(burst.GetStars()->GetScale(), TVec2(scaleBefore, scaleBefore));
    EXPECT_NE(manager->GetTopModal(), dialog);
    // A tick before the deferred destruction finds nothing more to pop.
    TModalWindow* below = manager->GetTopModal();
    // The burst still exists here although its dialog has been popped. Another tick past the end
    // must not pop the window below in its place.
    data->now += 20;
    burst.Animate();
    EXPECT_EQ(manager->GetTopModal(), below);
    FinishDestroying();
    EXPECT_EQ(manager->GetTopModal(), below);
}

} // namespace
