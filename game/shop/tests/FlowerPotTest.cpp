/*
 * Follows a flower pot from planting to plucking: growth, the placing of stem, bud and leaves,
 * picking and dragging, regrowth, and reading a pot from definitions or word lists. The tests call
 * the pot's public methods and read the results from draw specs, parents and timers. A leaf goes
 * through OnMouseDown, OnMouseMove, perhaps ConsumeLeaf, then OnMouseUp, and whether it was
 * consumed decides if it comes back full or has to regrow. Time is passed in through Update, so a
 * test sets a pot's age directly.
 */
#include "StaffFixture.h"

#include "core/foundation/TPoint.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TSprite.h"
#include "game/framework/tests/FloorFixture.h"
#include "game/framework/tests/PixelTexture.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/FloorGridManager.h"
#include "game/shop/furniture/FlowerPot.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>

using namespace Velt;

namespace {

// A pot whose drag the test decides instead of a game mode's registry.
class HandDraggedPot : public FlowerPot {
public:
    // True from the start, so a picked leaf follows the first move; a test sets it to false to get
    // a press and a move without a drag.
    bool dragging = true;

protected:
    bool IsPointerDragging() const override { return dragging; }
};

// Stem 10 x 40, every other picture 8 x 8; the pot stands at (400, 300).
class FlowerPotTest : public ShopTest::StaffFixture {
protected:
    static constexpr int kStemWidth = 10;
    static constexpr int kStemHeight = 40;

    FlowerPotTest()
    {
        for (const char* name :
            {"flowers/temp_pot.png", "flowers/bud.png", "flowers/left_leaf.png", "flowers/right_leaf.png"}) {
            Picture(name);
        }
        Game().GetGameAssets().AddAsset(
            "flowers/stem.png", std::make_shared<PixelTexture>(kStemWidth, kStemHeight, "flowers/stem.png"), true);
        // The definitions differ in their leaves: seven, three, and none for "bare", which has no
        // Num_Leafs.
        Define("New_DataObject pot7 int Num_Leafs 7 string handle Flower_Pot end_object\n"
               "New_DataObject pot3 int Num_Leafs 3 end_object\n"
               "New_DataObject bare string handle Flower_Pot2 end_object\n");
    }

    // Ages the pot in a single Update, which may be longer than the growth time: growth stops at
    // its limit, so 40 seconds give the same grown plant as 25.
    std::shared_ptr<HandDraggedPot> MakePot(const char* definition, float grownSeconds)
    {
        auto pot = std::make_shared<HandDraggedPot>();
        pot->SetDefinition(definition);
        pot->SetSpriteOffset(TVec2(400.0f, 300.0f));
        pot->Update(grownSeconds);
        return pot;
    }

    // Runs the pot's update in steps of a fiftieth of a second, the rest in one step.
    static void Run(FlowerPot& pot, float seconds)
    {
        // The cast drops the fraction, and the Update after the loop makes up for it: 0.25 seconds
        // give 12 ticks, or 0.24, and a last step of 0.01.
        const int ticks = int(seconds * 50.0f);
        for (int tick = 0; tick < ticks; ++tick) {
            pot.Update(0.02f);
        }
        pot.Update(seconds - float(ticks) * 0.02f);
    }

    // Reads the first diagonal element of the matrix, which equals the scale as long as the sprite
    // is not rotated.
    static float ScaleOf(const TSprite& sprite) { return sprite.GetSpec().transform.m[0].x; }

    static bool IsOnPot(const FlowerPot& pot, int leaf)
    {
        return pot.GetLeaves()[std::size_t(leaf)]->GetParent() == pot.GetSprite().get();
    }

