// The customer: its looks, its orders, the drop-off of its pet and the collection with the
// payment.
#include "CustomerFixture.h"

#include "core/graphics/TDrawSpec.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/tests/PixelTexture.h"
#include "game/framework/world/Draw3DManager.h"
#include "game/framework/world/GSTileWalker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Velt;
using namespace ShopTest;

namespace {

// The sound helpers repeat the rule the tests expect of the customer, so a test can work out the
// file name from the logged random number instead of fixing a seed for it. The update helpers
// bundle runs of updates that several tests need; each checks its end state itself.
class CustomerTest : public CustomerFixture {
protected:
    // The pick-up sound a number chooses.
    static std::string PickUpSound(std::uint32_t draw)
    {
        // The remainder picks one of three files and the 1 shifts it to their numbering: a draw of
        // 7 gives 7 % 3 + 1 = 2, so "customer_pickup_2.ogg".
        return "audio/sfx/customer_pickup_" + std::to_string(draw % 3 + 1) + ".ogg";
    }
    static std::string DropOffSound(std::uint32_t draw)
    {
        return "audio/sfx/customer_dropoff_" + std::to_string(draw % 3 + 1) + ".ogg";
    }

    // Updates the collecting customer until it has taken its pet, at most ten times.
    static void UpdateUntilCollected(Customer& customer)
    {
        // The limit of ten updates, five seconds in all, lets a customer that gets stuck fail the
        // check below instead of looping forever.
        for (int i = 0; i < 10 && !customer.IsMarkedForRemoval(); ++i) {
            customer.Update(0.5f);
        }
        EXPECT_TRUE(customer.IsMarkedForRemoval());
    }

