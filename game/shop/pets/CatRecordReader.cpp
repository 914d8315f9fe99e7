#include "game/shop/pets/CatRecordReader.h"

#include "game/framework/root/GameBase.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/pets/CatModelsByType.h"
#include "game/shop/pets/PetWords.h"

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
        if (game->IsUpgradeBought(upgrade)) {
            health += kHealthUpgradeBonus;
        }
    }
    return health;
}

void ReadWants(Cat& pet, WordList& words)
{
    for (TString word = TakePetWord(words); word != "end"; word = TakePetWord(words)) {
        pet.AddWant(word.ToInt());
    }
}

// Reads the values of one key; a word that is no key reads nothing.
void ReadKey(Cat& pet, const TString& key, WordList& words)
{
    if (key == "Mouse_Object_3D") {
        pet.MouseObject3D::SetDefinition(words);
    } else if (key == "Cat_Type") {
        CatModelsByType(pet, TakePetInt(words));
    } else if (key == "Position") {
        const float x = TakePetFloat(words);
        pet.SetFloorPoint(TVec2(x, TakePetFloat(words)));
    } else if (key == "BaseImageOffset") {
        const float x = TakePetFloat(words);
        pet.SetBaseOffset(TVec3(x, TakePetFloat(words), 0.0f));
    } else if (key == "Station_Reaction") {
        pet.SetStationReactions(TakePetInt(words));
    } else if (key == "Employee_Reaction") {
        pet.SetEmployeeReactions(TakePetInt(words));
    } else if (key == "Durbility") {
        pet.SetDurability(TakePetFloat(words));
    } else if (key == "Health") {
        pet.SetHealthAndMaximum(HealthWithUpgrades(TakePetFloat(words)));
    } else if (key == "Wants") {
        ReadWants(pet, words);
    } else if (key == "Runner") {
        pet.MakeRunner();
    } else if (key == "Scale") {
        pet.SetUniformScale(TakePetFloat(words) * kRecordScaleFactor);
    }
}

} // namespace

void CatRecordReader::Read(Cat& pet, WordList& words)
{
    for (TString word = TakePetWord(words); word != "end"; word = TakePetWord(words)) {
        ReadKey(pet, word, words);
    }
}
