#pragma once

// The line-up that vg_scenes --scene=pet-lineup draws and vg_capture_check pet-lineup checks: which pet
// stands where, in which skin, turned which way and caught at which moment of which clip.

#include "core/foundation/TColor.h"

namespace PetLineup {

constexpr float kPi = 3.14159265f;
// The shop's scale for a pet of "Scale" 2.
constexpr float kPetScale = 100.0f;

// Turns about the vertical axis, as the shop turns a pet to face a screen direction.
constexpr float kFacingLeft = 0.0f;
constexpr float kFacingRight = kPi;
constexpr float kFacingPlayer = -0.5f * kPi;

// How the model tool made a family for the shop: its scale and how far its feet (the skin's,
// inside the outline shell that the line-up leaves out) hang below its origin, in model
// units. The line-up shows each animal at the size it was designed at, its scale divided by
// the shop's.
struct ModelSize {
    float scale;
    float feetDrop;
};

constexpr ModelSize kCatSize = {0.43f, 0.262f};
constexpr ModelSize kDobermanSize = {0.37f, 0.262f};
constexpr ModelSize kShepherdSize = {0.355f, 0.262f};
constexpr ModelSize kPugSize = {0.54f, 0.262f};
constexpr ModelSize kRabbitSize = {0.45f, 0.222f};
constexpr ModelSize kSkunkSize = {0.48f, 0.262f};
constexpr ModelSize kMouseSize = {1.0f, 0.0f};

struct Place {
    const char* file;
    const char* skin;
    // The point between the pet's feet on the screen.
    int x;
    int y;
    float turn;
    float seconds;
    ModelSize size;
};

const Place kPlaces[] = {
    {"cats/models/cat_walk.dae", "cats/textures/bwcat.png", 110, 250, kFacingLeft, 0.25f, kCatSize},
    {"cats/dogs/dog_dob_idle.dae", "cats/textures/dog_dober.png", 290, 250, kFacingRight, 0.0f, kDobermanSize},
    {"cats/dogs/dog_ger_walk.dae", "cats/textures/dog_ger_shep.png", 480, 250, kFacingLeft, 0.2f, kShepherdSize},
    {"cats/dogs/dog_pug_sit_idle.dae", "cats/textures/dog_pug.png", 680, 250, kFacingLeft, 0.0f, kPugSize},
    {"cats/others/rabbit_sit_idle.dae", "cats/textures/rabbit_white.png", 90, 530, kFacingRight, 0.0f, kRabbitSize},
    {"cats/others/skunk_walking.dae", "cats/textures/skunk.png", 250, 530, kFacingLeft, 0.3f, kSkunkSize},
    {"cats/models/cat_sitting_idle.dae", "cats/textures/solidorangecat.png", 400, 530, kFacingPlayer, 0.0f, kCatSize},
    {"cats/others/mouse_walk.dae", "cats/textures/solidgraycat.png", 520, 530, kFacingLeft, 0.1f, kMouseSize},
    {"cats/dogs/dog_ger_toung.dae", "cats/textures/dog.png", 680, 530, kFacingLeft, 0.0f, kShepherdSize},
};

const Velt::TColor kBackdropColour(0.98f, 0.95f, 0.9f, 1.0f);
const Velt::TColor kInkColour(0.2f, 0.17f, 0.25f, 1.0f);

} // namespace PetLineup