    // Lets the wait after the drop-off run out and the customer go out of sight.
    static void LetGoOutOfSight(Customer& customer)
    {
        // Two updates are needed. This one only counts the wait of 0.5 down to 0 and leaves the
        // customer shown; the next finds the wait over and hides it.
        customer.Update(0.5f);
        customer.Update(0.02f);
        EXPECT_FALSE(customer.IsActive());
    }
};

TEST_F(CustomerTest, ANewCustomerIsAHiddenIdleFigureThatTheMouseNeverTakes)
{
    const auto customer = std::make_shared<Customer>();
    EXPECT_STREQ(customer->GetClassName(), "Customer");
    for (TClassId kind : {&Customer::ClassId, &GSTileWalker::ClassId, &GSTileActor::ClassId, &GSActor::ClassId,
             &MouseObject::ClassId}) {
        EXPECT_TRUE(customer->IsKindOf(kind));
        EXPECT_TRUE(customer->IsA(kind));
    }
    EXPECT_FALSE(customer->IsKindOf(&Station::ClassId));
    EXPECT_EQ(customer->GetState(), Customer::kStateIdle);
    EXPECT_EQ(customer->GetType(), Customer::kNoPictureType);
    EXPECT_EQ(customer->GetCounterPosition(), -1);
    EXPECT_EQ(customer->GetGroup(), 1);
    EXPECT_FALSE(customer->IsActive());
    EXPECT_FALSE(customer->IsMouseEnabled());
    EXPECT_FALSE(customer->CapturesMouse());
    EXPECT_FALSE(customer->IsReactionDone());
    EXPECT_EQ(customer->GetPet(), nullptr);

    // Wherever it stands, it is drawn at one depth; it writes nothing into a level.
    customer->SetTile(Grid(), 3, 6);
    EXPECT_EQ(customer->GetDepth(), 750.0f);
    WordList saved;
    customer->Save(saved);
    EXPECT_TRUE(saved.empty());

    // An idle customer with no orders does nothing.
    customer->Update(0.02f);
    EXPECT_EQ(customer->GetState(), Customer::kStateIdle);
    EXPECT_FALSE(customer->IsActive());
}

TEST_F(CustomerTest, OnlyAShownCustomerIsDrawnAndItsPictureAloneDecidesAHit)
{
    // The sprite offset, the draw scale and the caller's transform all differ from their neutral
    // values, so that each one leaves its mark on the position checked below.
    const auto customer = std::make_shared<Customer>();
    const auto picture = std::make_shared<PixelTexture>(20, 40, "customer.png");
    customer->GetSprite()->SetTexture(picture);
    customer->SetSpriteOffset(TVec2(100.0f, 200.0f));
    customer->SetDrawScale(TVec2(2.0f, 3.0f));
    TDrawSpec spec = IdentitySpec();
    spec.transform.m[2].x = 10.0f;
    spec.transform.m[2].y = 5.0f;

    DrawnIn2d([&] { customer->Draw(spec); });
    EXPECT_TRUE(picture->draws.empty()) << "hidden";
    customer->SetActive(true);
    // The customer is shown by now, so an empty list here can only come from drawing outside the
    // block that DrawnIn2d opens.
    customer->Draw(spec);
    EXPECT_TRUE(picture->draws.empty()) << "outside a draw block";
    // Hovered or not, the picture alone, moved by the scaled translation.
    customer->SetHovered(true);
    DrawnIn2d([&] { customer->Draw(spec); });
    // Exactly one draw in the whole test so far: the two earlier attempts added nothing, and being
    // hovered adds no second picture.
    ASSERT_EQ(picture->draws.size(), 1u);
    // The scale acts on the caller's translation but not on the sprite offset: x is 100 + 10 * 2 =
    // 120 and y is 200 + 5 * 3 = 215.
    EXPECT_EQ(picture->draws[0].transform.m[2].x, 100.0f + 10.0f * 2.0f);
    EXPECT_EQ(picture->draws[0].transform.m[2].y, 200.0f + 5.0f * 3.0f);

    // The caller's threshold decides, not one of the customer's own; the pixels are clear.
    customer->SetHitThreshold(1);
    // The customer's own threshold of 1 would refuse these clear pixels, so the hit with -1 shows
    // that the passed value is used. The last point, at x = 300, lies outside the picture even at
    // double its width of 20, so -1 does not help there.
    EXPECT_TRUE(customer->HitTest(TPoint(100, 200), IdentitySpec(), -1, -1));
    EXPECT_FALSE(customer->HitTest(TPoint(100, 200), IdentitySpec(), 1, -1));
    EXPECT_FALSE(customer->HitTest(TPoint(300, 200), IdentitySpec(), -1, -1));
}

TEST_F(CustomerTest, TypeAndPoseNameThePicture)
{
    // Folder numbers start at 1, so type 0 uses customer_1 and type 8 customer_9, while type 9 has
    // a folder with a name of its own. A pose number without a picture, here 3 and -1, leaves the
    // "[1]" in the path unreplaced.
    const struct {
        int type;
        int pose;
        const char* picture;
    } cases[] = {
        {0, Customer::kPoseBack, "customers/customer_1/back.png"},
        {3, Customer::kPoseSide, "customers/customer_4/side_l.png"},
        {8, Customer::kPoseHappy, "customers/customer_9/happy.png"},
        {9, Customer::kPoseSide, "customers/dog_catcher/side_l.png"},
        {5, 3, "customers/customer_6/[1]"},
        {5, -1, "customers/customer_6/[1]"},
    };
    for (const auto& c : cases) {
        const auto customer = std::make_shared<Customer>();
        customer->SetType(c.type);
        EXPECT_EQ(customer->GetType(), c.type);
        customer->SetPose(c.pose);
        EXPECT_EQ(SpriteTextureName(*customer), c.picture) << c.type << " " << c.pose;
    }

    // A number without a folder is stored and keeps the folder; the back view shows.
    const auto customer = std::make_shared<Customer>();
    // The customer starts in the happy pose so that the change to the back view can be seen: a
    // type without a folder must reset the pose even though the folder stays customer_4.
    customer->SetType(3);
    customer->SetPose(Customer::kPoseHappy);
    for (int type : {10, -1, 12}) {
        customer->SetType(type);
        EXPECT_EQ(customer->GetType(), type);
        EXPECT_STREQ(customer->GetPictureFolder().c_str(), "customers/customer_4/[1]");
        EXPECT_EQ(SpriteTextureName(*customer), "customers/customer_4/back.png");
    }
}

// The drop-off moves on by at most one step per update: reserve, show, wait, seat the pet, hide.
// The checks between the updates fix that order, so joining two steps into one update breaks this
// test.
TEST_F(CustomerTest, TheDropOffReservesAPositionShowsTheCustomerAndSeatsThePet)
{
    const std::shared_ptr<Customer> customer = Arrive(kBringsAPet);
    const std::shared_ptr<Cat> pet = customer->GetPet();
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(customer->GetTarget(), dropOff);
    EXPECT_EQ(customer->GetState(), Customer::kStateBringing);
    EXPECT_EQ(pet->GetState(), Cat::kStateWithOwner);
    EXPECT_EQ(pet->GetPlace(), customer);

    // First the position, out of sight.
    customer->Update(0.02f);
    EXPECT_EQ(customer->GetCounterPosition(), 0);
    EXPECT_TRUE(dropOff->GetPosition(0).reserved);
    EXPECT_FALSE(dropOff->GetPosition(1).reserved);
    EXPECT_FALSE(customer->IsActive());

    // Then on the tile to the right of the counter, shown for half a second.
    customer->Update(0.02f);
    EXPECT_TRUE(IsOn(*customer, TileRef(Grid(), 2, 1)));
    EXPECT_TRUE(customer->IsActive());
    EXPECT_EQ(customer->GetWaitTimer(), 0.5f);
    // An update that finds the wait running only counts it down, below 0 too.
    customer->Update(0.4f);
    // The two updates take 0.5 down to 0.1 and then to -0.15. The update that crosses 0 does not
    // seat the pet as well; the next one does, which is why the pet is still with its owner here.
    customer->Update(0.25f);
    EXPECT_NEAR(customer->GetWaitTimer(), -0.15f, 1e-6f);
    EXPECT_EQ(pet->GetState(), Cat::kStateWithOwner);
    // Reading the sounds empties the log, so the count of one further down covers the seating
    // alone.
    SoundsTried();

    // Then the pet sits at the position's point on the counter, which holds its index.
    customer->Update(0.02f);
    EXPECT_EQ(pet->GetPlace(), dropOff);
    EXPECT_EQ(pet->GetState(), Cat::kStateOnCounter);
    EXPECT_EQ(pet->GetCounterSlot(), 0);
    EXPECT_EQ(pet->GetPosition(), TVec3(10.0f, 20.0f, 0.0f));
    EXPECT_STREQ(pet->GetCurrentAnimation().c_str(), "Sit_Idle_01");
    EXPECT_EQ(SoundsTried().size(), 1u);
    EXPECT_EQ(customer->GetState(), Customer::kStateAway);
    // The update that seats the pet also starts a new wait, which keeps the owner in view for
    // another half second before it goes.
    EXPECT_EQ(customer->GetWaitTimer(), 0.5f);

    // Seen for the wait, then hidden on every update, even after something showed it.
    customer->Update(0.5f);
    EXPECT_TRUE(customer->IsActive());
    customer->Update(0.02f);
    EXPECT_FALSE(customer->IsActive());
    // Hiding is repeated on each update and not done once at the end of the wait. A customer shown
    // from elsewhere while it is away is therefore visible only until its next update.
    customer->SetActive(true);
    customer->Update(0.02f);
    EXPECT_FALSE(customer->IsActive());
}

TEST_F(CustomerTest, AnOwnerWaitingAtTheCounterIsDrawnOverItAndThePetsOnIt)
{
    // The first customer's pet is already sitting on the counter when the second customer comes
    // with its own. That gives one pet on the counter and one in its owner's arms at the same
    // time.
    const std::shared_ptr<Cat> seated = AwayAfterDropOff()->GetPet();
    const std::shared_ptr<Customer> customer = Arrive(kBringsAPet);
    // One update reserves the position and the next shows the customer. A few more would hand the
    // pet over, and it would no longer be in the owner's arms.
    customer->Update(0.02f);
    customer->Update(0.02f);
    ASSERT_TRUE(customer->IsActive()) << "waiting at the counter";
    const std::shared_ptr<Cat> carried = customer->GetPet();
    const auto actor = [](const auto& object) { return Draw3DEntry::Of(std::static_pointer_cast<GSActor>(object)); };

    // Listed front to back, drawn back to front: the counter, the pet on it, the owner in
    // front of both, then the pet in its arms.
    Draw3DManager drawList;
    // Neither this order nor its plain reverse is the expected one: reversed, the owner would come
    // before the seated pet. Only a sort by the real depths passes.
    drawList.Add(Draw3DEntry::Of(carried));
    drawList.Add(Draw3DEntry::Of(seated));
    drawList.Add(actor(customer));
    drawList.Add(actor(dropOff));
    drawList.SortEntries(0.0f);
    const std::vector<Draw3DEntry> expected
        = {actor(dropOff), Draw3DEntry::Of(seated), actor(customer), Draw3DEntry::Of(carried)};
    EXPECT_TRUE(drawList.GetEntries() == expected);
}

TEST_F(CustomerTest, ADropOffWaitsForAFreePositionOfALiveCounter)
{
    // With both positions taken, three long updates show that the customer does not give up or
    // appear with time. It tries again on each update, so the position freed below is taken by the
    // very next one.
    dropOff->SetPositionReserved(0, true);
    dropOff->SetPositionReserved(1, true);
    const std::shared_ptr<Customer> customer = Arrive(kBringsAPet);
    for (int i = 0; i < 3; ++i) {
        customer->Update(0.5f);
        EXPECT_EQ(customer->GetCounterPosition(), -1);
        EXPECT_FALSE(customer->IsActive());
    }
    dropOff->SetPositionReserved(1, false);
    customer->Update(0.02f);
    EXPECT_EQ(customer->GetCounterPosition(), 1);
    EXPECT_TRUE(dropOff->GetPosition(1).reserved);

    // Sent to something that is no counter, to nothing, or to a counter that has gone: it
    // waits where it is.
    const auto plain = std::make_shared<NamedStation>();
    plain->SetName("plain");
    mode->AddObject("plain", plain);
    // Each call brings a new customer, changes its target by the order and then runs the given
    // step before the first update. That step allows a target to vanish after the customer has
    // accepted it.
    const auto expectWaiting = [this](const char* order, const std::function<void()>& meanwhile) {
        const std::shared_ptr<Customer> waiting = Arrive(kBringsAPet);
        waiting->HandleMessage(order);
        meanwhile();
        for (int i = 0; i < 3; ++i) {
            waiting->Update(0.5f);
        }
        EXPECT_EQ(waiting->GetCounterPosition(), -1) << order;
        EXPECT_FALSE(waiting->IsActive()) << order;
        EXPECT_EQ(waiting->GetPet()->GetState(), Cat::kStateWithOwner) << order;
    };
    expectWaiting("target plain", [] {});
    expectWaiting("target nobody", [] {});
    // The name is checked first because the order below finds the counter by it. With another name
    // the customer would have no target from the start, and the case of a vanished counter would
    // go untested.
    ASSERT_STREQ(PlaceCounter("dropoff", 3, 7)->GetName().c_str(), "counter_2");
    expectWaiting("target counter_2", [this] {
        // The counter is released both by the mode and by the fixture's list. That it has then
        // expired also shows that the waiting customer does not own its target; an owning pointer
        // there would keep a removed counter alive.
        const std::weak_ptr<Counter> gone = counters.back();
        mode->RemoveObject(counters.back());
        counters.pop_back();
        EXPECT_TRUE(gone.expired());
    });
}

TEST_F(CustomerTest, ACustomerWhosePetIsGoneAtTheCounterFreesItsPositionAndLeaves)
{
    const std::shared_ptr<Customer> customer = Arrive(kBringsAPet);
    customer->Update(0.02f);
    ASSERT_TRUE(dropOff->GetPosition(0).reserved);
    // The pet disappears after the position was reserved and before it could be seated. If the
    // customer left without freeing the position, no pet would ever fill it and the counter would
    // have one place less.
    mode->GetCats().Clear();
    SoundsTried();
    // Three updates cover the usual steps, which are showing the customer, running the wait down
    // to 0 and the hand-over that finds no pet. The fourth is spare.
    for (int i = 0; i < 4 && !customer->IsMarkedForRemoval(); ++i) {
        customer->Update(0.5f);
    }
    EXPECT_TRUE(customer->IsMarkedForRemoval());
    EXPECT_FALSE(dropOff->GetPosition(0).reserved);
    EXPECT_TRUE(SoundsTried().empty());
}

TEST_F(CustomerTest, GoingForThePetDrawsTheReactionOneTimeInFiveForAHealthyPet)
{
    // The health of 5 is the limit and still counts as healthy, so a number is drawn; at 4.9 the
    // reaction is certain and none is needed. Type 9 draws nothing even for a healthy pet.
    const struct {
        int type;
        float health;
        bool draws;
        const char* picture;
    } cases[] = {
        {2, 10.0f, true, "customers/customer_3/side_l.png"},
        {2, 5.0f, true, "customers/customer_3/side_l.png"},
        {2, 4.9f, false, "customers/customer_3/side_l.png"},
        {9, 10.0f, false, "customers/dog_catcher/side_l.png"},
    };
    for (const auto& c : cases) {
        const std::shared_ptr<Customer> customer
            = Arrive("Type " + std::to_string(c.type) + " Cat Health 10 end end");
        customer->GetPet()->SetHealth(c.health);
        DrawsSince();
        customer->HandleMessage("gotoCat");
        const std::vector<std::uint32_t> draws = DrawsSince();
        EXPECT_EQ(customer->GetState(), Customer::kStateCollecting);
        EXPECT_EQ(SpriteTextureName(*customer), c.picture);
        if (c.draws) {
            ASSERT_EQ(draws.size(), 1u) << c.type << " " << c.health;
            // The flag is true when no reaction is left to show. A draw of 10 is divisible by 5
            // and leaves it false, so the reaction will come; a draw of 11 sets it and skips the
            // reaction.
            EXPECT_EQ(customer->IsReactionDone(), draws[0] % 5 != 0) << c.type << " " << c.health;
        } else {
            EXPECT_TRUE(draws.empty()) << c.type << " " << c.health;
            EXPECT_FALSE(customer->IsReactionDone()) << c.type << " " << c.health;
        }
    }

    // Each order draws anew, and both answers come up.
    const std::shared_ptr<Customer> customer = Arrive(kBringsAPet);
    // The same customer gets the order again and again, so the flag must be set afresh each time
    // and not keep an earlier answer. With one chance in five, about 8 of the 40 orders should
    // bring the reaction; the limits are wide around that.
    int shown = 0;
    for (int i = 0; i < 40; ++i) {
        DrawsSince();
        customer->HandleMessage("gotoCat");
        const std::vector<std::uint32_t> draws = DrawsSince();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(customer->IsReactionDone(), draws[0] % 5 != 0);
        shown += customer->IsReactionDone() ? 0 : 1;
    }
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 20);

