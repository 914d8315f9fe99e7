#pragma once

#include "game/framework/app/BaseWindow.h"
#include "game/framework/app/FrameTimer.h"
#include "game/screens/startmenu/StarQuad.h"

#include <memory>

class MouseObject;

// The star burst played between the start menu and the story: for 1.5 s the game's logo,
// one textured quad, bursts out of the screen centre, turns once about its vertical axis
// (edge-on at 0.5 s and 1.0 s, mirrored between them) and shrinks back to the point, while
// the star picture grows from 0.1 to 2.0 times its size and back behind it. The 1.5 s are
// six phases of 0.25 s moving the logo's corners straight between seven key frames.
//
// The star picture is scaled about its point at half its width and three quarters of its
// height ((400, 450) of a screen-sized picture), which sits at (400, 620) on the screen, so
// the stars rise from below the logo whatever the picture's size.
//
// Scripts create it by the class name "StarTrans" inside a dialog of its own
// (scripts/star_trans.lua); the tick that carries the time past 1.5 s pops that dialog and
// leaves the picture as it was; a tick that still comes before the deferred destruction asks
// again and finds nothing to pop. The time comes from the game object's frame clock (its own
// without a game object), capped at 0.05 s per tick, so a slow machine stretches the burst
// instead of skipping it. It takes no input. Identity: factory ClassId; IsKindOf true for
// StarTrans, BaseWindow and TWindow. Main thread only.
class StarTrans final : public BaseWindow {
public:
    VG_DECLARE_FACTORY_CLASS(StarTrans);

    static constexpr int kTickMs = 20;
    static constexpr float kDuration = 1.5f;

    StarTrans();
    ~StarTrans() override;

    // The logo's corners and the star picture's scale at that many seconds into the burst
    // (times outside 0..1.5 are held to it).
    static StarQuad::Corners LogoCornersAt(float elapsed);
    static float StarScaleAt(float elapsed);

    // Takes the focus of its dialog and starts the 20 ms tick.
    void Init(Velt::TWindowStyle& style) override;
    // Advances by the frame clock's step. Always true.
    bool Animate() override;
    // Moves the burst on by dt seconds; past 1.5 s it pops its dialog instead.
    void Advance(float dt);
    // The stars, then the logo over them, in a 2D block of its own unless one is open.
    void Draw() override;

    float GetElapsed() const { return mElapsed; }
    float GetStarScale() const { return mStarScale; }
    const StarQuad& GetLogo() const { return mQuad; }
    const std::shared_ptr<MouseObject>& GetStars() const { return mStars; }

private:
    void BuildStars();
    float NextFrameTime();

    std::shared_ptr<MouseObject> mStars;
    StarQuad mQuad;
    float mElapsed = 0.0f;
    float mStarScale = 0.1f;
    FrameTimer mFrameClock;
};
