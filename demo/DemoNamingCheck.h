#pragma once

#include "core/graphics/TBackBufferCapture.h"

#include <string>

namespace Velt {
class TRenderer;
}

// The self-test's part for the Lua naming dialog (scripts/naming.lua): from a starting frame
// it clicks into the name field, types "<b>Tib", drags the fluffiness slider's knob to the
// right end of its rail, captures the screen and presses OK, all as injected input through
// the platform's event queue. Check then asks for the script's answer "ok:bTib:<fluffiness>"
// (the name field drops the markup characters) with the fluffiness near 1, and for the typed
// name visible in the captured field. Main thread only; the capture's texture goes with the
// object.
class TDemoNamingCheck {
public:
    explicit TDemoNamingCheck(long firstFrame);

    // Called once per frame from the update with the frame's number.
    void Step(long frame);
    // Around the frame's drawing.
    void BeforeDraw(Velt::TRenderer& renderer, long frame);
    void AfterDraw(Velt::TRenderer& renderer);
    // The last frame that injects input.
    long LastFrame() const;

    // Prints what is wrong; true when the answer and the capture are right.
    bool Check(const std::string& scriptAnswer) const;

private:
    bool CheckAnswer(const std::string& scriptAnswer) const;
    bool CheckCapture() const;

    long m_firstFrame;
    Velt::TBackBufferCapture m_capture;
};
