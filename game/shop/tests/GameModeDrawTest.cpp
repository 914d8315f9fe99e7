/*
 * Checks in which order GameMode1 draws the pictures of one frame. The pictures registered here
 * append their label to a shared log instead of drawing, so a frame becomes a list of strings that
 * can be compared. The fixture registers the pictures, builds the mode and hands it sprites; a
 * test then loads the level, ticks the clock and calls DrawFrame. Loading alone is not enough:
 * until the first tick a frame stays empty, which the first test pins down.
 */
#include "ShopFixture.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TAnimatedTexture.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TSprite.h"
#include "game/framework/tests/PixelTexture.h"
#include "game/framework/world/GSActor.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/PaperAnimation.h"
#include "game/shop/furniture/FlowerPot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// The pictures drawn in one frame, by label, in the order they were drawn; a label is
// marked "(3D)" when it was drawn outside a 2D block.
using LayerLog = std::vector<std::string>;

// The block state is part of the label, so one comparison of lists checks both order and block:
// "wall" drawn outside a 2D block is logged as "wall (3D)" and no longer equals the expected
// "wall". Without a renderer the label is marked as well.
void NoteLayer(LayerLog& log, const std::string& label)
{
    const TRenderer* renderer = TRenderer::GetInstance();
    log.push_back(renderer != nullptr && renderer->IsIn2d() ? label : label + " (3D)");
}

// Keeps a reference to the log, not a copy, so the log must exist whenever the picture is drawn.
class LayerPicture final : public PixelTexture {
public:
    LayerPicture(LayerLog& log, const char* label) : PixelTexture(8, 8, label), m_log(log), m_label(label) {}
    void DrawSprite(const TDrawSpec& /*spec*/) override { NoteLayer(m_log, m_label); }

private:
    LayerLog& m_log;
    std::string m_label;
};

class LayerAnimation final : public TAnimatedTexture {
public:
    LayerAnimation(LayerLog& log, const char* label) : TAnimatedTexture(label), m_log(log), m_label(label)
    {
        // No file is read for this animation, so its state is set to loaded by hand.
        SetLoadState(kLoaded);
    }
    void DrawSprite(const TDrawSpec& /*spec*/) override { NoteLayer(m_log, m_label); }

private:
    LayerLog& m_log;
    std::string m_label;
};

// The recording device reads no alpha back: this pot is hit anywhere in its pictures' bounds.
class BoundsHitFlowerPot final : public FlowerPot {
public:
    // The caller's third argument is dropped and -1 passed on in its place; point, spec and layer
    // go through unchanged.
    bool HitTest(const TPoint& point, const TDrawSpec& spec, int, int layer) override
    {
        return FlowerPot::HitTest(point, spec, -1, layer);
    }
};

// A game mode on a level without floors whose every layer draws a picture that notes its
// draw: the game's pictures by their names, the sprites of the street, wall and floor, one
// drop shadow and one actor of the draw list. Ticked 20 ms per tick on the fixture's clock.
class GameModeDrawTest : public ShopTest::ShopFixture {
protected:
    // The named pictures are registered and the level and record set before the mode is built, so
    // its constructor already finds them. Pictures looked up by name are logged under their path,
    // those set on a sprite under a short label.
    GameModeDrawTest()
    {
        for (const char* name : {"buttons/pause_up.png", "buttons/pause_hover.png", "buttons/pause_down.png",
                 "misc/bench.png", "shadows/jukebox_shadow.png"}) {
            Game().GetGameAssets().AddAsset(name, std::make_shared<LayerPicture>(log, name), true);
        }
        for (const char* name : {"misc/disco.xml", "misc/jukebox.xml", "cars/car_1.xml", "cars/car_2.xml",
                 "cars/car_3.xml", "cars/car_4.xml", "cars/car_5.xml", "cars/car_6.xml"}) {
            Game().GetGameAssets().AddAsset(name, std::make_shared<LayerAnimation>(log, name), true);
        }
        SetPlayLevel(0);
        Record().LevelStartMode = 3;
        mode = std::make_unique<GameMode1>();
        mode->GetSeasonSprite()->SetTexture(std::make_shared<LayerPicture>(log, "season"));
        mode->GetSeasonSprite1()->SetTexture(std::make_shared<LayerPicture>(log, "season1"));
        mode->GetWallSprite()->SetTexture(std::make_shared<LayerPicture>(log, "wall"));
        mode->GetFloorSprite()->SetTexture(std::make_shared<LayerPicture>(log, "floor"));
        mode->GetHud().GetSprite()->SetTexture(std::make_shared<LayerPicture>(log, "board"));
        shadow->GetSprite()->SetTexture(std::make_shared<LayerPicture>(log, "drop shadow"));
        mode->GetShadows().Add(shadow);
        listed->GetSprite()->SetTexture(std::make_shared<LayerPicture>(log, "draw list"));
        mode->AddObject("listed", listed);
    }
    // Releases the mode first, while the log, the two shared objects and the base fixture still
    // exist.
    ~GameModeDrawTest() override { mode.reset(); }

