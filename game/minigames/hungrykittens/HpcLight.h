#pragma once

#include <memory>

namespace Velt {
class TTexture;
}

class MouseObject;

// One of the nine coloured floor lights under the hungry-kittens field, at column and row
// 0 to 2 (centred on (400 + 158 (column - 1), 300 + 144 (row - 1))): its sprite object, the
// two pictures of its colour, the seconds until it next flips and the seconds between flips,
// and whether it is lit. The period and first timer come from the engine's 15-bit generator
// (0.8 to 1.4 s; the timer a fraction of the period). Missing pictures draw nothing.
//
// A plain value held in the window's list; copies share the object and pictures. Main thread.
struct HpcLight {
    static constexpr float kShortestPeriod = 0.8f;
    static constexpr float kPeriodSpread = 0.6f;

    // Places the sprite, draws period and timer from the generator (two draws) and shows
    // the off picture.
    void Place(int column, int row);
    // Counts the timer down; at 0 or below it starts again from the period and flips the light.
    void Advance(float dt);
    // Shows the picture of the lit state.
    void SetLit(bool on);

    int column = 0;
    int row = 0;
    std::shared_ptr<MouseObject> object;
    std::shared_ptr<Velt::TTexture> onImage;
    std::shared_ptr<Velt::TTexture> offImage;
    float timer = 0.0f;
    float period = 0.0f;
    bool lit = false;
};
