#pragma once

#include "game/framework/world/CursorImage.h"

class MouseObject;

// The state of an animated mouse cursor, kept by the window that shows it: the clickable
// object whose animated sprite holds the cursor's frames, the frame shown and the time left
// until the next, and the device cursor image wanted and last applied. While animating,
// the device cursor is hidden and the object's sprite shows a new frame every 0.25 s; the
// platform is told about the wanted image only when it differs from the applied one. The
// holder does not own the cursor object. Main thread only.
class CursorHolder {
public:
    static constexpr float kFrameSeconds = 0.25f;

    // Advances the cursor by dt seconds; nothing while not animating.
    void AdvanceFrame(float dt);
    // Hands the wanted image to the platform when texture or hot spot differ from the
    // applied one; the applied image becomes the wanted one.
    void ApplyWantedImage();

    CursorImage current;
    CursorImage wanted;
    MouseObject* cursorObject = nullptr;
    bool animating = false;
    float countdown = 0.0f;
    int frame = 0;
};
