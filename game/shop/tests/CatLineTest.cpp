// The waiting line of pets: places by number, the slide at 60 units per second, sitting
// down, leaving and joining again.
#include "ShopFixture.h"

#include "game/shop/conveyor/CatLine.h"
#include "game/shop/pets/Cat.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Velt;

namespace {

// Tests the line that gives pets their places and slides newcomers into them. Place n lies at the
// first position plus n steps; seated pets are numbered first and arriving ones after them. Seat
// puts a pet down at once, while Enqueue records where it is drawn and lets Update carry it
// straight to its place, where it becomes seated. The line moves a pet through its 2D offset and
// leaves its position alone, so the tests compare the drawn point, which is the sum of both.
class CatLineTest : public ShopTest::ShopFixture {
protected:
    // A pet anchored at the position and drawn at the offset from it.
    static std::shared_ptr<Cat> PetAt(const TVec2& position, const TVec2& offset)
    {
        auto pet = std::make_shared<Cat>();
        pet->SetPosition(TVec3(position.x, position.y, 0));
        pet->SetOffset2D(offset.x, offset.y);
        return pet;
    }

    static TVec2 Drawn(const Cat& pet) { return pet.GetDrawPositionXY(); }

    // Three pets anchored at the position and drawn there, seated in the line or joining it.
    static std::vector<std::shared_ptr<Cat>> ThreePets(CatLine& line, const TVec2& position, bool seated)
    {
        std::vector<std::shared_ptr<Cat>> pets;
        for (int i = 0; i < 3; ++i) {
            pets.push_back(PetAt(position, TVec2(0, 0)));
            if (seated) {
                line.Seat(pets.back());
            } else {
                line.Enqueue(pets.back());
            }
        }
        return pets;
    }
};

TEST_F(CatLineTest, PlacesAreEvenlySpacedAndDrawnOffEachPetsPosition)
{
    CatLine line;
    line.SetFirstPosition(TVec2(100, 200));
    line.SetStep(TVec2(5, -15));
    const std::vector<std::shared_ptr<Cat>> pets = ThreePets(line, TVec2(7, 9), true);
    EXPECT_EQ(line.IndexOf(pets[2]), 2);
    // Place 2 is (100, 200) plus twice (5, -15), that is (110, 170), and it is added to the pet's
    // own (7, 9).
    EXPECT_EQ(Drawn(*pets[2]), TVec2(7 + 110, 9 + 170));
    EXPECT_EQ(Drawn(*pets[0]), TVec2(107, 209));

    // A pet outside the line has no place and stays where it is.
    const std::shared_ptr<Cat> stranger = PetAt(TVec2(1, 1), TVec2(2, 2));
    EXPECT_EQ(line.IndexOf(stranger), -1);
    line.PlacePet(stranger);
    EXPECT_EQ(Drawn(*stranger), TVec2(3, 3));
    EXPECT_TRUE(line.IsAbsent(stranger));
    // A failed search gives back an entry whose pet is null, so callers have to test the pet
    // before using the entry.
    EXPECT_EQ(line.FindEntry(line.GetSeated(), stranger).pet, nullptr);
}

TEST_F(CatLineTest, AJoiningPetSlidesAtSixtyUnitsASecondAndSitsDownAtItsPlace)
{
    CatLine line;
    // The place is 120 units away, a slide of 2 s: 30 units after 0.5 s, 90 after 1.5 s, and
    // seated at 120. No step is set yet because place 0 does not depend on it.
    line.SetFirstPosition(TVec2(120, 0));
    const std::shared_ptr<Cat> pet = PetAt(TVec2(0, 0), TVec2(0, 0));
    line.Enqueue(pet);
    EXPECT_TRUE(line.ContainsArriving(pet));
    line.Update(0.5f);
    EXPECT_EQ(Drawn(*pet), TVec2(30, 0));
    line.Update(1.0f);
    EXPECT_EQ(Drawn(*pet), TVec2(90, 0));
    EXPECT_EQ(line.GetArrivingCount(), 1);
    line.Update(0.5f);
    EXPECT_TRUE(line.ContainsSeated(pet));
    EXPECT_EQ(line.GetArrivingCount(), 0);
    EXPECT_EQ(Drawn(*pet), TVec2(120, 0));

    // 20 units away with half a second to go: 30 travelled, seated at once.
    const std::shared_ptr<Cat> near = PetAt(TVec2(0, 0), TVec2(120, 20));
    // With this step the next pet's place is (120, 40). It starts at (120, 20), so the 30 units it
    // could travel are cut to 20 and it ends on its place, not beyond it.
    line.SetStep(TVec2(0, 40));
    line.Enqueue(near);
    line.Update(0.5f);
    EXPECT_TRUE(line.ContainsSeated(near));
    EXPECT_EQ(Drawn(*near), TVec2(120, 40));

    // A pet joining right at its place sits down at the next update, whatever the time.
    const std::shared_ptr<Cat> there = PetAt(TVec2(0, 0), TVec2(120, 80));
    // Two pets are seated, so this one gets place 2 at (120, 80), exactly where it is drawn. A
    // slide of length zero must still finish, even in a frame of no time.
    line.Enqueue(there);
    line.Update(0.0f);
    EXPECT_TRUE(line.ContainsSeated(there));
}

TEST_F(CatLineTest, PetsThatSitDownTogetherAreEachVisitedOnce)
{
    CatLine line;
    line.SetFirstPosition(TVec2(10, 0));
    line.SetStep(TVec2(10, 0));
    const std::vector<std::shared_ptr<Cat>> pets = ThreePets(line, TVec2(0, 0), false);
    // One second covers 60 units and the farthest place is 30 away, so all three sit down in the
    // same update. Moving a pet from the arriving to the seated ones during that pass must not
    // skip or repeat its neighbour, nor change the numbers.
    line.Update(1.0f);
    EXPECT_EQ(line.GetSeatedCount(), 3);
    EXPECT_EQ(line.GetArrivingCount(), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(line.IndexOf(pets[std::size_t(i)]), i);
        EXPECT_EQ(Drawn(*pets[std::size_t(i)]), TVec2(10.0f * float(i + 1), 0));
    }
}

TEST_F(CatLineTest, LeavingClosesTheGapAtOnceAndASlidingPetHeadsForItsNewPlace)
{
    CatLine line;
    line.SetFirstPosition(TVec2(0, 0));
    line.SetStep(TVec2(0, 100));
    const std::vector<std::shared_ptr<Cat>> seated = ThreePets(line, TVec2(0, 0), true);
    // Its place is number 3 at (0, 300), so the first second takes it 60 units left, to (540,
    // 300).
    const std::shared_ptr<Cat> sliding = PetAt(TVec2(0, 0), TVec2(600, 300));
    line.Enqueue(sliding);
    line.Update(1.0f);
    ASSERT_EQ(line.IndexOf(sliding), 3);

    // Removing a seated pet moves the ones behind it up without waiting for an Update. The sliding
    // pet's number drops from 3 to 2 and its target becomes (0, 200).
    line.Remove(seated[0]);
    EXPECT_TRUE(line.IsAbsent(seated[0]));
    EXPECT_EQ(Drawn(*seated[1]), TVec2(0, 0));
    EXPECT_EQ(Drawn(*seated[2]), TVec2(0, 100));
    EXPECT_EQ(line.IndexOf(sliding), 2);
    // From its start toward the new place: 60 more units along that line.
    line.Update(0.0f);
    const TVec2 start(600, 300);
    const TVec2 place(0, 200);
    // The second already spent sliding counts on the new path too, measured from the original
    // start. That path is about 608.3 long, so t is about 0.099 and the pet is drawn near (540.8,
    // 290.1).
    const float t = 60.0f / (place - start).Length();
    EXPECT_NEAR(Drawn(*sliding).x, start.x + (place.x - start.x) * t, 1e-3f);
    EXPECT_NEAR(Drawn(*sliding).y, start.y + (place.y - start.y) * t, 1e-3f);
}

TEST_F(CatLineTest, TheFrontIsTheFirstSeatedPetElseTheFirstArrivingOne)
{
    CatLine line;
    EXPECT_EQ(line.Front(), nullptr);
    line.SetFirstPosition(TVec2(500, 0));
    const std::shared_ptr<Cat> arriving = PetAt(TVec2(0, 0), TVec2(0, 0));
    line.Enqueue(arriving);
    EXPECT_EQ(line.Front(), arriving);
    const std::shared_ptr<Cat> seated = PetAt(TVec2(0, 0), TVec2(0, 0));
    // This pet joins later but is seated, so it takes number 0 and the front, and pushes the
    // arriving one back to number 1.
    line.Seat(seated);
    EXPECT_EQ(line.Front(), seated);
    EXPECT_EQ(line.IndexOf(arriving), 1) << "seated pets are numbered first";
}

TEST_F(CatLineTest, JoiningAgainLeavesTheSeatsWithoutMovingTheOthersAndKeepsOneEntry)
{
    CatLine line;
    line.SetFirstPosition(TVec2(0, 0));
    line.SetStep(TVec2(10, 0));
    const std::vector<std::shared_ptr<Cat>> pets = ThreePets(line, TVec2(0, 0), true);
    // Joining again takes the pet out of the seats and puts it last, so the others become numbers
    // 0 and 1. Unlike Remove, it leaves them drawn at their old places, 10 and 20.
    line.Enqueue(pets[0]);
    EXPECT_FALSE(line.ContainsSeated(pets[0]));
    EXPECT_TRUE(line.ContainsArriving(pets[0]));
    EXPECT_EQ(Drawn(*pets[1]), TVec2(10, 0)) << "not moved up";
    EXPECT_EQ(Drawn(*pets[2]), TVec2(20, 0));
    EXPECT_EQ(line.IndexOf(pets[0]), 2);
    EXPECT_EQ(line.FindEntry(line.GetArriving(), pets[0]).start, TVec2(0, 0)) << "from where it was drawn";
    // A repeated call for a pet that is already arriving must not add a second entry, or the pet
    // would be counted and moved twice.
    line.Enqueue(pets[0]);
    EXPECT_EQ(line.GetArrivingCount(), 1);
    line.Update(1.0f);
    EXPECT_EQ(Drawn(*pets[0]), TVec2(20, 0));
    EXPECT_TRUE(line.ContainsSeated(pets[0]));
}

TEST_F(CatLineTest, TheLastLineMadeIsTheProcessWideOneUntilItGoes)
{
    EXPECT_EQ(CatLine::GetCurrent(), nullptr);
    {
        CatLine first;
        EXPECT_EQ(CatLine::GetCurrent(), &first);
        {
            CatLine second;
            EXPECT_EQ(CatLine::GetCurrent(), &second);
        }
        // The first line is still alive here, yet it does not become current again when the second
        // goes. Code that asks for the current line must therefore expect null even while a line
        // exists.
        EXPECT_EQ(CatLine::GetCurrent(), nullptr);
    }
    EXPECT_EQ(CatLine::GetCurrent(), nullptr);
}

} // namespace
