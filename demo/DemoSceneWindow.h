#pragma once

#include "core/ui/TWindow.h"

namespace Velt {

// A window that draws the demo's animated scene through a function of the demo's own.
class DemoSceneWindow : public TWindow {
public:
    using TDrawFunction = void (*)();

    DemoSceneWindow(int width, int height, TDrawFunction draw);

    void Draw() override;

private:
    TDrawFunction m_draw;
};

} // namespace Velt