    // Without a pet there is nothing to be happy about.
    const std::shared_ptr<Customer> alone = Arrive("Type 2 end");
    DrawsSince();
    alone->HandleMessage("gotoCat");
    EXPECT_TRUE(DrawsSince().empty());
    EXPECT_TRUE(alone->IsReactionDone());
}

TEST_F(CustomerTest, TheCollectionShowsTheReactionThenTakesThePetAndPays)
{
    const std::shared_ptr<Customer> customer = AwayAfterDropOff();
    const std::shared_ptr<Cat> pet = customer->GetPet();
    // The customer must be hidden first, or the check that it is shown at the pick-up counter
    // would pass without the collection having done anything.
    LetGoOutOfSight(*customer);
    // Below half its health the pet always gets the reaction.
    pet->SetHealth(4.0f);
    StartTutorial();
    TutorialPlayer::Waits waits;
    waits.catPickedUp = true;
    mode->GetTutorial().SetWaits(waits);
    Record().LevelCash = 5;

    const int position = DropOnPickUpCounter(*customer);
    EXPECT_EQ(customer->GetTarget(), pickUp);
    EXPECT_EQ(customer->GetState(), Customer::kStateCollecting);
    EXPECT_EQ(SpriteTextureName(*customer), "customers/customer_3/side_l.png");
    EXPECT_FALSE(customer->IsReactionDone());

    customer->Update(0.02f);
    EXPECT_TRUE(customer->IsActive());
    EXPECT_TRUE(IsOn(*customer, TileRef(Grid(), 2, 5)));
    EXPECT_EQ(customer->GetWaitTimer(), 0.5f);
    customer->Update(0.5f);

    customer->Update(0.02f);
    EXPECT_EQ(SpriteTextureName(*customer), "customers/customer_3/happy.png");
    EXPECT_EQ(customer->GetWaitTimer(), 1.5f);
    // The flag is set when the reaction starts, not when it ends. After the wait of 1.5 the next
    // step therefore takes the pet; with the flag still false the reaction would start over.
    EXPECT_TRUE(customer->IsReactionDone());
    EXPECT_EQ(pet->GetState(), Cat::kStateWithOwner);
    // An update of no length lets the pet work out its place from its owner without moving time
    // on.
    pet->Update(0.0f);
    EXPECT_EQ(pet->GetDrawPositionXY(), customer->GetSpritePosition() + TVec2(0.0f, 20.0f))
        << "held in front of its owner, not beside it where it sat on the counter";
    EXPECT_FALSE(customer->IsMarkedForRemoval());
    // The tutorial must still be waiting here, so that the end of its wait further down can be put
    // down to the collection and not to the reaction.
    ASSERT_TRUE(mode->GetTutorial().IsWaiting());
    customer->Update(1.5f);

    // The payment is read before the update that takes the pet, so the expected sum does not
    // depend on what the collection changes in the pet.
    const int payment = pet->GetPayment();
    customer->Update(0.02f);
    EXPECT_TRUE(customer->IsMarkedForRemoval());
    EXPECT_EQ(pet->GetPlace(), customer);
    EXPECT_FALSE(pickUp->GetPosition(position).reserved);
    EXPECT_EQ(Record().LevelCash, 5 + payment);
    EXPECT_TRUE(mode->GetCats().GetPets().empty());
    // The test still holds the pet, so an expired result means that the name no longer leads to
    // it, not that the pet was destroyed.
    EXPECT_TRUE(mode->GetObjects().Get3D("cat_0").expired());
    EXPECT_FALSE(mode->GetTutorial().IsWaiting()) << "the tutorial's wait for a collected pet ends";

    // The list lets the customer go at the end of its update.
    const TString name = customer->GetName();
    EXPECT_EQ(mode->FindActor(name), customer);
    mode->GetCustomers().Update(0.02f);
    EXPECT_TRUE(mode->GetCustomers().GetCustomers().empty());
    EXPECT_EQ(mode->FindActor(name), nullptr);
}