    // A press, a move and a drop on a pet.
    static void GiveLeafAway(FlowerPot& pot)
    {
        // (0, 0) lies beside the leaves, so the press takes the lowest full one; three calls on a
        // grown pot of three give away leaves 0, 1 and 2. The move has to come before ConsumeLeaf,
        // which refuses a leaf that was not dragged, and the pot must be reporting a drag.
        pot.OnMouseDown(TVec2(0.0f, 0.0f));
        pot.OnMouseMove(TVec2(600.0f, 200.0f));
        // A failed ASSERT returns from this helper alone; the calling test goes on.
        ASSERT_TRUE(pot.ConsumeLeaf());
        pot.OnMouseUp();
    }
};

TEST_F(FlowerPotTest, ThePotIgnoresTheMouseUntilItsPlantHasGrownForTwentyFiveSeconds)
{
    const auto pot = MakePot("pot3", 0.0f);
    EXPECT_EQ(pot->GetPriority(), 11u);
    for (float seconds : {0.0f, 10.0f, 24.9f}) {
        // Adds the difference to the wanted age on the same pot: 0, then 10, then 14.9 seconds.
        Run(*pot, seconds - pot->GetGrowth());
        EXPECT_FALSE(pot->IsMouseEnabled()) << seconds;
        EXPECT_FALSE(pot->CapturesMouse()) << seconds;
        pot->OnMouseDown(TVec2(400.0f, 280.0f));
        EXPECT_EQ(pot->GetPickedLeaf(), FlowerPot::kNoLeaf) << seconds;
    }
    Run(*pot, 1.0f);
    // The steps add up to about 25.9 seconds. The exact comparison works because growth is cut to
    // the constant instead of staying a sum of rounded steps.
    EXPECT_EQ(pot->GetGrowth(), FlowerPot::kGrowSeconds) << "growth stops at 25 s";
    EXPECT_TRUE(pot->IsMouseEnabled());
    EXPECT_TRUE(pot->CapturesMouse());
    pot->OnMouseDown(TVec2(400.0f, 280.0f));
    EXPECT_NE(pot->GetPickedLeaf(), FlowerPot::kNoLeaf);
}

TEST_F(FlowerPotTest, LeavesUnfoldInTheirWindowsAndTheLastOfSevenStopsShortOfFullSize)
{
    // Here t is the grown share of the plant, in 54ths. The rows fit a window 16/54 long that
    // opens at (16 + 4 * leaf) / 54: leaf 3 opens at 28 and is half grown at 36. Leaf 6 opens at
    // 40 and would need 56, so at t = 1 it has reached (54 - 40) / 16 = 0.875.
    const struct {
        int leaf;
        float t;
        float scale;
    } cases[] = {
        {0, 16.0f / 54.0f, 0.0f},
        {0, 24.0f / 54.0f, 0.5f},
        {0, 32.0f / 54.0f, 1.0f},
        {3, 27.0f / 54.0f, 0.0f},
        {3, 36.0f / 54.0f, 0.5f},
        {6, 40.0f / 54.0f, 0.0f},
        {6, 48.0f / 54.0f, 0.5f},
        {6, 1.0f, 0.875f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(FlowerPot::LeafGrowthScale(c.leaf, c.t), c.scale, 1e-5f) << c.leaf << " at " << c.t;
    }
    // On a pot of seven leaves, the last keeps its size once grown until it is first given away.
    const auto pot = MakePot("pot7", 40.0f);
    ASSERT_EQ(pot->GetLeaves().size(), 7u);
    EXPECT_FLOAT_EQ(ScaleOf(*pot->GetLeaves()[6]), 0.875f);
    // Leaf 5 opens at 36 and is done at 52, just inside the 54, so it does reach full size.
    EXPECT_FLOAT_EQ(ScaleOf(*pot->GetLeaves()[5]), 1.0f);
    // Even leaves have their origin on the right edge of the 8 pixel picture, odd ones on the left
    // edge, so both kinds grow outwards from the stem. The rows fit y = -16 - 6 * leaf, which
    // gives -22 for leaf 1 and -52 for leaf 6.
    const struct {
        int leaf;
        float x;
        float y;
        float originX;
        const char* picture;
    } leaves[] = {{0, 0.0f, -16.0f, 8.0f, "flowers/left_leaf.png"}, {1, 2.0f, -22.0f, 0.0f, "flowers/right_leaf.png"},
        {6, 0.0f, -52.0f, 8.0f, "flowers/left_leaf.png"}};
    for (const auto& leaf : leaves) {
        const TDrawSpec& spec = pot->GetLeaves()[std::size_t(leaf.leaf)]->GetSpec();
        EXPECT_EQ(spec.transform.m[2].x, leaf.x) << leaf.leaf;
        EXPECT_EQ(spec.transform.m[2].y, leaf.y) << leaf.leaf;
        EXPECT_EQ(spec.origin.x, leaf.originX) << leaf.leaf;
        EXPECT_EQ(spec.origin.y, 8.0f) << leaf.leaf;
        EXPECT_STREQ(pot->GetLeaves()[std::size_t(leaf.leaf)]->GetTexture()->GetFileName().c_str(), leaf.picture);
    }
}

TEST_F(FlowerPotTest, TheStemRisesFromItsFootAndTheBudClimbsToItsTop)
{
    // The 40 rows appear over 25 seconds, so 6.25 seconds show 10. The bud does not climb evenly:
    // it rises 9 pixels in the first quarter, 17.5 in the middle half and 8.5 in the last quarter,
    // while its x goes from -2 past 0 to 0.5 and back. A straight line between the end points
    // would fail the middle rows.
    const struct {
        float seconds;
        int shownRows;
        float budX;
        float budY;
    } cases[] = {
        {0.0f, 0, -2.0f, -10.0f},
        {6.25f, 10, -0.5f, -19.0f},
        {18.75f, 30, 0.5f, -36.5f},
        {25.0f, 40, 0.0f, -45.0f},
    };
    for (const auto& c : cases) {
        const auto pot = MakePot("pot3", c.seconds);
        const TDrawSpec& stem = pot->GetStem()->GetSpec();
        // The picture is uncovered from its bottom row upwards: with 10 rows shown, the source
        // runs from row 30 to 40.
        EXPECT_EQ(stem.sourceRect.top, kStemHeight - c.shownRows) << c.seconds;
        EXPECT_EQ(stem.sourceRect.bottom, kStemHeight) << c.seconds;
        EXPECT_EQ(stem.sourceRect.right, kStemWidth) << c.seconds;
        // The shown rows end 11 pixels above the pot's centre, whatever their number.
        EXPECT_EQ(stem.transform.m[2].y - stem.origin.y + float(c.shownRows), -11.0f) << c.seconds;
        EXPECT_EQ(stem.transform.m[2].x, -0.5f) << c.seconds;
        const TDrawSpec& bud = pot->GetBud()->GetSpec();
        EXPECT_NEAR(bud.transform.m[2].x, c.budX, 1e-4f) << c.seconds;
        EXPECT_NEAR(bud.transform.m[2].y, c.budY, 1e-4f) << c.seconds;
        EXPECT_NEAR(ScaleOf(*pot->GetBud()), c.seconds / 25.0f, 1e-4f) << c.seconds;
    }
}

// The ranges below follow from placement and origin: leaf 0 stands at y 300 - 16 = 284 with its
// origin 8 pixels down the picture, which gives rows 276 to 283.
TEST_F(FlowerPotTest, APressPlucksTheFullLeafUnderThePointerElseTheLowestFullOne)
{
    // Around the pot at (400, 300): leaf 0 covers x 392-399, y 276-283; leaf 1 x 402-409,
    // y 270-277; leaf 2 x 392-399, y 264-271.
    const struct {
        const char* what;
        TVec2 press;
        int leavesGivenAway;
        int picked;
    } cases[] = {
        {"on leaf 1", TVec2(405.0f, 274.0f), 0, 1},
        {"on leaf 2", TVec2(395.0f, 268.9f), 0, 2},
        {"beside every leaf", TVec2(300.0f, 300.0f), 0, 0},
        {"on leaf 1 while leaf 0 regrows", TVec2(405.0f, 274.0f), 1, 1},
        {"beside every leaf while leaf 0 regrows", TVec2(300.0f, 300.0f), 1, 1},
        {"while every leaf regrows", TVec2(405.0f, 274.0f), 3, FlowerPot::kNoLeaf},
    };
    for (const auto& c : cases) {
        // A new pot for each row, since giving leaves away changes which ones are full. No time
        // passes between the gifts and the press, so the given leaves are still at the very start
        // of their regrowth.
        const auto pot = MakePot("pot3", 25.0f);
        for (int given = 0; given < c.leavesGivenAway; ++given) {
            GiveLeafAway(*pot);
        }
        pot->OnMouseDown(c.press);
        EXPECT_EQ(pot->GetPickedLeaf(), c.picked) << c.what;
        if (c.picked != FlowerPot::kNoLeaf) {
            // Off the pot, at the pointer, with a plain placement.
            EXPECT_FALSE(IsOnPot(*pot, c.picked)) << c.what;
            const TDrawSpec& spec = pot->GetLeaves()[std::size_t(c.picked)]->GetSpec();
            EXPECT_EQ(spec.transform.m[2].x, c.press.x) << c.what;
            EXPECT_EQ(spec.transform.m[2].y, c.press.y) << c.what;
            EXPECT_EQ(spec.flags, 0u) << c.what;
            // A press alone picks the leaf; the drag begins with a later move.
            EXPECT_FALSE(pot->IsDragging()) << c.what;
        }
    }
}

TEST_F(FlowerPotTest, ALeafGivenAwayRegrowsInSixteenSecondsAndOneDroppedElsewhereComesBackFull)
{
    const auto pot = MakePot("pot3", 25.0f);
    // A copy, because the leaf's own spec changes while it is held.
    const TDrawSpec placed = pot->GetLeaves()[0]->GetSpec();
    pot->dragging = false;
    pot->OnMouseDown(TVec2(300.0f, 300.0f));
    pot->OnMouseMove(TVec2(500.0f, 250.0f));
    EXPECT_FALSE(pot->IsDragging()) << "no drag until the registry reports one";
    // The leaf stays at the x of the press although the pointer has moved on to 500.
    EXPECT_EQ(pot->GetLeaves()[0]->GetSpec().transform.m[2].x, 300.0f);
    pot->dragging = true;
    pot->OnMouseMove(TVec2(500.0f, 250.0f));
    EXPECT_TRUE(pot->IsDragging());
    EXPECT_EQ(pot->GetLeaves()[0]->GetSpec().transform.m[2].x, 500.0f);

    // Dropped away from any pet: back on the pot, unharmed.
    pot->OnMouseUp();
    EXPECT_TRUE(IsOnPot(*pot, 0));
    EXPECT_EQ(pot->GetPickedLeaf(), FlowerPot::kNoLeaf);
    EXPECT_EQ(pot->GetLeaves()[0]->GetSpec().transform.m[2].y, placed.transform.m[2].y);
    // A timer at its limit stands for a full leaf, so a leaf that was not consumed can be picked
    // again at once.
    EXPECT_EQ(pot->GetRegrowthTimers()[0], FlowerPot::kRegrowSeconds);

    GiveLeafAway(*pot);
    EXPECT_TRUE(IsOnPot(*pot, 0));
    // A consumed leaf is back on the pot right after the release, but with its timer at 0 and so
    // at scale 0.
    EXPECT_EQ(pot->GetRegrowthTimers()[0], 0.0f);
    EXPECT_EQ(ScaleOf(*pot->GetLeaves()[0]), 0.0f);
    Run(*pot, 8.0f);
    EXPECT_NEAR(ScaleOf(*pot->GetLeaves()[0]), 0.5f, 1e-4f);
    // 8 + 7.9 makes 15.9 of the 16 seconds: nearly full size, yet not to be picked, so the press
    // beside the leaves falls to leaf 1.
    Run(*pot, 7.9f);
    pot->OnMouseDown(TVec2(300.0f, 300.0f));
    EXPECT_EQ(pot->GetPickedLeaf(), 1) << "leaf 0 still regrows";
    // Puts leaf 1 back without a move, so it stays full. The next 0.2 seconds would take leaf 0 to
    // 16.1, which is cut to 16.
    pot->OnMouseUp();
    Run(*pot, 0.2f);
    EXPECT_EQ(pot->GetRegrowthTimers()[0], FlowerPot::kRegrowSeconds);
    EXPECT_FLOAT_EQ(ScaleOf(*pot->GetLeaves()[0]), 1.0f);
    pot->OnMouseDown(TVec2(300.0f, 300.0f));
    EXPECT_EQ(pot->GetPickedLeaf(), 0);
}

TEST_F(FlowerPotTest, AReleaseWithoutAMovePutsThePickedLeafBack)
{
    const auto pot = MakePot("pot3", 25.0f);
    const TDrawSpec placed = pot->GetLeaves()[1]->GetSpec();
    pot->OnMouseDown(TVec2(405.0f, 274.0f));
    ASSERT_EQ(pot->GetPickedLeaf(), 1);
    EXPECT_FALSE(pot->ConsumeLeaf()) << "a leaf that was never dragged is not handed over";
    pot->OnMouseUp();
    EXPECT_EQ(pot->GetPickedLeaf(), FlowerPot::kNoLeaf);
    EXPECT_TRUE(IsOnPot(*pot, 1));
    const TDrawSpec& back = pot->GetLeaves()[1]->GetSpec();
    EXPECT_EQ(back.transform.m[2].x, placed.transform.m[2].x);
    EXPECT_EQ(back.transform.m[2].y, placed.transform.m[2].y);
    EXPECT_EQ(back.flags, placed.flags);
    // The refused ConsumeLeaf must not have reset the timer either.
    EXPECT_EQ(pot->GetRegrowthTimers()[1], FlowerPot::kRegrowSeconds);
}

TEST_F(FlowerPotTest, APotWithoutLeavesCanNeverBePlucked)
{
    // At 30 seconds the pot is fully grown, so it is the lack of leaves and not its age that
    // prevents a pick.
    const auto pot = MakePot("bare", 30.0f);
    EXPECT_STREQ(pot->GetName().c_str(), "Flower_Pot2");
    EXPECT_TRUE(pot->GetLeaves().empty());
    pot->OnMouseDown(TVec2(400.0f, 290.0f));
    pot->OnMouseMove(TVec2(500.0f, 290.0f));
    EXPECT_EQ(pot->GetPickedLeaf(), FlowerPot::kNoLeaf);
    EXPECT_FALSE(pot->ConsumeLeaf());
    // A definition that does not exist changes nothing.
    pot->SetDefinition("missing");
    EXPECT_STREQ(pot->GetName().c_str(), "Flower_Pot2");
}

TEST_F(FlowerPotTest, FloorPositionsNamingNoTileOfTheFloorLeaveThePotWhereItWas)
{
    // Grid indexes follow the order of adding: 0 is the 6 x 6 grid, 1 the 3 x 3 one. Both have to
    // exist before SetDefinition, which looks up the tile at once.
    FloorGridManager grids;
    grids.AddGrid(FloorTest::SquareGrid(6, 6));
    grids.AddGrid(FloorTest::SquareGrid(3, 3));
    // A floorpos holds x, y and the grid index. Fractions are cut, not rounded: 2.9 becomes 2,
    // where rounding would give 3 and miss the 3 x 3 grid. Tile 3 fails on grid 1 although grid 0
    // has it, and 1e12 does not fit an int.
    const struct {
        const char* floorpos;
        bool placed;
        int grid;
        TPoint tile;
    } cases[] = {
        {"2 3 0", true, 0, TPoint(2, 3)},
        {"2.9 1.7 1", true, 1, TPoint(2, 1)},
        {"1 1 2", false, 0, TPoint()},
        {"1 1 -1", false, 0, TPoint()},
        {"3 1 1", false, 0, TPoint()},
        {"-1 0 0", false, 0, TPoint()},
        {"1e12 0 0", false, 0, TPoint()},
    };
    std::string definitions;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        definitions += "New_DataObject placed" + std::to_string(i) + " TVec3 floorpos " + cases[i].floorpos
            + " end_object\n";
    }
    Define(definitions);
    // Drops what the set-up logged, so that it is not counted against the first pot.
    log.Take();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        auto pot = std::make_shared<FlowerPot>();
        pot->SetDefinition(TString(("placed" + std::to_string(i)).c_str()));
        // A failing row expects 1 even after earlier failing rows, so the count has to start
        // afresh with each pot.
        EXPECT_EQ(Warnings(), c.placed ? 0 : 1) << c.floorpos;
        if (c.placed) {
            EXPECT_EQ(pot->GetFloor().lock(), grids.GetGrid(c.grid)) << c.floorpos;
            EXPECT_EQ(pot->GetTileXY().x, c.tile.x) << c.floorpos;
            EXPECT_EQ(pot->GetTileXY().y, c.tile.y) << c.floorpos;
        } else {
            EXPECT_EQ(pot->GetFloor().lock(), nullptr) << c.floorpos;
        }
    }
}

