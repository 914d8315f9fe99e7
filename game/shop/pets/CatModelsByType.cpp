/*
 * Dresses a pet by its type number from fixed tables. The type picks a model family and a skin;
 * the family gives a folder, a base file and one file for each animation name, which FamilyFile
 * joins into a path. CatModelsByType loads these through the asset map and hands them to the pet,
 * then counts meetings with two of the kinds. The lookup functions at the end answer from the same
 * tables without loading anything.
 */
#include "game/shop/pets/CatModelsByType.h"

#include "core/graphics/animation/AnimationFromContainer.h"
#include "core/graphics/animation/T3dAnimationInstance.h"
#include "core/graphics/animation/TAnimation.h"
#include "core/graphics/assets/TAssetMap.h"
#include "core/model/TModel.h"
#include "core/model/TModelInstance.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/world/ModelFileAssets.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/pets/Cat.h"

#include <array>

using namespace Velt;

// The position of a name here is its index in each family's animationFiles, so a change of order
// must be made in all the families too. The header's extern declaration gives this const array
// external linkage.
const char* const kPetAnimationNames[kPetAnimationCount] = {"FlyingCat", "Idle", "OnBack", "On_Mouse", "OnWall",
    "CustomerPickup", "Sit_Idle_01", "Sit_Idle_02", "Stretch", "Walking"};

namespace {

// One model family: its folder, its base file and the file of each animation name (in the
// order of kPetAnimationNames), without folder and ".dae".
struct PetFamily {
    // Ends in a slash, because FamilyFile adds no separator.
    const char* folder;
    const char* baseFile;
    // Needs a file for every name: the compiler accepts a shorter list and leaves null pointers at
    // its end, which FamilyFile would then append.
    std::array<const char*, kPetAnimationCount> animationFiles;
};

// Each name has a file of its own here, while the dog and skunk families below use some files for
// several names.
const PetFamily kCatFamily = {"cats/models/", "cat_base",
    {"cat_flying", "cat_sitting_down", "cat_idle_on_back", "cat_on_mouse", "cat_on_wall", "cat_pick_up",
        "cat_sitting_idle", "cat_sitting_preen", "cat_stretch", "cat_walk"}};
// On_Mouse, OnWall and CustomerPickup share one file, and FlyingCat plays the walk.
const PetFamily kDobermanFamily = {"cats/dogs/", "dog_dob_base",
    {"dog_dob_walk", "dog_dob_dragging", "dog_dob_idle", "dog_dob_on_mouse", "dog_dob_on_mouse",
        "dog_dob_on_mouse", "dog_dob_sit_idle", "dog_dob_sit_scratch", "dog_dob_toung", "dog_dob_walk"}};
const PetFamily kShepherdFamily = {"cats/dogs/", "dog_ger_base",
    {"dog_ger_walk", "dog_ger_dragging", "dog_ger_idle", "dog_ger_on_mouse", "dog_ger_on_mouse",
        "dog_ger_on_mouse", "dog_ger_sit_idle", "dog_ger_sit_scratch", "dog_ger_toung", "dog_ger_walk"}};
const PetFamily kPugFamily = {"cats/dogs/", "dog_pug_base",
    {"dog_pug_walk", "dog_pug_idle", "dog_pug_idle", "dog_pug_on_mouse", "dog_pug_on_mouse", "dog_pug_on_mouse",
        "dog_pug_sit_idle", "dog_pug_sit_scratch", "dog_pug_toung", "dog_pug_walk"}};
const PetFamily kRabbitFamily = {"cats/others/", "rabbit_base",
    {"rabbit_flying", "rabbit_sit_down", "rabbit_idle_on_back", "rabbit_on_mouse", "rabbit_on_wall",
        "rabbit_pick_up", "rabbit_sit_idle", "rabbit_sit_preen", "rabbit_stretch", "rabbit_walk"}};
// "skunk_walk" and "skunk_walking" are two different files: Walking plays the second, while
// FlyingCat, OnBack and Stretch play the first.
const PetFamily kSkunkFamily = {"cats/others/", "skunk_base",
    {"skunk_walk", "skunk_sit_down", "skunk_walk", "skunk_on_mouse", "skunk_on_wall", "skunk_pick_up",
        "skunk_sit_idle", "skunk_sit_preen", "skunk_walk", "skunk_walking"}};
// Has the base file of kShepherdFamily but other files for Idle, OnBack and Sit_Idle_01; for
// example, Idle plays "dog_ger_sit_idle" here and "dog_ger_dragging" there.
const PetFamily kSecondShepherdFamily = {"cats/dogs/", "dog_ger_base",
    {"dog_ger_walk", "dog_ger_sit_idle", "dog_ger_dragging", "dog_ger_on_mouse", "dog_ger_on_mouse",
        "dog_ger_on_mouse", "dog_ger_dragging", "dog_ger_sit_scratch", "dog_ger_toung", "dog_ger_walk"}};

// By type, 0 to 17.
const std::array<const PetFamily*, kPetTypeCount> kFamilyOfType = {&kCatFamily, &kCatFamily, &kCatFamily,
    &kCatFamily, &kCatFamily, &kCatFamily, &kCatFamily, &kCatFamily, &kDobermanFamily, &kDobermanFamily,
    &kShepherdFamily, &kShepherdFamily, &kPugFamily, &kRabbitFamily, &kRabbitFamily, &kRabbitFamily, &kSkunkFamily,
    &kSecondShepherdFamily};

// Worn by types 0 and 2, and also the answer of GetPetSkinName for a number outside the table.
const char* const kPlainCatSkin = "cats/textures/catuvw.png";
const std::array<const char*, kPetTypeCount> kSkinOfType = {kPlainCatSkin, "cats/textures/solidorangecat.png",
    kPlainCatSkin, "cats/textures/persiancat.png", "cats/textures/bwcat.png", "cats/textures/manx.png",
    "cats/textures/solidbrowncat.png", "cats/textures/solidwhitecat.png", "cats/textures/dog_dober.png",
    "cats/textures/dog_dober.png", "cats/textures/dog_ger_shep.png", "cats/textures/dog_ger_shep.png",
    "cats/textures/dog_pug.png", "cats/textures/rabbit_black.png", "cats/textures/rabbit_white.png",
    "cats/textures/rabbit_brown.png", "cats/textures/skunk.png", "cats/textures/dog.png"};

// The first meeting of these kinds starts a tutorial.
constexpr int kSkunkMetric = 34;
constexpr int kSecondShepherdMetric = 35;
const char* const kSkunkTutorial = "tutorials/skunk_tut.tut";
const char* const kSecondShepherdTutorial = "tutorials/dog_tut.tut";

const PetFamily* FindFamily(int type)
{
    // Types come straight from level records, so the range is checked before the cast; a negative
    // number would otherwise become a huge index.
    return type >= 0 && type < kPetTypeCount ? kFamilyOfType[std::size_t(type)] : nullptr;
}

int FindAnimationIndex(const TString& animation)
{
    for (int i = 0; i < kPetAnimationCount; ++i) {
        if (animation == kPetAnimationNames[i]) {
            return i;
        }
    }
    // No valid index is negative, so callers can test for less than 0.
    return -1;
}

TString FamilyFile(const PetFamily& family, const char* file)
{
    // Starting from a TString makes both additions join text; two plain char pointers cannot be
    // added. Type 12 with "Walking" gives "cats/dogs/" + "dog_pug_walk" + ".dae".
    return TString(family.folder) + file + ".dae";
}

void AddFamilyAnimations(Cat& pet, TAssetMap& assets, const PetFamily& family)
{
    for (int i = 0; i < kPetAnimationCount; ++i) {
        const TString file = FamilyFile(family, family.animationFiles[std::size_t(i)]);
        const std::shared_ptr<TModelInstance> model = InstanceOfModelFile(assets, file);
        const std::shared_ptr<TAnimation> animation = FindModelFileClip(assets, file);
        // A clip needs both its model and its animation; if either is absent, only this name is
        // left out and the loop goes on with the next.
        if (model == nullptr || animation == nullptr) {
            continue;
        }
        pet.AddAnimation(kPetAnimationNames[i], Create3dAnimationInstance(animation, 0, 0.0f, 1.0f, nullptr), model);
    }
}

// Counts the meeting in the player's metric; the first one starts the tutorial when a
// level runs.
void MeetRareKind(int metric, const char* tutorial)
{
    GameBase* game = GameBase::GetInstance();
    // The metric is raised before a level is looked for, so a meeting outside a level counts as
    // well. Any result other than 1 ends here without a tutorial.
    if (game == nullptr || game->IncrementMetric(metric) != 1) {
        return;
    }
    if (GameMode1* mode = GameMode1::GetRunning()) {
        mode->GetTutorial().Load(tutorial);
    }
}

} // namespace

