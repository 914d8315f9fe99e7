// The pet list: its section of the level file, names, removal, search and health restore.
#include "PetFixture.h"

#include "game/shop/mode/LevelWordReader.h"
#include "game/shop/pets/CatManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Velt;
using namespace ShopTest;

namespace {

// Checks the pet list by feeding it short runs of level words and reading back what it holds. The
// words go into a WordList, a LevelWordReader takes them from there for Load or CreatePet, and the
// words left in the list show where reading stopped. Healths then reads the pets back in list
// order, each known by its health. Tests that need names and drawing make a GameMode1 and use its
// list; the others use a bare CatManager, which registers nothing.
class CatManagerTest : public PetFixture {
protected:
    // The pet whose record gives it this health, marking its place in the list.
    std::shared_ptr<Cat> AddPet(CatManager& pets, float health)
    {
        // CreatePet starts after the "Cat" word, so the record holds only its body and the closing
        // "end". The text is like "Health 5.000000 end"; small whole numbers come back exactly and
        // can be compared with ==.
        WordList words = Words("Health " + std::to_string(health) + " end");
        LevelWordReader reader(words, "pets.lvl");
        return pets.CreatePet(reader);
    }

    std::vector<float> Healths(const std::vector<std::shared_ptr<Cat>>& pets)
    {
        std::vector<float> healths;
        for (const std::shared_ptr<Cat>& pet : pets) {
            healths.push_back(pet->GetHealth());
        }
        return healths;
    }
};

TEST_F(CatManagerTest, ASectionMakesNamedPetsAndCustomerPetsCountOn)
{
    const auto mode = std::make_unique<GameMode1>();
    CatManager& pets = mode->GetCats();
    EXPECT_EQ(CatManager::GetInstance(), &pets);
    // Each record has its own "end", the stray "foo" between them is skipped, and the third "end"
    // closes the section. "Employee_Manager" must stay in the list for whatever reads the next
    // section.
    WordList words = Words("Cat Health 5 end foo Cat Health 6 end end Employee_Manager");
    LevelWordReader reader(words, "pets.lvl");
    pets.Load(reader);
    EXPECT_EQ(Texts(words), std::vector<std::string>{"Employee_Manager"});
    ASSERT_EQ(pets.GetPets().size(), 2u);
    EXPECT_EQ(Healths(pets.GetPets()), (std::vector<float>{5.0f, 6.0f}));
    EXPECT_EQ(mode->GetObjects().Get3D("cat_0").lock(), pets.GetPets()[0]);
    EXPECT_EQ(mode->GetObjects().Get3D("cat_1").lock(), pets.GetPets()[1]);
    EXPECT_EQ(mode->GetDraw3D().GetEntries().size(), 2u);

    // A pet of a customer's record is named in the same sequence.
    WordList customerPet = Words("Health 9 end");
    LevelWordReader customerReader(customerPet, "pets.lvl");
    const std::shared_ptr<Cat> third = pets.CreatePet(customerReader);
    EXPECT_EQ(mode->GetObjects().Get3D("cat_2").lock(), third);
    // The counter holds the next number to give out: 3 after cat_0, cat_1 and cat_2.
    EXPECT_EQ(pets.GetNameCounter(), 3);

    WordList saved;
    pets.Save(saved);
    // Only the frame of the section is written, although three pets are in the list.
    EXPECT_EQ(Texts(saved), (std::vector<std::string>{"Cat_Manager", "end"}));

    pets.Clear();
    EXPECT_TRUE(pets.GetPets().empty());
    EXPECT_TRUE(mode->GetObjects().Get3D("cat_0").expired());
    // The pointer third still keeps one pet alive here, so the draw list is emptied by Clear
    // itself and not by the pets' end.
    EXPECT_TRUE(mode->GetDraw3D().GetEntries().empty());
}

TEST_F(CatManagerTest, WithoutAGameModePetsAreMadeAndCountedButNotRegistered)
{
    CatManager pets;
    // The first word closes the section at once, so the "Cat" after it is left unread.
    WordList words = Words("end Cat end");
    LevelWordReader reader(words, "pets.lvl");
    pets.Load(reader);
    EXPECT_TRUE(pets.GetPets().empty());
    EXPECT_EQ(Texts(words), (std::vector<std::string>{"Cat", "end"}));
    AddPet(pets, 1.0f);
    AddPet(pets, 2.0f);
    EXPECT_EQ(pets.GetNameCounter(), 2);
    pets.RemoveAt(0);
    // One pet is left, at place 0; a place past the end or below zero is ignored.
    pets.RemoveAt(5);
    pets.RemoveAt(-1);
    EXPECT_EQ(Healths(pets.GetPets()), std::vector<float>{2.0f});
}

TEST_F(CatManagerTest, ASectionCutShortEndsWhereTheWordsEnd)
{
    // None of these sections has its closing "end". A pet counts from its "Cat" word on, even when
    // its record is cut open, so "Cat" alone gives one.
    const struct {
        const char* section;
        std::size_t pets;
    } cases[] = {
        {"", 0},
        {"Cat", 1},
        {"Cat Health 5 end Cat Wants 1", 2},
        {"Cat Health 5 end foo bar", 1},
        {"Cat Mouse_Object_3D Handle", 1},
    };
    for (const auto& c : cases) {
        CatManager pets;
        WordList words = Words(c.section);
        LevelWordReader reader(words, "short.lvl");
        pets.Load(reader);
        EXPECT_EQ(pets.GetPets().size(), c.pets) << c.section;
        EXPECT_TRUE(words.empty()) << c.section;
        // One note that names the file, however many records the end cut open.
        EXPECT_TRUE(reader.EndedEarly()) << c.section;
        EXPECT_EQ(WarningsNaming("short.lvl"), 1) << c.section;
    }
    WordList fuzzed = Words("Cat Cat_Type 3 Wants 1 end Runner end Cat end junk");
    EXPECT_EQ(ReadCatManagerSection(fuzzed), 2);
    EXPECT_EQ(CatManager::GetInstance(), nullptr);
}

TEST_F(CatManagerTest, AnUpdateRemovesEveryMarkedPetAfterUpdatingAll)
{
    const auto mode = std::make_unique<GameMode1>();
    CatManager& pets = mode->GetCats();
    for (float health : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f}) {
        AddPet(pets, health);
    }
    // Two neighbours and the last one.
    pets.GetPets()[1]->MarkForRemoval();
    pets.GetPets()[2]->MarkForRemoval();
    pets.GetPets()[4]->MarkForRemoval();
    // Taking out place 1 moves the pet at place 2 down into it, so a loop that simply stepped on
    // would miss the second neighbour. The last pet covers the end of the list.
    pets.UpdateAll(0.02f);
    EXPECT_EQ(Healths(pets.GetPets()), (std::vector<float>{1.0f, 4.0f}));
    EXPECT_TRUE(mode->GetObjects().Get3D("cat_1").expired());
    EXPECT_TRUE(mode->GetObjects().Get3D("cat_2").expired());
    // A pet keeps its name when others go: cat_3 is now at place 1.
    EXPECT_FALSE(mode->GetObjects().Get3D("cat_3").expired());
    EXPECT_EQ(mode->GetDraw3D().GetEntries().size(), 2u);