TEST_F(CustomerTest, TheCashPaidNeverLeavesTheLevelBelowZeroAndTheDogCatcherNeverReacts)
{
    // No tutorial runs: its wait stays as it is.
    TutorialPlayer::Waits waits;
    waits.catPickedUp = true;
    mode->GetTutorial().SetWaits(waits);
    // The first value gives a plain sum. The second starts so low that a small payment cannot make
    // up for it: with a payment of 30 the sum would be -70, and 0 is stored.
    for (int before : {5, -100}) {
        Record().LevelCash = before;
        const std::shared_ptr<Customer> customer = AwayAfterDropOff("Type 9 Cat Health 10 end end");
        const std::shared_ptr<Cat> pet = customer->GetPet();
        DropOnPickUpCounter(*customer);
        const int payment = pet->GetPayment();
        UpdateUntilCollected(*customer);
        EXPECT_EQ(SpriteTextureName(*customer), "customers/dog_catcher/side_l.png");
        EXPECT_EQ(Record().LevelCash, std::max(0, before + payment)) << before;
    }
    // The tutorial starts only after both collections. That it still waits shows that they left
    // its wait alone while it was not running.
    StartTutorial();
    EXPECT_TRUE(mode->GetTutorial().IsWaiting());
}

TEST_F(CustomerTest, TheCollectionFreesThePickUpPositionThatThePetHolds)
{
    const std::shared_ptr<Customer> first = AwayAfterDropOff("Type 9 Cat Health 10 end end");
    const std::shared_ptr<Customer> second = AwayAfterDropOff("Type 9 Cat Health 10 end end");
    EXPECT_EQ(first->GetPet()->GetCounterSlot(), 0);
    EXPECT_EQ(second->GetPet()->GetCounterSlot(), 1);
    // The second pet is finished first: the pets change places on the pick-up counter.
    EXPECT_EQ(DropOnPickUpCounter(*second), 0);
    EXPECT_EQ(DropOnPickUpCounter(*first), 1);

    UpdateUntilCollected(*first);
    EXPECT_FALSE(pickUp->GetPosition(1).reserved) << "the collected pet's position";
    EXPECT_TRUE(pickUp->GetPosition(0).reserved) << "the other pet still sits there";
    UpdateUntilCollected(*second);
    EXPECT_FALSE(pickUp->GetPosition(0).reserved);
}

