#pragma once

#include <memory>

namespace Velt {
class TTexture;
} // namespace Velt

class MouseObject;

// One coloured floor square of a minigame board that switches between its lit and its
// unlit picture: the square's object (whose sprite shows one of the two pictures), the two
// pictures, the time left until the next switch, the fixed switching interval in seconds
// and whether the lit picture shows. A plain value: copies share the object and the
// pictures, and the owning window advances the timer and swaps the pictures. Main thread.
struct BlinkSquare {
    std::shared_ptr<MouseObject> square;
    std::shared_ptr<Velt::TTexture> onImage;
    std::shared_ptr<Velt::TTexture> offImage;
    float blinkTimer = 0.0f;
    float blinkPeriod = 0.0f;
    bool lit = false;
};
