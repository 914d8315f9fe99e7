#pragma once

#include "core/foundation/TRect.h"
#include "core/foundation/TVec2.h"

#include <memory>

class MouseObject;
class TextPackage;

// One of the four kittens at the corners of the hungry-kittens field: the rectangle its
// sprite covers as drawn (what catches a ball), the corner it sits at, its sprite object
// (which plays the snap), the snap timer in animation frames (0 while resting), its score
// and score text, and whether it is snapping. A new kitten has an empty rectangle at the
// origin, no objects, no score and rests; the window sets it up right after.
//
// A plain value held in the window's array; copies share the objects. Main thread.
struct HpcKitten {
    Velt::TRect bounds;
    Velt::TVec2 corner;
    std::shared_ptr<MouseObject> object;
    float snapTimer = 0.0f;
    int score = 0;
    std::shared_ptr<TextPackage> scoreText;
    bool snapping = false;
};
