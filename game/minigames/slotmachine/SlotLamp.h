#pragma once

#include <memory>

namespace Velt {
class TTexture;
}

class MouseObject;

// One lamp of the slot machine behind a reel cell: a picture that blinks between its on
// and off images, each state lasting its period. Its period (0.8 to 1.4 s) and the time
// left of its first state come from the engine's plain generator (TRand15), two draws;
// Light shows the state. The lamp is not clickable and takes no part in the game. A plain
// value owned by its window. Main thread.
struct SlotLamp {
    static constexpr float kShortestPeriod = 0.8f;
    static constexpr float kPeriodSpread = 0.6f;

    // A lamp with its picture placed at (x, y), unlit, its period and timer drawn.
    static SlotLamp Make(float x, float y);

    // Shows the on or the off image.
    void Light(bool on);
    // Counts down; at 0 or below the timer starts a whole period again (the overshoot is
    // dropped) and the lamp toggles.
    void Blink(float dt);

    std::shared_ptr<MouseObject> picture;
    std::shared_ptr<Velt::TTexture> onImage;
    std::shared_ptr<Velt::TTexture> offImage;
    float timer = 0.0f;
    float period = 0.0f;
    bool lit = false;
};