TEST_F(FlowerPotTest, ABlockIsReadToItsEndOrToTheEndOfTheWords)
{
    // The words left over show where Load stopped. A repeated Num_Leafs overrides the earlier one,
    // a missing or negative count gives no leaves, and a huge one is cut to kMaxLeaves. The nested
    // TileActor block uses up its own "end", so the pot's block goes on to Num_Leafs 1 and leaves
    // just "after".
    const struct {
        const char* words;
        std::size_t leaves;
        std::size_t wordsLeft;
    } cases[] = {
        {"Num_Leafs 3 end after", 3, 1},
        {"junk Num_Leafs 2 Num_Leafs 4 end", 4, 0},
        {"Num_Leafs 5", 5, 0},
        {"Num_Leafs", 0, 0},
        {"Num_Leafs -3 end", 0, 0},
        {"Num_Leafs 100000 end", std::size_t(FlowerPot::kMaxLeaves), 0},
        {"TileActor size 2 1 end Num_Leafs 1 end after", 1, 1},
        {"TileActor size 2 1", 0, 0},
        {"", 0, 0},
    };
    for (const auto& c : cases) {
        auto pot = std::make_shared<FlowerPot>();
        WordList words = ShopTest::Words(c.words);
        pot->Load(words);
        EXPECT_EQ(pot->GetLeaves().size(), c.leaves) << c.words;
        // One timer per leaf, so the same index serves both lists.
        EXPECT_EQ(pot->GetRegrowthTimers().size(), c.leaves) << c.words;
        EXPECT_EQ(words.size(), c.wordsLeft) << c.words;
    }
    auto pot = std::make_shared<FlowerPot>();
    // The first "end" closes the TileActor block, the second the pot's own.
    WordList words = ShopTest::Words("TileActor size 2 1 end end");
    pot->Load(words);
    EXPECT_EQ(pot->GetSize().x, 2);
    EXPECT_EQ(pot->GetSize().y, 1);
    // Nothing is written: the pot lives for the running level only.
    WordList saved;
    pot->Save(saved);
    EXPECT_TRUE(saved.empty());
}

} // namespace
