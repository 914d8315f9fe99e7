// The pet record of a level file, word by word.
#include "PetFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Velt;
using namespace ShopTest;

namespace {

// Feeds pets short record texts and compares what their getters then report. A record reaches a
// pet in two ways: through SetDefinition on a word list the test keeps, when the leftover words
// matter, or through PetFromRecord, when just the finished pet matters. Bought upgrades sit in the
// shared progress record and have to be set before the pet is read. The tables build a new pet for
// each row, so nothing read in one row can show up in the next.
class CatRecordReaderTest : public PetFixture {};

TEST_F(CatRecordReaderTest, TheRecordEndsAtItsEndAndLeavesTheRestOfTheList)
{
    // The word foo is no key and is passed over, while Durbility is spelled as the reader expects
    // it and fills GetDurability.
    WordList words = Words("Health 12 foo Durbility 4.5 Station_Reaction 66 end Cat Health 1 end");
    const auto pet = std::make_shared<Cat>();
    pet->SetDefinition(words);
    // The reader takes words off the caller's own list. If it took one word too many or too few,
    // the next record in the list would start in the wrong place.
    EXPECT_EQ(Texts(words), (std::vector<std::string>{"Cat", "Health", "1", "end"}));
    EXPECT_FLOAT_EQ(pet->GetHealth(), 12.0f);
    EXPECT_FLOAT_EQ(pet->GetDurability(), 4.5f);
    EXPECT_EQ(pet->GetStationReactions(), 66);

    // "end" alone leaves the pet as it was made.
    const auto plain = PetFromRecord("end");
    EXPECT_EQ(plain->GetHealth(), 0.0f);
    EXPECT_EQ(plain->GetPetType(), 0);
    EXPECT_FALSE(plain->IsRunner());
    EXPECT_TRUE(plain->AreAllWantsDone());
}

TEST_F(CatRecordReaderTest, HealthGainsFiveForEachHealthUpgradeBought)
{
    // Upgrades 10 and 20 each add 5, so both together turn 20 into 30. Their neighbours 9, 11, 19
    // and 21 add nothing, which pins the two numbers exactly.
    const struct {
        std::vector<int> upgrades;
        float expected;
    } cases[] = {
        {{}, 20.0f},
        {{10}, 25.0f},
        {{20}, 25.0f},
        {{10, 20}, 30.0f},
        {{9, 11, 19, 21}, 20.0f},
    };
    for (const auto& c : cases) {
        // Purchases would otherwise pile up: the row with 20 would still own 10 and read 30
        // instead of 25.
        Record() = ProgressRecord();
        for (int upgrade : c.upgrades) {
            SetUpgradeBought(upgrade);
        }
        const auto pet = PetFromRecord("Health 20 end");
        EXPECT_FLOAT_EQ(pet->GetHealth(), c.expected) << c.upgrades.size();
        EXPECT_FLOAT_EQ(pet->GetMaxHealth(), c.expected) << c.upgrades.size();
    }
}

TEST_F(CatRecordReaderTest, PlacementAndScaleKeys)
{
    const auto pet = PetFromRecord("Position 10 -20.5 BaseImageOffset 3 4 Scale 2 end");
    EXPECT_FLOAT_EQ(pet->GetFloorPoint().x, 10.0f);
    EXPECT_FLOAT_EQ(pet->GetFloorPoint().y, -20.5f);
    EXPECT_FLOAT_EQ(pet->GetDrawPositionXY().x, 10.0f);
    EXPECT_FLOAT_EQ(pet->GetDrawPositionXY().y, -20.5f);
    EXPECT_FLOAT_EQ(pet->GetBaseOffset().x, 3.0f);
    EXPECT_FLOAT_EQ(pet->GetBaseOffset().y, 4.0f);
    EXPECT_FLOAT_EQ(pet->GetBaseOffset().z, 0.0f);
    // The word 2 comes out as 100, fifty times what the record says.
    EXPECT_FLOAT_EQ(pet->GetScale().x, 100.0f);
    EXPECT_FLOAT_EQ(pet->GetScale().z, 100.0f);

    // The base block reads itself up to its own "end".
    const auto handled = PetFromRecord("Mouse_Object_3D Hit_Area -1 -2 3 4 Handle Tom end Health 5 end");
    // Health 5 stands behind the inner end, so it is read only if that end closes the block and
    // not the whole record.
    EXPECT_EQ(handled->GetHitArea().left, -1);
    EXPECT_EQ(handled->GetHitArea().bottom, 4);
    EXPECT_FLOAT_EQ(handled->GetHealth(), 5.0f);
}

TEST_F(CatRecordReaderTest, OnlyEmployeeReactionTwoMakesTheBubblePink)
{
    // Mask 3 contains the bit of 2 and still gets the plain bubble, so the whole value is
    // compared, not one bit.
    const struct {
        const char* record;
        int mask;
        const char* bubble;
    } cases[] = {
        {"Employee_Reaction 2 end", 2, "speech/pink_speech_bubble"},
        {"Employee_Reaction 3 end", 3, "speech/bubble_back.png"},
        {"Employee_Reaction 1 end", 1, "speech/bubble_back.png"},
    };
    for (const auto& c : cases) {
        const auto pet = PetFromRecord(c.record);
        EXPECT_EQ(pet->GetEmployeeReactions(), c.mask) << c.record;
        EXPECT_EQ(SpriteTextureName(*pet->GetBubbleBackground()), c.bubble) << c.record;
    }
}

TEST_F(CatRecordReaderTest, WantsAddOnceAndASecondListAddsToTheFirst)
{
    const auto pet = PetFromRecord("Wants 1 2 1 end Wants 5 end end");
    for (int service : {1, 2, 5}) {
        EXPECT_TRUE(pet->HasWant(service)) << service;
    }
    EXPECT_FALSE(pet->HasWant(3));
    pet->CompleteWant(1);
    pet->CompleteWant(2);
    // A second stored copy of want 1 would turn up here instead of 5.
    EXPECT_EQ(pet->FindNextWant(), 5);
    pet->CompleteWant(5);
    EXPECT_TRUE(pet->AreAllWantsDone());

    const auto none = PetFromRecord("Wants end Health 3 end");
    EXPECT_TRUE(none->AreAllWantsDone());
    EXPECT_FLOAT_EQ(none->GetHealth(), 3.0f);
}

TEST_F(CatRecordReaderTest, TheRunnerIconFollowsTheTypeReadBeforeIt)
{
    const struct {
        const char* record;
        const char* icon;
    } cases[] = {
        {"Cat_Type 16 Runner end", "speech/smelly.png"},
        {"Cat_Type 9 Runner end", "speech/teeth.png"},
        // Read before the type, the runner takes its icon from the starting type 0.
        {"Runner Cat_Type 16 end", "speech/teeth.png"},
    };
    for (const auto& c : cases) {
        const auto pet = PetFromRecord(c.record);
        EXPECT_TRUE(pet->IsRunner()) << c.record;
        EXPECT_FLOAT_EQ(pet->GetRunnerCountdown(), 3.0f) << c.record;
        EXPECT_EQ(SpriteTextureName(*pet->GetWantIcon()), c.icon) << c.record;
    }
    // A runner's record wants nothing.
    const auto runner = PetFromRecord("Runner Wants 1 end end");
    // The list is still read up to its own end, but the runner takes none of it.
    EXPECT_FALSE(runner->HasWant(1));
}

TEST_F(CatRecordReaderTest, ARecordCutShortEndsWhereTheWordsEnd)
{
    // The words run out at different depths: inside a want list, right after a key, between two
    // numbers and inside the base block.
    const char* const records[] = {
        "Wants 1 2",
        "Health",
        "Position 5",
        "Mouse_Object_3D Hit_Area 1",
        "Cat_Type",
        "Health 7 Wants",
    };
    for (const char* record : records) {
        WordList words = Words(record);
        const auto pet = std::make_shared<Cat>();
        pet->SetDefinition(words);
        EXPECT_TRUE(words.empty()) << record;
    }
    // Values read before the cut are kept, even those from a list that was never closed.
    const auto pet = PetFromRecord("Health 7 Wants 3");
    EXPECT_FLOAT_EQ(pet->GetHealth(), 7.0f);
    EXPECT_TRUE(pet->HasWant(3));
}

} // namespace
