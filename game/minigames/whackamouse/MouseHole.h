#pragma once

#include <memory>

namespace Velt {
class TTexture;
}

class MouseObject;
class PaperAnimation;

// One of the nine floor squares of whack-a-mouse, at column and row 0 to 2 (hole k of the
// window's list has column k / 3 and row k mod 3): the clickable square, its two pictures
// (on while a mouse is up, off otherwise), the mouse actor standing on it, the seconds the
// mouse that is up stays up, and whether one is. Missing pictures or animation draw nothing.
//
// A plain value held in the window's list; copies share the square, pictures and mouse. Main
// thread.
struct MouseHole {
    // Puts a mouse up for the seconds: the on picture, the mouse shown. Nothing while one is
    // up already (that mouse keeps its time); true when it went up.
    bool PopUp(float seconds);
    // Sends the mouse that is up down again: the off picture, the mouse hidden, no time left.
    // True when one was up.
    bool Drop();

    std::shared_ptr<MouseObject> square;
    std::shared_ptr<Velt::TTexture> onImage;
    std::shared_ptr<Velt::TTexture> offImage;
    std::shared_ptr<PaperAnimation> mouse;
    int column = 0;
    int row = 0;
    float timeLeft = 0.0f;
    bool up = false;
};
