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
// A snap runs through the frames of the sprite's animation at kFramesPerSecond and ends
// once the timer's whole part passes the frame count; a ball is caught only in the snap's
// first half (timer above 0 and below half the frame count). Both lengths come from the
// animation the sprite shows; a kitten without one counts one frame (the sprite's answer),
// so its snap still ends after a few ticks. Without a sprite object the frame count is 0:
// the snap ends at once and catches nothing.
//
// A plain value held in the window's array; copies share the objects. Main thread.
struct HpcKitten {
    static constexpr float kFramesPerSecond = 40.0f;

    // Starts a snap; a kitten already snapping goes on where it is.
    void StartSnap() { snapping = true; }
    // Advances a snap by dt seconds, ends it when it has run its course, shows the timer's
    // frame (the last one while the timer stands on the frame count) and refreshes the
    // rectangle; a resting kitten keeps its frame and rectangle.
    void AdvanceSnap(float dt);
    // In the first half of a snap.
    bool CanCatch() const;
    int GetFrameCount() const;
    // The sprite's bounds under the identity draw spec; nothing without a sprite object.
    void UpdateBounds();
    // Adds the points and rewrites the score text ("hpc_score" with its "[1]" replaced).
    void AddScore(int points);
    void ShowScore();

    Velt::TRect bounds;
    Velt::TVec2 corner;
    std::shared_ptr<MouseObject> object;
    float snapTimer = 0.0f;
    int score = 0;
    std::shared_ptr<TextPackage> scoreText;
    bool snapping = false;
};