    // The level loaded (which builds the jukebox), kept open, and its first tick.
    void StartLevel()
    {
        WordList words = ShopTest::Words("end");
        mode->LoadLevel(words);
        mode->GetTimedEvents().Add(1000.0f, "much_later");
        Tick();
        log.clear();
    }

    // The clock moves before Animate, so the mode sees 20 ms more on each call.
    void Tick()
    {
        data->now += 20;
        mode->Animate();
    }

    // Ticks until a car drives by; false when none came.
    bool TickUntilACarDrives()
    {
        // The bound of 2000 ticks of 20 ms is 40 seconds on the fixture's clock, so a car that
        // never comes ends the wait instead of hanging the test.
        for (int tick = 0; tick < 2000 && !mode->IsCarDriving(); ++tick) {
            Tick();
        }
        return mode->IsCarDriving();
    }

    // The time left is set along with the animation, because a walker without time left is not
    // drawn, as the last test shows.
    void StartWalker()
    {
        mode->GetWalker()->Play(0.1f, 8.0f, std::make_shared<LayerAnimation>(log, "walker"));
        mode->SetWalkerTimeLeft(8.0f);
    }

    // Empties the log first, so the result holds this frame alone. It returns a copy, which lets a
    // test keep one frame while drawing the next.
    LayerLog DrawFrame()
    {
        log.clear();
        TRenderer& renderer = *TRenderer::GetInstance();
        EXPECT_TRUE(renderer.BeginDraw());
        mode->Draw();
        EXPECT_FALSE(renderer.IsIn2d()) << "a 2D block left open";
        renderer.EndDraw(false);
        return log;
    }

    LayerLog log;
    std::unique_ptr<GameMode1> mode;
    std::shared_ptr<MouseObject> shadow = std::make_shared<MouseObject>();
    std::shared_ptr<GSActor> listed = std::make_shared<GSActor>();
};

TEST_F(GameModeDrawTest, NothingIsDrawnBeforeTheFirstTick)
{
    SetUpgradeBought(16);
    SetUpgradeBought(17);
    WordList words = ShopTest::Words("end");
    // Loads the level directly, since StartLevel would also tick. Both upgrades and a walker are
    // in place, so the empty frame comes from the missing tick and not from a lack of things to
    // draw.
    mode->LoadLevel(words);
    StartWalker();
    device.ClearRecord();
    EXPECT_EQ(DrawFrame(), LayerLog());
    EXPECT_TRUE(device.GetDraws().empty());
}

TEST_F(GameModeDrawTest, LayersAreDrawnInTheirOrderAroundTheDrawList)
{
    SetUpgradeBought(16);
    SetUpgradeBought(17);
    StartLevel();
    ASSERT_TRUE(TickUntilACarDrives());
    // Any of the registered cars may come, so the expected label is read from the car itself;
    // LayerAnimation gives its base the same name it logs.
    const std::string car = mode->GetCar()->GetSprite()->GetTexture()->GetFileName().c_str();
    // Started only after the wait for the car, which could use up the walking time.
    StartWalker();
    const LayerLog expected = {"season", car, "season1", "walker", "wall", "floor", "shadows/jukebox_shadow.png",
        "drop shadow", "board", "misc/jukebox.xml", "misc/bench.png", "draw list", "misc/disco.xml",
        "buttons/pause_up.png"};
    EXPECT_EQ(DrawFrame(), expected);
}

