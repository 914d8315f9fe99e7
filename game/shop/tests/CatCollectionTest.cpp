// A pet's visit states and what its owner pays when collecting it: the payment, the call to
// the owner, the idle animations on a tray or the dance floor, and the rising cash text.
#include "PetVisitFixture.h"

#include "core/foundation/TMersenneTwister.h"
#include "game/framework/widgets/TextPackage.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Velt;
using namespace ShopTest;

namespace {

// Checks what happens to a pet when its state changes, and what it pays once collected. A test
// builds a pet through PetWith or from a record line, may give it an owner and a seat, then calls
// SetState and reads the pose, animation, orders and counts back at once. Update matters mainly
// for the cash text, which moves with time. Payment also depends on upgrades and hard mode, so
// these are set before GetPayment is asked. Where an idle is picked at random, a second generator
// with the same seed predicts the pick.
const float kHalfTurn = 3.14159265f;

class CatCollectionTest : public PetVisitFixture {
protected:
    // A pet with the wants, those listed as done completed, health and maximum as given.
    static std::shared_ptr<Cat> PetWith(
        std::initializer_list<int> wants, std::initializer_list<int> done, float health, float maximum)
    {
        // The maximum goes in first because that call sets the health as well; in the other order
        // it would overwrite the health asked for. Wants are added before any is completed, so a
        // service in both lists ends up done and one only among the wants stays open.
        auto pet = std::make_shared<Cat>();
        pet->SetHealthAndMaximum(maximum);
        pet->SetHealth(health);
        for (int want : wants) {
            pet->AddWant(want);
        }
        for (int service : done) {
            pet->CompleteWant(service);
        }
        return pet;
    }
};

TEST_F(CatCollectionTest, PaymentCountsDoneServicesHealthAndUpgrades)
{
    // The amounts fit one sum: 9 for a done service numbered 0 to 7, plus whole health up to 11,
    // plus 2 for an upgrade. Hard mode then adds a fifth and the fraction is cut. Three services
    // and 7.6 health give 27 + 7 = 34, and in hard mode 40.8 becomes 40. The largest row is 72 +
    // 11 + 4 = 87, or 104.4 cut to 104.
    const struct {
        std::initializer_list<int> wants;
        std::initializer_list<int> done;
        float health;
        bool upgrade11;
        bool upgrade22;
        bool hard;
        int paid;
        const char* what;
    } cases[] = {
        {{0, 1, 2, 3}, {0, 1, 2}, 7.6f, false, false, false, 34, "three services and 7 health"},
        {{0, 1, 2, 3}, {0, 1, 2}, 7.6f, false, false, true, 40, "34 in hard mode"},
        {{0, 1, 2, 3}, {0, 1, 2}, 7.6f, true, true, true, 45, "38 in hard mode"},
        {{0, 1, 2, 3}, {0, 1, 2}, 7.6f, true, false, false, 36, "upgrade 11 adds 2"},
        {{0, 1, 2, 3}, {0, 1, 2}, 7.6f, false, true, false, 36, "upgrade 22 adds 2"},
        {{}, {}, 10.0f, false, false, false, 10, "nothing wanted pays the health"},
        {{4}, {}, 10.0f, false, false, false, 10, "a want not done pays nothing"},
        {{7, 8, 9}, {7, 8, 9}, 0.0f, false, false, false, 9, "only services 0 to 7 count"},
        {{0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5, 6, 7}, 30.0f, true, true, false, 87, "the most"},
        {{0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5, 6, 7}, 30.0f, true, true, true, 104, "the most, hard"},
        {{}, {}, 10.5f, false, false, false, 10, "health is cut toward zero"},
        {{}, {}, 10.99f, false, false, false, 10, "just below 11"},
        {{}, {}, 11.0f, false, false, false, 11, "11"},
        {{}, {}, 14.0f, false, false, false, 11, "above 10 counts 11"},
    };
    for (const auto& c : cases) {
        // A fresh record for each row keeps the upgrades bought for one row from raising the
        // payment of the next.
        Record() = ProgressRecord();
        if (c.upgrade11) {
            SetUpgradeBought(11);
        }
        if (c.upgrade22) {
            SetUpgradeBought(22);
        }
        SetHardMode(c.hard);
        EXPECT_EQ(PetWith(c.wants, c.done, c.health, 30.0f)->GetPayment(), c.paid) << c.what;
    }

    Record() = ProgressRecord();
    // With nothing done and no upgrades the payment is the health alone, so a pet at 0 pays 0.
    for (int health = 0; health <= 10; ++health) {
        EXPECT_EQ(PetWith({}, {}, float(health), 15.0f)->GetPayment(), health) << "health " << health;
    }
    // A done pet keeps losing health while it waits; below 0 it adds nothing.
    for (float below : {-0.5f, -1.0f, -37.0f}) {
        const auto pet = std::make_shared<Cat>();
        pet->SetHealthAndMaximum(below);
        pet->AddWant(kServiceWash);
        pet->CompleteWant(kServiceWash);
        // The 9 is the wash alone. At -37 a plain sum would give -28, so negative health must not
        // be taken off the services.
        EXPECT_EQ(pet->GetPayment(), 9) << below;
    }
}

TEST_F(CatCollectionTest, ARunnerPaysNothingAndShowsNoCashText)
{
    // Both upgrades are on so that a bonus handed out without regard to the runner mark would show
    // as a payment above 0.
    SetUpgradeBought(11);
    SetUpgradeBought(22);
    SetHardMode(true);
    const std::shared_ptr<Cat> runner = Listed("Health 30 Runner end");
    EXPECT_EQ(runner->GetPayment(), 0);

    const auto owner = std::make_shared<RecordingOwner>();
    runner->SetOwner(owner);
    Sit(*runner, Seat("depository", TVec2(300.0f, 300.0f)), Cat::kStateCollected);
    // The order matters: the owner gets the place as target first and is sent to the pet second.
    // Paying nothing changes neither order.
    EXPECT_EQ(owner->orders, (std::vector<std::string>{"target depository", "gotoCat"}));
    EXPECT_FALSE(runner->IsCashTextShown());
    EXPECT_EQ(Metric(1), 1) << "a collected runner counts as a collected pet";
}

TEST_F(CatCollectionTest, ACollectedPetCallsItsOwnerOnlyWhenOwnerAndPlaceExist)
{
    AddStrings({{"_cashstr_", "$[1]"}});
    // The rows cover the four combinations of owner and place. Only both together lead to orders;
    // the turn, the pickup animation, the cash text and the count are expected in each row.
    const struct {
        bool owner;
        bool place;
        int type;
        const char* what;
    } cases[] = {
        {true, true, 0, "owner and place"},
        {false, true, 0, "a pet of the level's own list has no owner"},
        {true, false, 9, "no place"},
        {false, false, 13, "neither"},
    };
    // The record is not reset between rows, so the counts add up. Type 13 goes to metric 20 and
    // the other types here to metric 1, which leaves 3 and 1 after the last row.
    int collectedPets = 0;
    int collectedRabbits = 0;
    for (const auto& c : cases) {
        const std::shared_ptr<Cat> pet = PetWith({0, 1, 2, 3}, {0, 1, 2}, 7.6f, 30.0f);
        GiveEveryAnimationName(*pet);
        pet->SetPetType(c.type);
        // Made even when it is not attached, so that its empty order list can show that nobody was
        // called.
        const auto owner = std::make_shared<RecordingOwner>();
        if (c.owner) {
            pet->SetOwner(owner);
        }
        const std::shared_ptr<SpeedSeat> seat = Seat("depository", TVec2(300.0f, 300.0f));
        if (c.place) {
            ASSERT_TRUE(pet->PlaceOnStation(seat));
        }

        // The checks that follow run before any Update, so the state change itself must give the
        // orders, turn the pet and show the text.
        pet->SetState(Cat::kStateCollected);

        const std::vector<std::string> called = {"target depository", "gotoCat"};
        EXPECT_EQ(owner->orders, c.owner && c.place ? called : std::vector<std::string>()) << c.what;
        EXPECT_EQ(pet->GetState(), Cat::kStateCollected) << c.what;
        ExpectRotation(pet->GetRotation(), TVec3(kHalfTurn, kHalfTurn, 0.0f), c.what);
        EXPECT_STREQ(pet->GetCurrentAnimation().c_str(), "CustomerPickup") << c.what;
        EXPECT_TRUE(pet->IsCashTextShown()) << c.what;
        // Three done services give 27 and 7.6 health gives 7; the sum fills the [1] of the string
        // added above, with a plus sign in front.
        EXPECT_STREQ(pet->GetCashText()->GetText().c_str(), "+$34") << c.what;
        (c.type == 13 ? collectedRabbits : collectedPets) += 1;
        EXPECT_EQ(Metric(1), collectedPets) << c.what;
        EXPECT_EQ(Metric(20), collectedRabbits) << c.what;

        // Without owner the pet just waits where it is, updating as any other.
        for (int tick = 0; tick < 10; ++tick) {
            pet->Update(0.05f);
        }
        EXPECT_EQ(pet->GetState(), Cat::kStateCollected) << c.what;
        EXPECT_EQ(pet->IsMarkedForRemoval(), false) << c.what;
    }
}

TEST_F(CatCollectionTest, OnATrayOrTheDanceFloorAPetPlaysAnIdleOfTheGeneratorsChoice)
{
    const char* const idles[] = {"Walking", "Sit_Idle_01", "Sit_Idle_02", "Stretch", "OnBack"};
    const TVec3 sitting(kHalfTurn, -kHalfTurn / 2.0f, 0.0f);
    const TVec3 facingLeft(kHalfTurn, 0.0f, 0.0f);
    // Both generators start from the same seed, and a round takes one number from each. A state
    // change that drew twice, or not at all, would put them out of step and make later rounds fail
    // too.
    SeedRandom(11);
    TMersenneTwister reference;
    reference.Seed(11);
    for (int round = 0; round < 24; ++round) {
        const std::shared_ptr<Cat> pet = PetWith({1}, {1}, 30.0f, 30.0f);
        GiveEveryAnimationName(*pet);
        pet->QueueAnimation("Walking", -1.0f);
        pet->SetCarried(true);
        // The first move gives a starting point and the second swings the pet 30 units sideways,
        // which tilts it. The tilt has to be there before the state change, or the later check for
        // 0 would prove nothing.
        pet->OnMouseMove(TPoint(0, 0));
        pet->OnMouseMove(TPoint(30, 0));
        ASSERT_GT(pet->GetTiltAmount(), 0.0f);
        pet->SetCarried(false);
        // A known rotation, different from the sitting one, shows whether the idle turned the pet
        // or left it alone.
        pet->SetRotation(facingLeft);

        pet->SetState(round % 2 == 0 ? Cat::kStateOnConveyor : Cat::kStateOnDanceFloor);

        // The draw modulo 5 indexes the idles: a draw of 12 gives 2, Sit_Idle_02. Only the two
        // sitting idles, 1 and 2, turn the pet; the other three keep the rotation it had.
        const std::uint32_t idle = reference.NextUInt32() % 5u;
        const std::string what = "round " + std::to_string(round);
        EXPECT_STREQ(pet->GetCurrentAnimation().c_str(), idles[idle]) << what;
        EXPECT_EQ(pet->GetTiltAmount(), 0.0f) << what;
        ExpectRotation(pet->GetRotation(), idle == 1 || idle == 2 ? sitting : facingLeft, what);
    }

    // Type 13 and a wrapped pet not yet finished stand idle without a draw.
    const std::shared_ptr<Cat> rabbit = PetWith({1}, {1}, 30.0f, 30.0f);
    rabbit->SetPetType(13);
    // Want 6 is done and want 1 is still open, which makes this the wrapped but unfinished pet.
    const std::shared_ptr<Cat> wrapped = PetWith({1, 6}, {6}, 30.0f, 30.0f);
    for (const auto& pet : {rabbit, wrapped}) {
        GiveEveryAnimationName(*pet);
        for (int state : {Cat::kStateOnConveyor, Cat::kStateOnDanceFloor}) {
            pet->SetState(state);
            EXPECT_STREQ(pet->GetCurrentAnimation().c_str(), "Idle");
        }
    }
    // An ordinary pet makes the next draw. Had one of the four state changes above taken a number,
    // its idle would come from a later draw than the reference's.
    const std::shared_ptr<Cat> next = PetWith({}, {}, 30.0f, 30.0f);
    GiveEveryAnimationName(*next);
    next->SetState(Cat::kStateOnConveyor);
    EXPECT_STREQ(next->GetCurrentAnimation().c_str(), idles[reference.NextUInt32() % 5u]) << "still in step";
}

TEST_F(CatCollectionTest, AFlyingStateIsOnlyStored)
{
    const std::shared_ptr<Cat> pet = PetWith({1}, {}, 30.0f, 30.0f);
    GiveEveryAnimationName(*pet);
    // An animation other than the default is playing, so a change made by the new state would be
    // noticed.
    pet->QueueAnimation("Stretch", -1.0f);
    const TVec3 rotation = pet->GetRotation();
    // Seeded after the pet is set up, so that only the state change stands between the seed and
    // the draw compared at the end.
    SeedRandom(5);
    TMersenneTwister reference;
    reference.Seed(5);

    pet->SetState(Cat::kStateFlyingToWall);

    EXPECT_EQ(pet->GetState(), Cat::kStateFlyingToWall);
    EXPECT_STREQ(pet->GetCurrentAnimation().c_str(), "Stretch");
    ExpectRotation(pet->GetRotation(), rotation, "unchanged");
    EXPECT_FALSE(pet->IsCashTextShown());
    EXPECT_EQ(data->GetRandom().NextUInt32(), reference.NextUInt32()) << "no draw";
}

TEST_F(CatCollectionTest, TheCashTextRisesOnceOverThreeSeconds)
{
    const std::shared_ptr<Cat> pet = PetWith({1}, {1}, 30.0f, 30.0f);
    const std::shared_ptr<Cat> waiting = PetWith({1}, {}, 30.0f, 30.0f);
    const auto untouched = FloorTest::XY(waiting->GetCashText()->GetAnchor());
    Sit(*pet, Seat("depository", TVec2(300.0f, 300.0f)), Cat::kStateCollected);
    // The text climbs 50 units in 3 seconds at an even pace. After 1.5 s it is at 400 - 25 = 375,
    // after 2.25 s at 362.5, read as 362, and after 3 s at 350. The last step overshoots by 5 s
    // and must not carry it further.
    const struct {
        float dt;
        int y;
    } steps[] = {{0.0f, 400}, {1.5f, 375}, {0.75f, 362}, {0.75f, 350}, {5.0f, 350}};
    for (const auto& step : steps) {
        pet->Update(step.dt);
        // This pet gets the same frame times but was never collected, so time alone must not move
        // its text.
        waiting->Update(step.dt);
        EXPECT_EQ(FloorTest::XY(pet->GetCashText()->GetAnchor()), std::make_pair(520, step.y)) << step.dt;
        EXPECT_EQ(pet->GetCashText()->GetHorizontalAlignment(), 1);
        EXPECT_EQ(pet->GetCashText()->GetVerticalAlignment(), 1);
        EXPECT_EQ(FloorTest::XY(waiting->GetCashText()->GetAnchor()), untouched) << "not shown, not moved";
    }
    EXPECT_EQ(pet->GetCashTextTime(), 0.0f);

    // Shown again later, it stays where the one slide left it.
    pet->GetCashText()->SetPlacement(1, 2, 0, 0);
    pet->Update(0.5f);
    EXPECT_EQ(FloorTest::XY(pet->GetCashText()->GetAnchor()), std::make_pair(1, 2));
}

} // namespace
