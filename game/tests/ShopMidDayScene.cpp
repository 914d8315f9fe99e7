// The shop in the middle of a day, drawn the way the game draws it: the game object reads the
// first sample level through the game mode's level reader on the game mode's first tick
// (street, wall and floor from the art, the counters, the belt with its station ring, the
// groomer, the customers and the goals). The groomer mans the wash station; four pets are
// put on the belt, and the level's customers bring theirs to the drop-off counter, where
// they wait with their want bubbles. The shop is then ticked at a fixed step in the order
// of the game mode's tick, and each frame is drawn by the game mode itself, board and pause
// button included. The layout is what vg_capture_check shop-mid-day expects.
//
//   vg_scenes --scene=shop-mid-day --frames=N --capture=NAME.png
//
// The capture is taken of frame 20, about 5.3 seconds into the day.

#include "SceneProgram.h"
#include "ShopScene.h"

#include "core/foundation/TColor.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/tests/ToonLook.h"
#include "game/shop/conveyor/Conveyor.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/mode/LevelWordReader.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/stations/Station.h"

#include <iterator>
#include <memory>

namespace ShopMidDayScene {

using namespace Velt;

constexpr long kCaptureFrame = 20;
constexpr float kTickSeconds = 1.0f / 30.0f;
constexpr int kTicksPerFrame = 8;

const TColor kBackdrop(0.0f, 0.0f, 0.0f, 1.0f);
const TColor kInk(0.2f, 0.17f, 0.25f, 1.0f);

const char kPetSection[] = "Cat Cat_Type 4 Health 30 Wants 1 end Scale 1.9 end "
                           "Cat Cat_Type 10 Health 30 Wants 3 end Scale 1.9 end "
                           "Cat Cat_Type 1 Health 30 Wants 1 end Scale 1.9 end "
                           "Cat Cat_Type 15 Health 30 Wants 4 end Scale 1.9 end end";
// Where on the belt each pet is put, relative to the belt.
const TVec2 kPetStarts[] = {TVec2(214, 271), TVec2(-26, 151), TVec2(94, 271), TVec2(-86, 181)};

std::shared_ptr<TTexture> g_ramp;

void ShadePet(Cat& pet)
{
    if (pet.GetRestModel() != nullptr) {
        ToonLook::ToonShade(*pet.GetRestModel(), pet.skin, g_ramp, kInk, 3.0f, TVec3(0.4f, -0.6f, -0.7f));
    }
}

bool PutPetsOnBelt(GameMode1& mode)
{
    const std::shared_ptr<Conveyor> belt
        = CastToConveyor(mode.GetStations().FindStation(Conveyor::kBeltHandle).get());
    if (belt == nullptr) {
        return false;
    }
    WordList words = ShopScene::WordsOf(kPetSection);
    LevelWordReader reader(words, "shop-mid-day");
    const std::size_t before = mode.GetCats().GetPets().size();
    mode.GetCats().Load(reader);
    const std::vector<std::shared_ptr<Cat>> pets = mode.GetCats().GetPets();
    if (pets.size() != before + std::size(kPetStarts)) {
        return false;
    }
    // The trays take their places with the first update.
    mode.GetStations().UpdateAll(0.0f);
    for (std::size_t i = 0; i < std::size(kPetStarts); ++i) {
        ShadePet(*pets[before + i]);
        belt->PutPetOnTray(pets[before + i], belt->GetSpritePosition() + kPetStarts[i]);
    }
    return true;
}

bool BuildScene()
{
    GameMode1* mode = ShopScene::OpenSampleLevel(0, "shop mid-day scene");
    if (mode == nullptr) {
        return false;
    }
    g_ramp = ToonLook::MakeRamp();
    return ShopScene::ManTheWashStation(*mode) && PutPetsOnBelt(*mode);
}

void Update(long /*frame*/)
{
    for (int i = 0; i < kTicksPerFrame; ++i) {
        ShopScene::TickShop(*ShopScene::CurrentSampleLevel().mode, kTickSeconds);
    }
}

void DropScene()
{
    ShopScene::CloseSampleLevel();
    g_ramp.reset();
}

SceneEntry Entry()
{
    SceneEntry entry{
        kCaptureFrame, {&BuildScene, kBackdrop, nullptr, &ShopScene::DrawSampleLevel, &Update, &DropScene}};
    // The pets pick their idle moves from the generator: only a run from the fixed seed draws
    // the same capture every time.
    entry.repeatable = true;
    return entry;
}

} // namespace ShopMidDayScene
