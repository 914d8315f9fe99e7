/*
 * Fills a pet from its level record, a run of keys and values closed by "end". Read takes one word
 * at a time, and ReadKey takes the values of a known key from the same reader and passes them to
 * the pet. Keys take effect in the order in which they stand.
 */
#include "game/shop/pets/CatRecordReader.h"

#include "game/framework/root/GameBase.h"
#include "game/shop/mode/LevelWordReader.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/pets/CatModelsByType.h"

using namespace Velt;

VG_DEFINE_ROOT_CLASS(CatRecordReader);

namespace {

// Each bought upgrade of these adds its bonus to a pet's health.
constexpr int kHealthUpgrades[] = {10, 20};
constexpr float kHealthUpgradeBonus = 5.0f;
constexpr float kRecordScaleFactor = 50.0f;

float HealthWithUpgrades(float health)
{
    GameBase* game = GameBase::GetInstance();
    if (game == nullptr) {
        return health;
    }
    for (int upgrade : kHealthUpgrades) {
        // The bonuses add up: a recorded health of 15 becomes 20 with one of the upgrades and 25
        // with both.
        if (game->IsUpgradeBought(upgrade)) {
            health += kHealthUpgradeBonus;
        }
    }
    return health;
}

void ReadWants(Cat& pet, LevelWordReader& words)
{
    // The list has an "end" of its own, consumed here so that it does not close the whole record.
    for (TString word = words.NextWord(); word != "end"; word = words.NextWord()) {
        pet.AddWant(word.ToInt());
    }
}

// Reads the values of one key; a word that is no key reads nothing.
void ReadKey(Cat& pet, const TString& key, LevelWordReader& words)
{
    if (key == "Mouse_Object_3D") {
        pet.MouseObject3D::SetDefinition(words.GetWords());
    } else if (key == "Cat_Type") {
        CatModelsByType(pet, words.NextInt());
    } else if (key == "Position") {
        // Read in a statement of its own because C++ does not fix the order in which arguments are
        // evaluated; two reads in one call could swap x and y.
        const float x = words.NextFloat();
        pet.SetFloorPoint(TVec2(x, words.NextFloat()));
    } else if (key == "BaseImageOffset") {
        const float x = words.NextFloat();
        pet.SetBaseOffset(TVec3(x, words.NextFloat(), 0.0f));
    } else if (key == "Station_Reaction") {
        pet.SetStationReactions(words.NextInt());
    } else if (key == "Employee_Reaction") {
        pet.SetEmployeeReactions(words.NextInt());
    } else if (key == "Durbility") {
        pet.SetDurability(words.NextFloat());
    } else if (key == "Health") {
        pet.SetHealthAndMaximum(HealthWithUpgrades(words.NextFloat()));
    } else if (key == "Wants") {
        ReadWants(pet, words);
    } else if (key == "Runner") {
        pet.MakeRunner();
    } else if (key == "Scale") {
        // A recorded scale of 0.5 becomes 25.
        pet.SetUniformScale(words.NextFloat() * kRecordScaleFactor);
    }
}

} // namespace

void CatRecordReader::Read(Cat& pet, LevelWordReader& words)
{
    for (TString word = words.NextWord(); word != "end"; word = words.NextWord()) {
        // An unknown word is skipped alone, so any values after it are tried as keys in turn.
        ReadKey(pet, word, words);
    }
}
