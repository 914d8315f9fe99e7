#pragma once

#include "core/foundation/TColor.h"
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

// The dark outline of the panels, which the demo's tiles share.
inline const TColor kDemoOutline(0.20f, 0.17f, 0.25f, 1.0f);

} // namespace Velt
