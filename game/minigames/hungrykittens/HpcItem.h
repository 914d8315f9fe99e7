#pragma once

#include "core/foundation/TRect.h"
#include "core/foundation/TVec2.h"

#include <cstdint>
#include <memory>

class PaperAnimation;

// One ball flying across the hungry-kittens field: the rectangle its picture covers (what
// meets the walls and the kittens), its centre, the actor that plays its animation, its
// velocity in pixels per second and the points a catch gives. The rectangle is the actor's
// sprite's bounds under the identity draw spec, with the actor's scale and turn
// applied, so that it matches the picture before its first draw too.
//
// A new ball starts at the field's centre from three random draws (Launch); a yellow ball
// is worth 3 points, the others 1. A missing animation leaves the actor without a picture.
//
// A plain value held in the window's list; copies share the actor. Without an actor the
// rectangle is left as it is. Main thread.
struct HpcItem {
    enum Colour { kBlue, kGreen, kRed, kYellow, kColourCount };

    static constexpr float kLaunchThreshold = 3.0f;
    static constexpr float kScale = 0.125f;
    static constexpr float kSecondsPerFrame = 0.3f;

    // The ball's animation for colour 0 to 3.
    static const char* GetAnimationName(int colour);
    // A ball at (400, 300) heading (directionDraw mod 360) degrees at (speedDraw mod 25) + 100
    // pixels a second, pushed off the axes by kLaunchThreshold, of colour (colourDraw AND 3),
    // its actor playing the colour's animation for ever, turned along the
    // heading and scaled by kScale, its rectangle set.
    static HpcItem Launch(std::uint32_t directionDraw, std::uint32_t speedDraw, std::uint32_t colourDraw);
    // A component c with 0 <= c < threshold becomes threshold, one with -threshold < c < 0
    // becomes -threshold; x is looked at first and only the first such component changes.
    static void PushOffAxes(Velt::TVec2& velocity, float threshold);

    // position += velocity x step; the actor's sprite moves to the new position (relative
    // to the actor's anchor) and the rectangle follows.
    void Move(float step);
    void UpdateBounds();

    Velt::TRect bounds;
    Velt::TVec2 position;
    std::shared_ptr<PaperAnimation> actor;
    Velt::TVec2 velocity;
    int value = 0;
    int colour = kBlue;
};
