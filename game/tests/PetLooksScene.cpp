// Draws the shop's pets at the shop's own size for a screenshot, each as the game mode draws
// it (model, clip and skin of its kind, the model's own outline, no toon shading) with its
// want bubble, hearts and service particles: a column a kind (the orange cat, the black-and-
// white cat, the Persian, the Doberman, the shepherd, the pug, the white rabbit, the skunk)
// and a row a look (clean with nothing left to want, walking on the spot; dirty with fleas,
// wet with drops, dried with loose fur, sitting), over a plain cream floor. The layout is what
// vg_capture_check pet-looks expects.
//
//   vg_scenes --scene=pet-looks --frames=N --capture=NAME.png
//
// The window is closed after N frames and the program quits on that close request; the
// capture is taken of frame 40, when each look's particles are about.
//
// The scene burrito-hearts draws the same way cats with and without their burrito wrap to
// come side by side (BurritoHearts.h), for vg_capture_check burrito-hearts: the row of full
// hearts of a cat that must have its wrap first is told from the others' at a glance.
//
//   vg_scenes --scene=burrito-hearts --frames=N --capture=NAME.png

#include "BurritoHearts.h"
#include "PetLooks.h"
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

namespace PetLooksScene {

using namespace Velt;
using namespace PetLooks;

constexpr long kCaptureFrame = 40;
constexpr long kBurritoHeartsCaptureFrame = 10;
constexpr float kFrameSeconds = 1.0f / 30.0f;

struct Scene {
    TAssetMap assets;
    std::shared_ptr<FloorGrid> grid;
    std::unique_ptr<GameMode1> mode;
};

std::unique_ptr<Scene> g_scene;

// The level's pet section: every kind in every look, row by row.
std::string PetSection()
{
    std::string section;
    for (const char* wants : kLookWants) {
        for (int type : kKindTypes) {
            section += "Cat Cat_Type " + std::to_string(type) + " Health 30 Wants " + wants + "end end ";
        }
    }
    return section + "end";
}

// A fresh scene with the section's pets on a grid of the columns and rows from the point, a
// step apart; false when the section did not give one pet a place.
bool BuildPets(const std::string& section, const TVec2& first, const TVec2& step, int columns, int rows)
{
    RegisterContainerAssetCreators();
    g_scene = std::make_unique<Scene>();
    Scene& scene = *g_scene;
    scene.assets.SetAutoLoad(true);
    SetGameAssetMap(&scene.assets);
    scene.grid = std::make_shared<FloorGrid>();
    scene.grid->SetShape(first, TVec2(step.x, 0.0f), TVec2(0.0f, step.y));
    scene.grid->SetSize(columns, rows);
    scene.mode = std::make_unique<GameMode1>();

    WordList words = ShopScene::WordsOf(section.c_str());
    LevelWordReader reader(words, "pet-looks");
    scene.mode->GetCats().Load(reader);
    const std::vector<std::shared_ptr<Cat>>& pets = scene.mode->GetCats().GetPets();
    if (pets.size() != size_t(columns * rows)) {
        return false;
    }
    for (size_t i = 0; i < pets.size(); ++i) {
        pets[i]->SetFloorTile(scene.grid, int(i) % columns, int(i) / columns);
        pets[i]->HandleMessage("Reset_Look");
    }
    return true;
}

bool BuildScene()
{
    if (!BuildPets(PetSection(), TVec2(float(kFirstX), float(kFirstY)),
            TVec2(float(kColumnStep), float(kRowStep)), kKindCount, kLookCount)) {
        return false;
    }
    const std::vector<std::shared_ptr<Cat>>& pets = g_scene->mode->GetCats().GetPets();
    for (size_t i = 0; i < pets.size(); ++i) {
        // The clean pets walk on the spot, the lowest pose the shop shows them in for long:
        // their size is measured there.
        const bool clean = int(i) / kKindCount == kClean;
        pets[i]->QueueAnimation(clean ? "Walking" : "Idle", MouseObject3D::kUntilReplaced);
    }
    return true;
}

// Every burrito-hearts pet wants a wash; the wrap-first ones want the burrito wrap too.
std::string BurritoHeartsSection()
{
    std::string section;
    for (int index = 0; index < BurritoHearts::kPetCount; ++index) {
        const char* wants = BurritoHearts::kWantsWrapFirst[index] ? "1 6 " : "1 ";
        section += "Cat Cat_Type " + std::to_string(BurritoHearts::kPetTypes[index]) + " Health 30 Wants "
            + wants + "end end ";
    }
    return section + "end";
}

bool BuildBurritoHearts()
{
    namespace Row = BurritoHearts;
    if (!BuildPets(BurritoHeartsSection(), TVec2(float(Row::kFirstX), float(Row::kRowY)),
            TVec2(float(Row::kStepX), 1.0f), Row::kPetCount, 1)) {
        return false;
    }
    for (const std::shared_ptr<Cat>& pet : g_scene->mode->GetCats().GetPets()) {
        pet->QueueAnimation("Idle", MouseObject3D::kUntilReplaced);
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

SceneEntry EntryOfBurritoHearts()
{
    SceneEntry entry{kBurritoHeartsCaptureFrame,
        {&BuildBurritoHearts, BurritoHearts::kBackdropColour, nullptr, &DrawPets, &Update, &DropScene}};
    entry.repeatable = true;
    return entry;
}

} // namespace PetLooksScene