TEST_F(GameModeDrawTest, ACarriedCatnipLeafIsDrawnOverThePetsAfterTheDiscoMan)
{
    // Both leaf pictures share the label "leaf", so the checks hold whichever side the leaf grows
    // on.
    const std::pair<const char*, const char*> pictures[] = {{"flowers/temp_pot.png", "pot"},
        {"flowers/stem.png", "stem"}, {"flowers/bud.png", "bud"}, {"flowers/left_leaf.png", "leaf"},
        {"flowers/right_leaf.png", "leaf"}};
    for (const auto& picture : pictures) {
        Game().GetGameAssets().AddAsset(picture.first, std::make_shared<LayerPicture>(log, picture.second), true);
    }
    SetUpgradeBought(16);
    StartLevel();
    const auto pot = std::make_shared<BoundsHitFlowerPot>();
    mode->SetFlowerPot(1, pot);
    mode->AddObject("Flower_Pot", pot);
    pot->BuildLeaves(1);
    pot->SetSpriteOffset(TVec2(300.0f, 300.0f));
    pot->Update(FlowerPot::kGrowSeconds);
    // A label that is absent gives the frame's size, one past the last index, so the leaf's count
    // is checked separately.
    const auto position = [](const LayerLog& frame, const std::string& label) {
        return std::find(frame.begin(), frame.end(), label) - frame.begin();
    };

    // On the pot, the leaf is drawn with the pot in the draw list.
    const LayerLog growing = DrawFrame();
    EXPECT_EQ(std::count(growing.begin(), growing.end(), "leaf"), 1);
    EXPECT_LT(position(growing, "pot"), position(growing, "leaf"));
    EXPECT_LT(position(growing, "leaf"), position(growing, "misc/disco.xml"));

    // Carried, after the disco man and before the pause button.
    mode->OnMouseDown(TPoint(300, 300));
    ASSERT_STREQ(mode->GetHeldName().c_str(), "Flower_Pot");
    ASSERT_EQ(pot->GetPickedLeaf(), 0);
    const LayerLog carried = DrawFrame();
    // Exactly one leaf: once in hand it must no longer be drawn with the pot too.
    EXPECT_EQ(std::count(carried.begin(), carried.end(), "leaf"), 1);
    EXPECT_LT(position(carried, "pot"), position(carried, "misc/disco.xml"));
    EXPECT_LT(position(carried, "misc/disco.xml"), position(carried, "leaf"));
    EXPECT_LT(position(carried, "leaf"), position(carried, "buttons/pause_up.png"));
}

TEST_F(GameModeDrawTest, FurnitureOfUpgradesAndPassersByOnlyWhileTheyAreThere)
{
    struct Case {
        bool jukebox;
        bool disco;
        LayerLog expected;
    };
    const Case cases[] = {
        {false, false,
            {"season", "season1", "wall", "floor", "drop shadow", "board", "misc/bench.png", "draw list",
                "buttons/pause_up.png"}},
        {true, false,
            {"season", "season1", "wall", "floor", "shadows/jukebox_shadow.png", "drop shadow", "board",
                "misc/jukebox.xml", "misc/bench.png", "draw list", "buttons/pause_up.png"}},
        {false, true,
            {"season", "season1", "wall", "floor", "drop shadow", "board", "misc/bench.png", "draw list",
                "misc/disco.xml", "buttons/pause_up.png"}},
    };
    StartLevel();
    // A walker whose walking time is up is no longer drawn.
    mode->GetWalker()->Play(0.1f, 0.0f, std::make_shared<LayerAnimation>(log, "walker"));
    // The expected lists hold no car. The cases below draw without ticking, so none can arrive
    // between them.
    ASSERT_FALSE(mode->IsCarDriving());
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "jukebox " << c.jukebox << ", disco " << c.disco);
        // The cases share one mode and record; without this reset the jukebox of the second case
        // would still be drawn in the third.
        Record().Upgrades.fill(ProgressRecord::kUpgradeNotOffered);
        if (c.jukebox) {
            SetUpgradeBought(17);
        }
        if (c.disco) {
            SetUpgradeBought(16);
        }
        EXPECT_EQ(DrawFrame(), c.expected);
    }
}

} // namespace
