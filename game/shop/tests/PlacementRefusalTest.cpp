// How a pet answers being put on a place, as a matrix of facts, and the hard-mode chance of a
// random refusal by level.
#include "game/shop/pets/Cat.h"
#include "game/shop/pets/PlacementRefusal.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Answer = PlacementRefusal::Answer;
using Facts = PlacementRefusal::Facts;

// The starting point of every case: a cat without a burrito want, put on a manned work
// station (service 1) with an ordinary employee, the roll missing.
Facts OnMannedStation()
{
    Facts facts;
    facts.cat = true;
    facts.state = Cat::kStateOnConveyor;
    facts.hasPlace = true;
    facts.placeIsStation = true;
    facts.stationJob = 1;
    facts.stationNeedsEmployee = true;
    facts.stationHasEmployee = true;
    // A roll of 1 is the miss; the cases that want the random refusal set it to 0. Facts not named
    // here keep their defaults, and the expected answers below rely on those meaning "not so".
    facts.roll = 1;
    return facts;
}

Facts Unwrapped(Facts facts)
{
    facts.burritoOutstanding = true;
    return facts;
}

// Only the need for an employee is dropped, while stationHasEmployee stays true. The bolt expected
// below therefore follows from the kind of station, not from a missing worker.
Facts Unmanned(Facts facts)
{
    facts.stationNeedsEmployee = false;
    return facts;
}

TEST(PlacementRefusalTest, AnswersTheMatrixOfPetsAndPlaces)
{
    const Facts manned = OnMannedStation();
    const Facts unwrapped = Unwrapped(manned);
    struct Case {
        const char* what;
        Facts facts;
        Answer answer;
    };
    std::vector<Case> cases = {
        {"an ordinary cat", manned, Answer::kAccept},
        {"unwrapped at a manned station", unwrapped, Answer::kScratch},
        {"unwrapped at an unmanned station", Unmanned(unwrapped), Answer::kBolt},
    };
    // The other way to have nobody there: the station needs an employee but has none, and the
    // answer is the same bolt.
    Facts noEmployee = unwrapped;
    noEmployee.stationHasEmployee = false;
    cases.push_back({"unwrapped at a manned station nobody works", noEmployee, Answer::kBolt});
    Facts calmer = unwrapped;
    calmer.employeeCalmsPets = true;
    cases.push_back({"unwrapped at the calming employee's station", calmer, Answer::kAccept});
    for (int job : {6, 8}) {
        Facts burrito = unwrapped;
        burrito.stationJob = job;
        cases.push_back({"unwrapped at the burrito station or one without a service", burrito, Answer::kAccept});
    }
    Facts notStation = unwrapped;
    notStation.placeIsStation = false;
    cases.push_back({"unwrapped on a place that is no station", notStation, Answer::kAccept});
    Facts dancing = unwrapped;
    dancing.state = Cat::kStateOnDanceFloor;
    cases.push_back({"unwrapped on the dance floor", dancing, Answer::kAccept});
    // Both grounds for refusing hold here, the outstanding burrito and a roll of 0, so the accept
    // shows that being a dog outweighs them.
    Facts dog = unwrapped;
    dog.cat = false;
    dog.roll = 0;
    cases.push_back({"a dog, unwrapped and rolled", dog, Answer::kAccept});
    // Letting go clears both place facts, since no place can be a station.
    Facts released = unwrapped;
    released.hasPlace = false;
    released.placeIsStation = false;
    cases.push_back({"unwrapped and let go of", released, Answer::kStayPut});
    Facts releasedDancing = released;
    releasedDancing.state = Cat::kStateOnDanceFloor;
    cases.push_back({"let go of on the dance floor", releasedDancing, Answer::kAccept});

    // The roll refuses only where the burrito is not done, and only on a place.
    Facts rolled = manned;
    rolled.roll = 0;
    cases.push_back({"rolled at a manned station", rolled, Answer::kScratch});
    // The roll is weaker than an outstanding burrito: at the unmanned station it is accepted,
    // where the unwrapped cat bolts.
    cases.push_back({"rolled at an unmanned station", Unmanned(rolled), Answer::kAccept});
    Facts rolledWrapped = rolled;
    rolledWrapped.burritoDone = true;
    cases.push_back({"rolled after its burrito", rolledWrapped, Answer::kAccept});
    Facts rolledReleased = rolled;
    rolledReleased.hasPlace = false;
    rolledReleased.placeIsStation = false;
    cases.push_back({"rolled while let go of", rolledReleased, Answer::kAccept});

    // A runner goes only to the collection point, whatever else holds.
    Facts runner = unwrapped;
    // Built from the unwrapped cat, so the burrito is still outstanding. The accept at the
    // collection point shows that the runner rule is settled before the burrito one.
    runner.runner = true;
    cases.push_back({"a runner on a station", runner, Answer::kRunnerRefused});
    runner.placeIsCollectionPoint = true;
    cases.push_back({"a runner on the collection point", runner, Answer::kAccept});
    Facts runnerNowhere = runner;
    runnerNowhere.placeIsCollectionPoint = false;
    runnerNowhere.hasPlace = false;
    cases.push_back({"a runner let go of", runnerNowhere, Answer::kRunnerRefused});

    // The answers are compared as ints, so that a failure prints plain numbers beside the case's
    // text.
    for (const Case& c : cases) {
        EXPECT_EQ(int(PlacementRefusal::Decide(c.facts)), int(c.answer)) << c.what;
    }
}

// The chance starts at 60 and drops by 5 for each six full levels, never below 25. Level 18 has
// three sixes, 60 - 15 = 45; level 41 has six, giving 30; level 42 reaches the floor. Level -1
// counts as the start, and the largest int checks that the floor holds without overflow.
TEST(PlacementRefusalTest, TheRefusalChanceGrowsEverySixLevels)
{
    const struct {
        int level;
        int chance;
    } cases[] = {
        {-1, 60}, {0, 60}, {5, 60}, {6, 55}, {11, 55}, {12, 50}, {18, 45}, {24, 40}, {30, 35}, {36, 30},
        {41, 30}, {42, 25}, {1000, 25}, {2147483647, 25},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlacementRefusal::RefusalChance(c.level), c.chance) << c.level;
    }
}

} // namespace
