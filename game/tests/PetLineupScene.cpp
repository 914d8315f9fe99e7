// Draws a line-up of the shop's animals for a screenshot, at the size the shop shows them:
// each pet loaded by name from the game's asset folder with one of its clips held at a
// fixed moment, worn in its skin, turned as the shop turns a pet (facing left, right or the
// player), toon-shaded and inked, through the 3D draw list over a plain backdrop. The
// layout is what vg_capture_check pet-lineup expects.
//
//   vg_scenes --scene=pet-lineup --frames=N --capture=NAME.png
//
// The window is closed after N frames and the program quits on that close request; the
// capture is taken of frame 10, into the user folder.

#include "PetLineup.h"
#include "SceneProgram.h"
#include "game/framework/tests/ToonLook.h"

#include "core/foundation/TClock.h"
#include "core/foundation/TColor.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/animation/AnimationFromContainer.h"
#include "core/graphics/animation/T3dAnimationInstance.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/model/ContainerFiles.h"
#include "core/model/TModel.h"
#include "core/model/TModelInstance.h"
#include "game/framework/world/Draw3DManager.h"
#include "game/framework/world/MouseObject3D.h"

#include <memory>
#include <string>
#include <vector>

namespace PetLineupScene {

using namespace Velt;
using namespace PetLineup;

constexpr long kCaptureFrame = 10;

struct Scene {
    std::shared_ptr<TTexture> ramp;
    std::vector<std::shared_ptr<MouseObject3D>> pets;
    Draw3DManager drawList;
};

std::unique_ptr<Scene> g_scene;

// The pet of the line-up's place, or null when its files cannot be loaded.
std::shared_ptr<MouseObject3D> LoadPet(const Place& place, const std::shared_ptr<TTexture>& ramp)
{
    TAssetManager* manager = GetAssetManager();
    if (manager == nullptr) {
        return nullptr;
    }
    const std::string file = place.file;
    const std::shared_ptr<TModel> model = CastToModel(manager->LoadAsset((file + "<MaxScene>").c_str(), true, true));
    const std::shared_ptr<TAnimation> clip = GetAnimationFromContainer((file + "<animation>").c_str(), true);
    if (model == nullptr || clip == nullptr) {
        return nullptr;
    }
    auto pet = std::make_shared<MouseObject3D>();
    pet->skin = TTexture::Get(place.skin);
    const std::shared_ptr<TModelInstance> instance = CreateModelInstance(model);
    ToonLook::ToonShade(*instance, pet->skin, ramp, kInkColour, 2.0f, TVec3(0.4f, -0.6f, -0.7f));
    const float scale = kPetScale / place.size.scale;
    pet->SetUniformScale(scale);
    pet->SetRotation(TVec3(kPi, place.turn, 0.0f));
    pet->SetPosition(TVec3(float(place.x), float(place.y) - place.size.feetDrop * scale, 0.0f));
    // A clock that never runs holds the clip at its moment.
    pet->AddAnimation("Pose",
        Create3dAnimationInstance(clip, T3dAnimationInstance::kLoop, place.seconds, 1.0f, TClock::Create()),
        instance);
    pet->QueueAnimation("Pose", MouseObject3D::kUntilReplaced);
    return pet;
}

bool BuildScene()
{
    g_scene = std::make_unique<Scene>();
    Scene& scene = *g_scene;
    scene.ramp = ToonLook::MakeRamp();
    for (const Place& place : kPlaces) {
        const std::shared_ptr<MouseObject3D> pet = LoadPet(place, scene.ramp);
        if (pet == nullptr) {
            return false;
        }
        scene.pets.push_back(pet);
        scene.drawList.Add(Draw3DEntry::Of(pet));
    }
    return true;
}

void DrawPets()
{
    g_scene->drawList.DrawEntries();
}

void Update(long /*frame*/)
{
    for (const std::shared_ptr<MouseObject3D>& pet : g_scene->pets) {
        pet->Update(1.0f / 30.0f);
    }
    g_scene->drawList.SortEntries(1.0f / 30.0f);
}

void DropScene()
{
    g_scene.reset();
}

SceneEntry Entry()
{
    SceneEntry entry{kCaptureFrame, {&BuildScene, kBackdropColour, nullptr, &DrawPets, &Update, &DropScene}};
    return entry;
}

} // namespace PetLineupScene
