// The pet actor: construction, wants, health, station reactions and its two messages.
#include "PetFixture.h"

#include "core/foundation/TMersenneTwister.h"
#include "game/framework/audio/SFXManager.h"

#include <gtest/gtest.h>

#include <string>

using namespace Velt;
using namespace ShopTest;

namespace {

// Drives single pets through direct calls, with no frame update in between, and reads their state
// back. Wants feed three answers that can differ: the next want, whether everything is done, and
// the want shown in the bubble, which here changes on the Reset_Look message. Health passes
// through setters that clamp it, and station reactions and catnip change it from outside. The
// catnip test also needs the game's sound manager and a seeded random generator, because purrs are
// counted from log lines and checked against a second generator.
class CatTest : public PetFixture {
protected:
    // The pet's sound attempts so far: the test serves no sound files, so each attempt
    // leaves one "not found" line.
    int HappyKittenSounds()
    {
        int count = 0;
        for (const std::string& line : log.Take()) {
            // The text may stand anywhere in the line, so a prefix added by the log does not
            // matter, and one line counts once at most.
            count += line.find("Sound asset not found: audio/sfx/kitten_happy.ogg") != std::string::npos ? 1 : 0;
        }
        return count;
    }
};

TEST_F(CatTest, ANewPetIsLooseAndHasDefinedStartingValues)
{
    const auto pet = std::make_shared<Cat>();
    EXPECT_STREQ(pet->GetClassName(), "Cat");
    // IsKindOf accepts the base class too, while IsA is asked about the pet's own class.
    EXPECT_TRUE(pet->IsKindOf(&MouseObject3D::ClassId));
    EXPECT_TRUE(pet->IsA(&Cat::ClassId));
    EXPECT_EQ(pet->GetState(), Cat::kStateLoose);
    EXPECT_EQ(pet->GetPriority(), 6u);
    EXPECT_EQ(pet->GetGroup(), 1);
    EXPECT_EQ(pet->GetCurrentWant(), kServiceNone);
    EXPECT_EQ(pet->GetDirection(), Cat::kFacingLeft);
    EXPECT_FLOAT_EQ(pet->GetRotation().x, 3.1415927f);
    EXPECT_FLOAT_EQ(pet->GetRotation().y, 0.0f);
    EXPECT_FLOAT_EQ(pet->GetRotation().z, 0.0f);
    // Values that only a record or an owner gives have defined starting values.
    EXPECT_EQ(pet->GetPetType(), 0);
    EXPECT_EQ(pet->GetStationReactions(), 0);
    EXPECT_EQ(pet->GetEmployeeReactions(), 0);
    EXPECT_EQ(pet->GetDurability(), 0.0f);
    EXPECT_EQ(pet->GetCounterSlot(), -1);
    EXPECT_EQ(pet->GetHealth(), 0.0f);
    EXPECT_EQ(pet->GetMaxHealth(), 0.0f);
    EXPECT_EQ(pet->GetPlace(), nullptr);
    EXPECT_EQ(SpriteTextureName(*pet->GetBubbleBackground()), "speech/bubble_back.png");
    // A new pet has no want icon yet, which the helper reports as a dash.
    EXPECT_EQ(SpriteTextureName(*pet->GetWantIcon()), "-");
    EXPECT_EQ(pet->SharedFromThis(), pet);
}

TEST_F(CatTest, TheNextWantGoesByServiceNumberAndAllDoneStaysSet)
{
    const auto pet = std::make_shared<Cat>();
    const auto fresh = std::make_shared<Cat>();
    // Clipping is added first but wash is answered first, so the order of adding plays no part.
    pet->AddWant(kServiceClipping);
    pet->AddWant(kServiceWash);
    EXPECT_EQ(pet->FindNextWant(), kServiceWash);
    pet->CompleteWant(kServiceWash);
    EXPECT_TRUE(pet->IsWantDone(kServiceWash));
    EXPECT_EQ(pet->FindNextWant(), kServiceClipping);
    pet->CompleteWant(kServiceDry); // not wanted: ignored
    EXPECT_FALSE(pet->HasWant(kServiceDry));
    EXPECT_FALSE(pet->AreAllWantsDone());
    pet->CompleteWant(kServiceClipping);
    EXPECT_TRUE(pet->AreAllWantsDone());
    // A want added later does not undo the answer.
    pet->AddWant(kServiceBrushing);
    EXPECT_TRUE(pet->AreAllWantsDone());
    EXPECT_TRUE(pet->IsAllDoneLatched());
    // The two answers part ways here: everything counts as done, yet the late want is still found
    // as the next one. Code that needs open work has to ask FindNextWant.
    EXPECT_EQ(pet->FindNextWant(), kServiceBrushing);

    // A pet that wants nothing is done.
    EXPECT_TRUE(fresh->AreAllWantsDone());
}

TEST_F(CatTest, OnlyServicesZeroToSevenKeepAPetFromBeingDone)
{
    const auto pet = std::make_shared<Cat>();
    pet->AddWant(kServiceNone);
    // Number 42 is stored like any want, but it lies outside 0 to 7, so the search passes over it
    // and it holds nothing up.
    pet->AddWant(42);
    EXPECT_TRUE(pet->HasWant(42));
    EXPECT_EQ(pet->FindNextWant(), kServiceNone);
    EXPECT_TRUE(pet->AreAllWantsDone());

    const auto attitude = std::make_shared<Cat>();
    attitude->AddWant(kServiceAttitude);
    EXPECT_FALSE(attitude->AreAllWantsDone());
    EXPECT_FALSE(attitude->IsAllDoneLatched());
}

TEST_F(CatTest, ARunnerWantsNothingAndIsDoneWithoutTheFlag)
{
    const auto pet = std::make_shared<Cat>();
    // One want comes before MakeRunner and one after it, which covers both dropping old wants and
    // refusing new ones.
    pet->AddWant(kServiceDry);
    pet->MakeRunner();
    pet->AddWant(kServiceWash);
    pet->CompleteWant(kServiceDry);
    for (int service : {kServiceDry, kServiceWash}) {
        EXPECT_FALSE(pet->HasWant(service)) << service;
        EXPECT_FALSE(pet->IsWantDone(service)) << service;
    }
    EXPECT_EQ(pet->FindNextWant(), kServiceNone);
    EXPECT_TRUE(pet->AreAllWantsDone());
    // The done answer comes from being a runner, so the latch that finished wants would set stays
    // clear.
    EXPECT_FALSE(pet->IsAllDoneLatched());
    EXPECT_FLOAT_EQ(pet->GetRunnerCountdown(), 3.0f);
}

TEST_F(CatTest, HealthStaysBetweenZeroAndTheMaximum)
{
    // With a maximum of 30, setting 35 gives 30 and setting -3 gives 0. Adding is clamped the same
    // way: 10 + 25 stops at 30 and 10 - 11 stops at 0.
    const struct {
        float start;
        float set;
        float add;
        float expected;
    } cases[] = {
        {10.0f, -3.0f, 0.0f, 0.0f},
        {10.0f, 35.0f, 0.0f, 30.0f},
        {10.0f, 12.5f, 0.0f, 12.5f},
        {10.0f, 10.0f, 25.0f, 30.0f},
        {10.0f, 10.0f, -11.0f, 0.0f},
        {10.0f, 10.0f, 4.0f, 14.0f},
    };
    for (const auto& c : cases) {
        const auto pet = std::make_shared<Cat>();
        pet->SetHealthAndMaximum(30.0f);
        pet->SetHealth(c.start);
        pet->SetHealth(c.set);
        pet->AddHealth(c.add, false);
        EXPECT_FLOAT_EQ(pet->GetHealth(), c.expected) << c.set << " + " << c.add;
        EXPECT_EQ(pet->GetHeartPopupTime(), 0.0f);
    }
    const auto pet = std::make_shared<Cat>();
    pet->SetHealthAndMaximum(30.0f);
    // The second argument asks for the heart pop-up, which then runs for 2 seconds; the rows above
    // pass false and leave its time at 0.
    pet->AddHealth(10.0f, true);
    EXPECT_FLOAT_EQ(pet->GetHeartPopupTime(), 2.0f);
    pet->RestoreFullHealth();
    EXPECT_FLOAT_EQ(pet->GetHealth(), 30.0f);
}

TEST_F(CatTest, AStationCostsHealthOnlyWhenTheMaskNamesItsServiceAndKind)
{
    // Services 0 and 5 use one bit whether or not an employee is there. Services 1 to 4 have a
    // second bit five places higher for work without an employee, so service 1 goes from 2 to 64.
    const struct {
        int service;
        bool withoutEmployee;
        int bit;
    } cases[] = {
        {0, false, 1}, {0, true, 1}, {1, false, 2}, {1, true, 64}, {2, false, 4}, {2, true, 128},
        {3, false, 8}, {3, true, 256}, {4, false, 16}, {4, true, 512}, {5, false, 32}, {5, true, 32},
    };
    // The ten lowest bits, which are the ten different bits named in the table.
    const int allBits = 1023;
    for (bool hard : {false, true}) {
        SetHardMode(hard);
        const float cost = hard ? 2.5f : 1.25f;
        for (const auto& c : cases) {
            const auto pet = std::make_shared<Cat>();
            pet->SetHealthAndMaximum(20.0f);
            pet->SetStationReactions(c.bit);
            pet->ReactToStation(c.service, c.withoutEmployee);
            EXPECT_FLOAT_EQ(pet->GetHealth(), 20.0f - cost) << c.service << " " << c.withoutEmployee << " " << hard;
            // Now every bit but the right one is set, for example 959 for bit 64. The same pet is
            // used, so its health must still show the single cost from the first call.
            pet->SetStationReactions(allBits & ~c.bit);
            pet->ReactToStation(c.service, c.withoutEmployee);
            EXPECT_FLOAT_EQ(pet->GetHealth(), 20.0f - cost) << "other bits, " << c.service;
        }
    }
    // The loop ends in hard mode, so the cost has to be put back to 1.25 for the rest of the test.
    SetHardMode(false);
    const auto pet = std::make_shared<Cat>();
    pet->SetHealthAndMaximum(1.0f);
    pet->SetStationReactions(allBits);
    // These numbers have no bit, so even a full mask costs nothing.
    for (int service : {6, 7, 8, -1}) {
        pet->ReactToStation(service, true);
    }
    EXPECT_FLOAT_EQ(pet->GetHealth(), 1.0f);
    // A cost of 1.25 from a health of 1 stops at 0 and does not go below it.
    pet->ReactToStation(kServiceShampoo, false);
    EXPECT_FLOAT_EQ(pet->GetHealth(), 0.0f);
}

TEST_F(CatTest, CatNipHealsCatsOnlyAndPurrsOneTimeInFour)
{
    Game(); // the sound-effect manager
    ASSERT_NE(SFXManager::GetInstance(), nullptr);
    // Types 8 and 16 gain nothing, while 0 and 7 gain 10, so 25 ends at the maximum of 30.
    const struct {
        int type;
        float health;
        float expected;
    } cases[] = {
        {8, 15.0f, 15.0f},
        {16, 15.0f, 15.0f},
        {0, 15.0f, 25.0f},
        {7, 25.0f, 30.0f},
    };
    for (const auto& c : cases) {
        const auto pet = std::make_shared<Cat>();
        pet->SetPetType(c.type);
        pet->SetHealthAndMaximum(30.0f);
        pet->SetHealth(c.health);
        pet->HandleMessage("Cat_Nip");
        EXPECT_FLOAT_EQ(pet->GetHealth(), c.expected) << c.type;
        EXPECT_EQ(pet->GetHeartPopupTime(), 0.0f);
    }

    // Each message to a cat draws one number; a purr draws the sound's own.
    SeedRandom(7);
    // A generator with the same seed gives the same numbers, so the test can foretell each purr
    // without looking inside the pet.
    TMersenneTwister reference;
    reference.Seed(7);
    // The cats of the table above may have purred too; their log lines are taken out so that the
    // count starts at zero.
    log.Take();
    const auto cat = std::make_shared<Cat>();
    const auto dog = std::make_shared<Cat>();
    dog->SetPetType(9);
    int purrs = 0;
    for (int i = 0; i < 40; ++i) {
        cat->HandleMessage("Cat_Nip now");
        // The dog's message must draw no number. One extra draw here would shift the sequence and
        // break the match with the reference.
        dog->HandleMessage("Cat_Nip");
        // A purr happens when the two lowest bits are both zero, which is one value in four.
        if ((reference.NextUInt32() & 3u) == 0) {
            ++purrs;
            reference.NextUInt32();
        }
    }
    // Guards the seed: if no message or every message purred, the count below would prove little.
    EXPECT_GT(purrs, 0);
    EXPECT_LT(purrs, 40);
    EXPECT_EQ(HappyKittenSounds(), purrs);
    // The next numbers agree only if the pet drew as often as the reference did, which is 40 times
    // plus once for each purr.
    EXPECT_EQ(platform->Random(), reference.NextUInt32());
}

TEST_F(CatTest, ResetLookShowsTheFirstOpenWantInServiceOrder)
{
    const auto pet = std::make_shared<Cat>();
    pet->HandleMessage("Reset_Look");
    EXPECT_EQ(pet->GetCurrentWant(), kServiceNone);
    EXPECT_EQ(SpriteTextureName(*pet->GetWantIcon()), "-");

    pet->AddWant(kServiceBrushing);
    pet->AddWant(kServiceDry);
    // Brushing was added first, but the message shows dry, the lower service number.
    pet->HandleMessage("Reset_Look");
    EXPECT_EQ(pet->GetCurrentWant(), kServiceDry);
    EXPECT_EQ(SpriteTextureName(*pet->GetWantIcon()), "speech/dry.png");

    pet->CompleteWant(kServiceDry);
    pet->HandleMessage("Reset_Look");
    EXPECT_EQ(pet->GetCurrentWant(), kServiceBrushing);
    EXPECT_EQ(SpriteTextureName(*pet->GetWantIcon()), "speech/nails.png");

    // Attitude has no icon: the want changes, the icon stays.
    pet->CompleteWant(kServiceBrushing);
    pet->AddWant(kServiceAttitude);
    pet->HandleMessage("Reset_Look");
    EXPECT_EQ(pet->GetCurrentWant(), kServiceAttitude);
    EXPECT_EQ(SpriteTextureName(*pet->GetWantIcon()), "speech/nails.png");

    // Once everything is done nothing changes; unknown orders are ignored.
    pet->CompleteWant(kServiceAttitude);
    pet->HandleMessage("Reset_Look");
    pet->HandleMessage("reset_look");
    pet->HandleMessage("");
    EXPECT_EQ(pet->GetCurrentWant(), kServiceAttitude);
}

TEST_F(CatTest, ServiceLabelsComeFromTheStringTable)
{
    AddStrings({{"caf_shampoo", "Shampoo"}, {"caf_attitude", "Attitude"}});
    EXPECT_STREQ(Cat::GetServiceLabel(kServiceShampoo).c_str(), "Shampoo");
    EXPECT_STREQ(Cat::GetServiceLabel(kServiceAttitude).c_str(), "Attitude");
    // This service has a key but no entry in the table, so the key comes back between question
    // marks. Numbers outside the range have no key and give an empty text.
    EXPECT_STREQ(Cat::GetServiceLabel(kServiceNone).c_str(), "???caf_NUMBER???");
    EXPECT_STREQ(Cat::GetServiceLabel(9).c_str(), "");
    EXPECT_STREQ(Cat::GetServiceLabel(-1).c_str(), "");
}

} // namespace