TEST_F(CustomerTest, ACollectedPetSometimesMakesTheSoundOfItsKind)
{
    // The pairs 0 and 7, 8 and 12, and 13 and 15 each share a sound, and the next number up moves
    // to another one, so a shifted limit shows up. Type 17 goes back to the puppy's sound. The
    // last row repeats type 16 with a draw that misses, which leaves only the customer's own
    // sound.
    const struct {
        int type;
        bool hits;
        const char* sound;
    } cases[] = {
        {0, true, "audio/sfx/kitten_happy.ogg"},
        {7, true, "audio/sfx/kitten_happy.ogg"},
        {8, true, "audio/sfx/puppy_happy.ogg"},
        {12, true, "audio/sfx/puppy_happy.ogg"},
        {13, true, "audio/sfx/rabbit_bounce.ogg"},
        {15, true, "audio/sfx/rabbit_bounce.ogg"},
        {16, true, "audio/sfx/skunk_happy.ogg"},
        {17, true, "audio/sfx/puppy_happy.ogg"},
        {16, false, nullptr},
    };
    for (const auto& c : cases) {
        // Type 9 skips the reaction, so neither its draw nor its wait of 1.5 comes between the
        // arrival and the taking of the pet.
        const std::shared_ptr<Customer> customer = AwayAfterDropOff("Type 9 Cat Health 10 end end");
        customer->GetPet()->SetPetType(c.type);
        LetGoOutOfSight(*customer);
        DropOnPickUpCounter(*customer);
        customer->Update(0.02f);
        customer->Update(0.5f);
        // The seed is set right before the update that takes the pet, because the one-in-four draw
        // must be the first number after it. Set earlier, the steps before could use that number
        // up.
        StartDrawLog(SeedWhoseFirstDrawHitsOneInFour(c.hits));
        SoundsTried();
        customer->Update(0.02f);
        ASSERT_TRUE(customer->IsMarkedForRemoval());
        const std::vector<std::string> sounds = SoundsTried();
        const std::vector<std::uint32_t> draws = DrawsSince();
        ASSERT_FALSE(draws.empty());
        std::vector<std::string> expected;
        if (c.sound != nullptr) {
            expected.push_back(c.sound);
        }
        // The customer's sound comes after the pet's and is chosen by the last number drawn, so it
        // is worked out from the end of the log whether or not the pet made a sound.
        expected.push_back(PickUpSound(draws.back()));
        EXPECT_EQ(sounds, expected) << c.type;
    }
}

