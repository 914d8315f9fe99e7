// Draws two of the shop's pets on a floor grid for a screenshot, as a level's pet section
// makes them: a black-and-white cat that walks two tiles along its row and a shepherd that
// stands, each dressed by its kind (model, clips, skin), toon-shaded and inked, with its
// want bubble showing the service it wants next over its head. The layout is what
// vg_capture_check pets-on-floor expects.
//
//   vg_scenes --scene=pets-on-floor --frames=N --capture=NAME.png
//
// The window is closed after N frames and the program quits on that close request; the
// capture is taken of frame 55, after the cat has reached its last tile.

#include "SceneProgram.h"
#include "ShopScene.h"

#include "core/foundation/TColor.h"
#include "core/graphics/assets/TAssetMap.h"
#include "core/model/ContainerFiles.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/tests/ToonLook.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/PathStep.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/mode/LevelWordReader.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/pets/CatManager.h"

#include <memory>
#include <vector>

namespace PetsOnFloorScene {

using namespace Velt;

constexpr long kCaptureFrame = 55;
constexpr float kFrameSeconds = 1.0f / 30.0f;

// The checker looks for the same colours and places.
const TColor kBackdrop(0.98f, 0.95f, 0.9f, 1.0f);
const TColor kTileLight(0.66f, 0.89f, 0.78f, 1.0f);
const TColor kTileDark(0.52f, 0.78f, 0.68f, 1.0f);
const TColor kInk(0.2f, 0.17f, 0.25f, 1.0f);

// The cat (type 4) wants drying first, the shepherd (type 10) shampoo.
const char kPetSection[] = "Cat Cat_Type 4 Health 30 Wants 2 end Scale 1.9 end "
                           "Cat Cat_Type 10 Health 30 Wants 0 4 end Scale 1.9 end end";

struct Scene {
    TAssetMap assets;
    std::shared_ptr<FloorGrid> grid;
    std::unique_ptr<GameMode1> mode;
    std::shared_ptr<TTexture> ramp;
};

std::unique_ptr<Scene> g_scene;

bool BuildScene()
{
    RegisterContainerAssetCreators();
    g_scene = std::make_unique<Scene>();
    Scene& scene = *g_scene;
    scene.assets.SetAutoLoad(true);
    SetGameAssetMap(&scene.assets);
    scene.grid = std::make_shared<FloorGrid>();
    scene.grid->SetShape(TVec2(400.0f, 200.0f), TVec2(64.0f, 24.0f), TVec2(-64.0f, 24.0f));
    scene.grid->SetSize(6, 6);
    scene.ramp = ToonLook::MakeRamp();
    scene.mode = std::make_unique<GameMode1>();

    WordList words = ShopScene::WordsOf(kPetSection);
    LevelWordReader reader(words, "pets-on-floor");
    scene.mode->GetCats().Load(reader);
    const std::vector<std::shared_ptr<Cat>>& pets = scene.mode->GetCats().GetPets();
    if (pets.size() != 2) {
        return false;
    }
    pets[0]->SetFloorTile(scene.grid, 0, 3);
    pets[1]->SetFloorTile(scene.grid, 4, 1);
    for (const std::shared_ptr<Cat>& pet : pets) {
        pet->HandleMessage("Reset_Look");
        if (pet->GetRestModel() == nullptr) {
            return false;
        }
        ToonLook::ToonShade(
            *pet->GetRestModel(), pet->skin, scene.ramp, kInk, 3.0f, TVec3(0.4f, -0.6f, -0.7f));
    }
    // The cat walks two tiles along its row; the shepherd sits.
    pets[0]->QueueAnimation("Walking", MouseObject3D::kUntilReplaced);
    pets[1]->QueueAnimation("Sit_Idle_01", MouseObject3D::kUntilReplaced);
    PathStep step;
    step.floor = scene.grid;
    step.y = 3;
    for (int x : {1, 2}) {
        step.x = x;
        pets[0]->QueueStep(step);
    }
    return true;
}

// The floor's tiles in two greens.
void DrawFloor()
{
    ShopScene::DrawFloorTiles(*g_scene->grid, 0.92f, kTileLight, kTileDark);
}

// The pets through the game mode's draw list, each with its overlay: the want bubble over
// its head and its hearts.
void DrawPets()
{
    g_scene->mode->GetDraw3D().DrawEntries();
}

void Update(long /*frame*/)
{
    Scene& scene = *g_scene;
    for (const std::shared_ptr<Cat>& pet : scene.mode->GetCats().GetPets()) {
        pet->WalkStep(kFrameSeconds);
        pet->MouseObject3D::Update(kFrameSeconds);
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
    SceneEntry entry{kCaptureFrame, {&BuildScene, kBackdrop, &DrawFloor, &DrawPets, &Update, &DropScene}};
    // The pets pick their idle moves from the generator: only a run from the fixed seed draws
    // the same capture every time.
    entry.repeatable = true;
    return entry;
}

} // namespace PetsOnFloorScene
