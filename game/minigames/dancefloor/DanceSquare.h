#pragma once

#include "core/foundation/TString.h"
#include "game/minigames/kit/BlinkSquare.h"

#include <memory>

class MouseObject;

// One square of the 3 x 3 dance floor: its blinking floor square, where it lies (column 0
// west to 2 east, row 0 north to 2 south) and the cat dancing on it. A dance plays the
// dancer's animation forwards to its last frame and back to frame 0 at 50 frames a second;
// three such runs make one dance, after which the dancer holds its frame until the next
// SetAnimation (or until the window resets the run count: 2 gives a single run).
//
// A plain value held in the window's list; copies share the objects. A square without a
// dancer keeps the counts but shows nothing. Main thread.
struct DanceSquare {
    static constexpr float kFramesPerSecond = 50.0f;
    static constexpr int kRunsPerDance = 3;

    // The dancer shows the animated texture of the file (none when the file does not
    // exist: a dance of 0 frames, which ends after three updates), and the dance starts
    // afresh from frame 0, forwards, with no run done.
    void SetAnimation(const Velt::TString& animationFile);
    // Moves the dance on by dt seconds and shows the frame reached (its fraction cut off);
    // nothing once the dance is over. Turning at the last frame and at frame 0 happen in
    // the update that passes them; only falling below frame 0 completes a run.
    void AdvanceAnimation(float dt);
    bool IsDanceOver() const { return cyclesDone >= kRunsPerDance; }

    BlinkSquare floor;
    std::shared_ptr<MouseObject> dancer;
    int column = 0;
    int row = 0;
    int frameCount = 0;
    float framePosition = 0.0f;
    float playDirection = 1.0f;
    int cyclesDone = 0;
};
