/*
 * Checks how a counter turns a definition record into numbered pet positions, hands them out, and
 * answers the pointer and approaching people. A test first registers records with Define, then has
 * a counter read one by name, and afterwards looks only at the counter's state. Reservations live
 * in the counter itself, so they outlast a change of definition as long as their position does.
 * The pointer tests go from the bare rectangle rule, through the test that is told whether a pet
 * is carried, to the one that finds it out from the game mode.
 */
#include "StationFixture.h"

#include "core/foundation/TRect.h"
#include "core/graphics/TAnimatedSprite.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/tests/PixelTexture.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/MouseObject3D.h"
#include "game/shop/stations/Counter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Velt;

namespace {

class CounterTest : public ShopTest::StationFixture {
protected:
    // The record must already be registered with Define, since the counter reads it by name here.
    std::shared_ptr<Counter> Defined(const std::string& name)
    {
        auto counter = std::make_shared<Counter>();
        counter->SetDefinition(name.c_str());
        return counter;
    }

    // The index of every position, in number order.
    static std::vector<int> Indices(const Counter& counter)
    {
        // A position whose offset the definition left out shows up as -1, so gaps stay visible in
        // the result.
        std::vector<int> indices;
        for (int i = 0; i < counter.GetPositionCount(); ++i) {
            indices.push_back(counter.GetPosition(i).index);
        }
        return indices;
    }
};

TEST_F(CounterTest, PositionsComeFromTheDefinitionAndAreReservedInNumberOrder)
{
    // The record is looked up as "c", but the counter takes its own name from the handle,
    // "counter".
    Define("New_DataObject c string handle counter int NumCatPossitions 4 TVec2 CatOffset_0 1 2 "
           "TVec2 CatOffset_1 3 4 TVec2 CatOffset_2 5 6 TVec2 CatOffset_3 7 8 end_object");
    const std::shared_ptr<Counter> counter = Defined("c");
    EXPECT_STREQ(counter->GetName().c_str(), "counter");
    EXPECT_EQ(Indices(*counter), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(counter->GetPosition(2).offset.x, 5.0f);
    EXPECT_EQ(counter->GetPosition(2).offset.y, 6.0f);

    counter->SetPositionReserved(0, true);
    counter->SetPositionReserved(2, true);
    // The search answers the lowest free number: with 0 and 2 taken it gives 1. An index of -1
    // means that nothing can be handed out, so callers must check it before using the offset.
    EXPECT_EQ(counter->FindFreePosition().index, 1);
    counter->SetPositionReserved(1, true);
    counter->SetPositionReserved(3, true);
    EXPECT_EQ(counter->FindFreePosition().index, -1);
    counter->SetPositionReserved(2, false);
    EXPECT_EQ(counter->FindFreePosition().index, 2);

    // Numbers out of range give the empty record and reserve nothing.
    counter->SetPositionReserved(-1, false);
    // With four positions the last valid number is 3, so 4 is the first one past the end.
    counter->SetPositionReserved(4, false);
    EXPECT_EQ(counter->GetPosition(-1).index, -1);
    EXPECT_EQ(counter->GetPosition(4).index, -1);
    EXPECT_EQ(counter->FindFreePosition().index, 2);
}

TEST_F(CounterTest, APositionWithoutItsPointBlocksTheLaterFreeOnes)
{
    Define("New_DataObject c int NumCatPossitions 3 TVec2 CatOffset_0 1 1 TVec2 CatOffset_2 3 3 end_object");
    const std::shared_ptr<Counter> counter = Defined("c");
    // The count alone decides how many positions exist; an offset only gives its position an
    // index. Position 1 therefore exists without one, and position 2 keeps its number instead of
    // moving up.
    EXPECT_EQ(Indices(*counter), (std::vector<int>{0, -1, 2}));
    // Position 0 must be taken first, or the search would answer it and never reach the gap.
    counter->SetPositionReserved(0, true);
    // Position 1 is free but has no index: the caller gets -1 although position 2 is free.
    const Counter::PetPosition free = counter->FindFreePosition();
    EXPECT_EQ(free.index, -1);
    // The answer is the unreserved gap itself: the search stops at the first position not
    // reserved, without looking at its index.
    EXPECT_FALSE(free.reserved);
}

TEST_F(CounterTest, ANewCountCutsOrExtendsThePositionsAndKeepsTheRest)
{
    Define("New_DataObject four int NumCatPossitions 4 TVec2 CatOffset_0 1 1 TVec2 CatOffset_1 2 2 "
           "TVec2 CatOffset_2 3 3 TVec2 CatOffset_3 4 4 end_object "
           "New_DataObject two int NumCatPossitions 2 end_object "
           "New_DataObject three int NumCatPossitions 3 TVec2 CatOffset_2 9 9 end_object "
           "New_DataObject none int NumCatPossitions 0 end_object "
           "New_DataObject bare string handle bare end_object");
    // One counter goes through all the definitions in turn, so each step starts from what the last
    // one left.
    const std::shared_ptr<Counter> counter = Defined("four");
    counter->SetPositionReserved(1, true);
    // Cutting from four to two drops positions 2 and 3. Record "two" names no offsets, yet 0 and 1
    // keep their indices, and the reservation on 1 stays.
    counter->SetDefinition("two");
    EXPECT_EQ(Indices(*counter), (std::vector<int>{0, 1}));
    EXPECT_TRUE(counter->GetPosition(1).reserved);
    counter->SetDefinition("three");
    EXPECT_EQ(Indices(*counter), (std::vector<int>{0, 1, 2}));
    // Position 2 was cut and made anew, so it has the 9 of this record and not the 3 it had under
    // "four".
    EXPECT_EQ(counter->GetPosition(2).offset.x, 9.0f);
    // A count of zero does not empty the counter: the three positions stay.
    counter->SetDefinition("none");
    EXPECT_EQ(counter->GetPositionCount(), 3);

    // Without the count a counter has no positions at all.
    EXPECT_EQ(Defined("bare")->FindFreePosition().index, -1);
}

TEST_F(CounterTest, PeopleApproachFromTheRightOnceDefined)
{
    FloorGridManager grids;
    auto grid = std::make_shared<FloorGrid>();
    grid->SetSize(8, 8);
    grids.AddGrid(grid);
    Define("New_DataObject c TVec3 floorpos 3 3 0 end_object");

    auto counter = std::make_shared<Counter>();
    counter->SetTile(grid, 3, 3);
    // Before a definition is read the approach cell lies two cells off on both axes: (3 + 2, 3 +
    // 2).
    EXPECT_EQ(counter->GetApproachTile(), TileRef(grid, 5, 5));
    // A name with no record must leave the approach cell as it was; reading a real record moves it
    // to the next cell along x, (3 + 1, 3).
    counter->SetDefinition("missing");
    EXPECT_EQ(counter->GetApproachTile(), TileRef(grid, 5, 5));
    counter->SetDefinition("c");
    EXPECT_EQ(counter->GetApproachTile(), TileRef(grid, 4, 3));

    // A plain station keeps the tile actor's approach cells, its own tile first.
    Station station;
    station.SetTile(grid, 3, 3);
    EXPECT_EQ(station.GetApproachTile(), TileRef(grid, 3, 3));
}

TEST_F(CounterTest, ConstructionSetsTheCounterDefaults)
{
    Counter counter;
    EXPECT_EQ(counter.GetPriority(), 7u);
    // The timer sprite exists from construction but starts hidden.
    EXPECT_FALSE(counter.GetTimerSprite()->IsVisible());
    EXPECT_EQ(counter.GetPositionCount(), 0);
    EXPECT_TRUE(counter.IsKindOf(&Station::ClassId));
    EXPECT_STREQ(counter.GetClassName(), "Counter");
}

TEST_F(CounterTest, ABoxAroundThePointerMustFitTheRaisedRectangle)
{
    const TRect bounds(100, 200, 300, 260);
    // For this rectangle the points that fit run from 110 to 290 in x and from 190 to 240 in y,
    // both ends included. The cases stand on each limit and one step beyond it. The two extreme
    // integers must miss as well: adding a margin to them in plain int arithmetic would overflow,
    // which is undefined in C++.
    const struct {
        TPoint point;
        bool fits;
    } cases[] = {
        {TPoint(200, 195), true},  // 5 above the top edge
        {TPoint(200, 190), true},  // 10 above: the box reaches the raised top exactly
        {TPoint(200, 189), false}, // 11 above
        {TPoint(200, 240), true},  // 20 above the bottom edge
        {TPoint(200, 241), false},
        {TPoint(110, 220), true}, // 10 inside the left edge
        {TPoint(109, 220), false},
        {TPoint(290, 220), true},
        {TPoint(291, 220), false},
        {TPoint(-2147483647 - 1, 220), false},
        {TPoint(200, 2147483647), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Counter::BoxFitsRaisedBounds(bounds, c.point), c.fits) << c.point.x << ", " << c.point.y;
    }
}

TEST_F(CounterTest, TheRectangleRuleHoldsOnlyWhileAFinishedPetIsCarried)
{
    Counter counter;
    // Fully transparent pixels: the sprite's own test misses everywhere.
    counter.GetSprite()->SetTexture(std::make_shared<PixelTexture>(64, 32, "counter.png"));
    const TDrawSpec spec = IdentitySpec();
    TRect bounds;
    counter.GetSprite()->GetBounds(bounds, spec, -1);
    // Both points are taken from the sprite's real bounds and lie in the middle column, away from
    // the side limits. 5 above the top is outside the sprite but within the 10 that the raised
    // rectangle allows.
    const TPoint aboveTheTop((bounds.left + bounds.right) / 2, bounds.top - 5);
    const TPoint inside((bounds.left + bounds.right) / 2, bounds.top + 5);
    EXPECT_TRUE(counter.HitTestWhileCarrying(aboveTheTop, spec, 1, -1, true));
    EXPECT_TRUE(counter.HitTestWhileCarrying(inside, spec, 1, -1, true));
    // Without a carried pet the sprite's pixel test decides, and the transparent texture makes
    // even the inside point miss; so the two hits above can only come from the rectangle rule.
    EXPECT_FALSE(counter.HitTestWhileCarrying(aboveTheTop, spec, 1, -1, false));
    EXPECT_FALSE(counter.HitTestWhileCarrying(inside, spec, 1, -1, false));
    // A pure bounds test of the sprite still hits inside, without a pet.
    EXPECT_TRUE(counter.HitTestWhileCarrying(inside, spec, -1, -1, false));
    // A game mode in which nobody carries a pet.
    GameMode1 mode;
    EXPECT_FALSE(Counter::IsCarryingFinishedPet());
    // The full hit test asks for the carried pet itself; with none it gives the same miss as
    // passing false above.
    EXPECT_FALSE(counter.HitTest(aboveTheTop, spec, 1, -1));
}

TEST_F(CounterTest, OnlyCountersCastToCounters)
{
    auto counter = std::make_shared<Counter>();
    auto station = std::make_shared<Station>();
    const std::shared_ptr<Counter> cast = CastToCounter(counter.get());
    EXPECT_EQ(cast, counter);
    // The cast starts from a raw pointer but must join the existing ownership: two owners, counter
    // and cast. A separate owner made from the raw pointer would count 1 here and delete the
    // object a second time.
    EXPECT_EQ(counter.use_count(), 2);
    // A plain station is the counter's base class, so the cast has to check the real type of the
    // object and give null.
    EXPECT_EQ(CastToCounter(station.get()), nullptr);
    EXPECT_EQ(CastToCounter(nullptr), nullptr);
}

} // namespace