void CatModelsByType(Cat& pet, int type)
{
    // Stored before the range check, so a number without a family is still remembered while the
    // model, animations and skin stay as they were.
    pet.SetPetType(type);
    const PetFamily* family = FindFamily(type);
    if (family == nullptr) {
        return;
    }
    if (TAssetMap* assets = GetGameAssetMap()) {
        const std::shared_ptr<TModelInstance> base = InstanceOfModelFile(*assets, FamilyFile(*family, family->baseFile));
        if (base != nullptr) {
            // The rest model and the current model are the same instance, not two copies.
            pet.SetRestModel(base);
            pet.SetModelInstance(base);
        }
        AddFamilyAnimations(pet, *assets, *family);
    }
    // Outside the asset map's block, so the skin is set and the meeting counted even when no asset
    // map is there.
    pet.skin = Cat::GetSkinTexture(type);
    if (type == kSkunkType) {
        MeetRareKind(kSkunkMetric, kSkunkTutorial);
    } else if (type == kSecondShepherdType) {
        MeetRareKind(kSecondShepherdMetric, kSecondShepherdTutorial);
    }
}

const char* GetPetSkinName(int type)
{
    return type >= 0 && type < kPetTypeCount ? kSkinOfType[std::size_t(type)] : kPlainCatSkin;
}

TString GetPetBaseModelFile(int type)
{
    const PetFamily* family = FindFamily(type);
    return family != nullptr ? FamilyFile(*family, family->baseFile) : TString();
}

TString GetPetAnimationFile(int type, const TString& animation)
{
    const PetFamily* family = FindFamily(type);
    const int index = FindAnimationIndex(animation);
    // Both lookups must succeed: type 17 with "Walking" finds index 9 and gives
    // "cats/dogs/dog_ger_walk.dae", while type 18 or an unknown name gives an empty string.
    if (family == nullptr || index < 0) {
        return TString();
    }
    return FamilyFile(*family, family->animationFiles[std::size_t(index)]);
}