    // Remove takes out the pet given, by identity; a stranger changes nothing.
    const std::shared_ptr<Cat> first = pets.GetPets()[0];
    pets.Remove(std::make_shared<Cat>());
    pets.Remove(nullptr);
    EXPECT_EQ(pets.GetPets().size(), 2u);
    pets.Remove(first);
    EXPECT_EQ(Healths(pets.GetPets()), std::vector<float>{4.0f});
    // The pointer first still holds the pet, so the name is gone because Remove took it away, not
    // because the pet died.
    EXPECT_TRUE(mode->GetObjects().Get3D("cat_0").expired());
}

TEST_F(CatManagerTest, FindWithinIncludesPetsOnTheRadius)
{
    CatManager pets;
    // The distances from the origin are 100, exactly 100 (3600 + 6400 = 10000), about 100.8, and
    // 0.
    const TVec2 places[] = {TVec2(100.0f, 0.0f), TVec2(60.0f, 80.0f), TVec2(60.0f, 81.0f), TVec2(0.0f, 0.0f)};
    // Each pet's health is its place in the list.
    float index = 0.0f;
    for (const TVec2& place : places) {
        AddPet(pets, index++)->SetFloorPoint(place);
    }
    // A radius of zero finds nothing, not even the pet at the centre. The negative one guards
    // against comparing squares alone: -5 squared is 25, which would let that pet in.
    const struct {
        float radius;
        std::vector<float> found;
    } cases[] = {
        {100.0f, {0.0f, 1.0f, 3.0f}},
        {99.99f, {3.0f}},
        {200.0f, {0.0f, 1.0f, 2.0f, 3.0f}},
        {0.0f, {}},
        {-5.0f, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Healths(pets.FindWithin(TVec2(0.0f, 0.0f), c.radius)), c.found) << c.radius;
    }
}

TEST_F(CatManagerTest, RestoreAllHealthFillsEveryPet)
{
    CatManager pets;
    // The health in the record is also the full health, so this pet goes from 2 back to 10, and
    // the next from 0 to 30.
    AddPet(pets, 10.0f)->SetHealth(2.0f);
    AddPet(pets, 30.0f)->SetHealth(0.0f);
    pets.RestoreAllHealth();
    EXPECT_EQ(Healths(pets.GetPets()), (std::vector<float>{10.0f, 30.0f}));
}

} // namespace