TEST_F(CustomerTest, EachHandOverAndCollectionPlaysTheSoundItsDrawChooses)
{
    std::set<std::string> heard;
    // Six is the three drop-off sounds plus the three pick-up sounds. The loop ends as soon as all
    // have been heard, and 40 seeds is the limit for finding them.
    for (unsigned seed = 1; seed <= 40 && heard.size() < 6; ++seed) {
        StartDrawLog(seed);
        const std::shared_ptr<Customer> customer = AwayAfterDropOff("Type 9 Cat Health 10 end end");
        std::vector<std::uint32_t> draws = DrawsSince();
        std::vector<std::string> sounds = SoundsTried();
        ASSERT_FALSE(draws.empty());
        EXPECT_EQ(sounds, std::vector<std::string>{DropOffSound(draws.back())}) << seed;
        heard.insert(sounds.back());

        DropOnPickUpCounter(*customer);
        UpdateUntilCollected(*customer);
        draws = DrawsSince();
        sounds = SoundsTried();
        ASSERT_FALSE(draws.empty());
        ASSERT_FALSE(sounds.empty());
        // Only the last sound is compared, since the pet's own sound may come before it. The
        // drop-off above has exactly one sound and is compared as a whole.
        EXPECT_EQ(sounds.back(), PickUpSound(draws.back())) << seed;
        heard.insert(sounds.back());
    }
    EXPECT_EQ(heard.size(), 6u);
}

