// Draws cats with and without their burrito wrap to come side by side, as the game mode draws
// them (model, want bubble, row of hearts), over a plain cream floor, for a screenshot: the
// row of full hearts of a cat that must have its wrap first is told from the others' at a
// glance. The layout is what vg_capture_check burrito-hearts expects.
//
//   vg_scenes --scene=burrito-hearts --frames=N --capture=NAME.png

#include "BurritoHearts.h"
#include "SceneProgram.h"
#include "ShopScene.h"

#include "core/graphics/assets/TAssetMap.h"
#include "core/model/ContainerFiles.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/world/FloorGrid.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/mode/LevelWordReader.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/pets/CatManager.h"

#include <memory>
#include <string>
#include <vector>

namespace BurritoHeartsScene {

using namespace Velt;
using namespace BurritoHearts;

constexpr long kCaptureFrame = 10;
constexpr float kFrameSeconds = 1.0f / 30.0f;

struct Scene {
    TAssetMap assets;
    std::shared_ptr<FloorGrid> grid;
    std::unique_ptr<GameMode1> mode;
};

std::unique_ptr<Scene> g_scene;

// Every pet wants a wash; the wrap-first ones want the burrito wrap too.
std::string PetSection()
{
    std::string section;
    for (int index = 0; index < kPetCount; ++index) {
        const char* wants = kWantsWrapFirst[index] ? "1 6 " : "1 ";
        section += "Cat Cat_Type " + std::to_string(kPetTypes[index]) + " Health 30 Wants " + wants + "end end ";
    }
    return section + "end";
}

bool BuildScene()
{
    RegisterContainerAssetCreators();
    g_scene = std::make_unique<Scene>();
    Scene& scene = *g_scene;
    scene.assets.SetAutoLoad(true);
    SetGameAssetMap(&scene.assets);
    scene.grid = std::make_shared<FloorGrid>();
    scene.grid->SetShape(TVec2(float(kFirstX), float(kRowY)), TVec2(float(kStepX), 0.0f), TVec2(0.0f, 1.0f));
    scene.grid->SetSize(kPetCount, 1);
    scene.mode = std::make_unique<GameMode1>();

    const std::string section = PetSection();
    WordList words = ShopScene::WordsOf(section.c_str());
    LevelWordReader reader(words, "burrito-hearts");
    scene.mode->GetCats().Load(reader);
    const std::vector<std::shared_ptr<Cat>>& pets = scene.mode->GetCats().GetPets();
    if (pets.size() != std::size_t(kPetCount)) {
        return false;
    }
    for (std::size_t i = 0; i < pets.size(); ++i) {
        pets[i]->SetFloorTile(scene.grid, int(i), 0);
        pets[i]->HandleMessage("Reset_Look");
        pets[i]->QueueAnimation("Idle", MouseObject3D::kUntilReplaced);
    }
    return true;
}

void DrawPets()
{
    g_scene->mode->GetDraw3D().DrawEntries();
}

void Update(long /*frame*/)
{
    Scene& scene = *g_scene;
    for (const std::shared_ptr<Cat>& pet : scene.mode->GetCats().GetPets()) {
        pet->Update(kFrameSeconds);
    }
    scene.mode->GetDraw3D().SortEntries(kFrameSeconds);
}

void DropScene()
{
    SetGameAssetMap(nullptr);
    g_scene.reset();
}

SceneEntry Entry()
{
    SceneEntry entry{kCaptureFrame, {&BuildScene, kBackdropColour, nullptr, &DrawPets, &Update, &DropScene}};
    entry.repeatable = true;
    return entry;
}

} // namespace BurritoHeartsScene
