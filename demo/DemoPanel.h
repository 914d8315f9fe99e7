#pragma once

#include "core/ui/TWindow.h"

namespace Velt {

// A pastel panel with a dark outline behind a group of widgets: the demo's own window type,
// which its Lua scripts create by the name "DemoPanel". Main thread only.
class DemoPanel : public TWindow {
public:
    VG_DECLARE_FACTORY_CLASS(DemoPanel);

    void Draw() override;
};

// Draws the panel over the whole viewport of a window of that size.
void DrawDemoPanel(int width, int height);

} // namespace Velt