TEST_F(CustomerTest, ACustomerCollectingWhereItLeftThePetStaysOutOfSight)
{
    const std::shared_ptr<Customer> customer = AwayAfterDropOff();
    LetGoOutOfSight(*customer);
    // Such a low health makes the reaction certain, so the customer goes through that step too and
    // must stay hidden during it.
    customer->GetPet()->SetHealth(1.0f);
    // The target is the drop-off counter again, where the pet still sits in position 0. The
    // collection has to free that position there, just as it would on the pick-up counter.
    customer->HandleMessage("target counter");
    customer->HandleMessage("gotoCat");
    for (int i = 0; i < 10 && !customer->IsMarkedForRemoval(); ++i) {
        customer->Update(0.5f);
        EXPECT_FALSE(customer->IsActive());
    }
    EXPECT_TRUE(customer->IsMarkedForRemoval());
    EXPECT_TRUE(customer->IsReactionDone());
    EXPECT_FALSE(dropOff->GetPosition(0).reserved);
}

TEST_F(CustomerTest, ACustomerWhosePetIsGoneWaitsAtThePickUpCounter)
{
    const std::shared_ptr<Customer> customer = AwayAfterDropOff();
    LetGoOutOfSight(*customer);
    Record().LevelCash = 7;
    // Without a pet the order marks the reaction as done at once. Unlike at the drop-off, the
    // customer then does not leave: it stays shown at the counter, and no cash is paid.
    mode->GetCats().Clear();
    customer->HandleMessage("target depository");
    customer->HandleMessage("gotoCat");
    EXPECT_TRUE(customer->IsReactionDone());
    // Six updates make three seconds, well past the half second after which a customer with a pet
    // would have collected it.
    for (int i = 0; i < 6; ++i) {
        customer->Update(0.5f);
    }
    EXPECT_TRUE(IsOn(*customer, TileRef(Grid(), 2, 5)));
    EXPECT_TRUE(customer->IsActive());
    EXPECT_EQ(customer->GetState(), Customer::kStateCollecting);
    EXPECT_FALSE(customer->IsMarkedForRemoval());
    EXPECT_EQ(Record().LevelCash, 7);
}

TEST_F(CustomerTest, PutAsideMessagesAreCarriedOutOnePerUpdateOnlyWhileIdle)
{
    const std::shared_ptr<Customer> customer = Arrive("Type 1 end");
    // The word "buffer" is cut off and the rest is queued without being carried out, so there is
    // still no target after the three messages.
    for (const char* message : {"buffer target counter", "buffer gotoCounter", "buffer delete"}) {
        customer->HandleMessage(message);
    }
    EXPECT_EQ(customer->GetMessageQueue(), (std::deque<TString>{"target counter", "gotoCounter", "delete"}));
    EXPECT_EQ(customer->GetTarget(), nullptr);

    customer->Update(0.02f);
    EXPECT_EQ(customer->GetTarget(), dropOff);
    EXPECT_EQ(customer->GetState(), Customer::kStateIdle);
    // The order to bring the pet starts the drop-off in the update that takes it.
    customer->Update(0.02f);
    EXPECT_EQ(customer->GetState(), Customer::kStateBringing);
    EXPECT_EQ(customer->GetCounterPosition(), 0);
    // No longer idle: what is still put aside stays there.
    customer->Update(0.02f);
    customer->Update(0.5f);
    EXPECT_EQ(customer->GetMessageQueue(), std::deque<TString>{"delete"});
    EXPECT_FALSE(customer->IsMarkedForRemoval());
}

TEST_F(CustomerTest, TargetNamesAnActorAndOtherOrdersAreIgnored)
{
    const auto plain = std::make_shared<NamedStation>();
    plain->SetName("plain");
    mode->AddObject("plain", plain);
    const std::shared_ptr<GSActor> none;
    // A name that is not found clears the target, while a missing or blank name leaves it as it
    // was. Only the first word after "target" counts, and capitals matter, so "Target" and
    // "gotocat" do nothing.
    const struct {
        const char* message;
        std::shared_ptr<GSActor> target;
    } cases[] = {
        {"target plain", plain},
        {"target", dropOff},
        {"target   ", dropOff},
        {"target nobody", none},
        {"target depository and more", pickUp},
        {"Target plain", dropOff},
        {"", dropOff},
        {"gotocat", dropOff},
    };
    for (const auto& c : cases) {
        const std::shared_ptr<Customer> customer = Arrive("Type 1 end");
        // The target is set beforehand so that the table can tell an order that was ignored, which
        // leaves the counter, from one that cleared the target.
        customer->HandleMessage("target counter");
        customer->HandleMessage(c.message);
        EXPECT_EQ(customer->GetTarget(), c.target) << c.message;
        EXPECT_EQ(customer->GetState(), Customer::kStateIdle) << c.message;
        EXPECT_FALSE(customer->IsMarkedForRemoval()) << c.message;
    }

    // "delete" in any state.
    const std::shared_ptr<Customer> away = AwayAfterDropOff();
    away->HandleMessage("delete");
    EXPECT_TRUE(away->IsMarkedForRemoval());
}

} // namespace
