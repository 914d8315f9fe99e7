#pragma once

#include "core/foundation/TColor.h"
#include "core/ui/TModalWindow.h"

namespace Velt {

// The modal at the bottom of the stack, named "_screen_": it covers whatever lies below it,
// fills the viewport with its background colour every frame and draws the window manager's
// background texture. The platform makes one when it sets up the display.
class TScreen : public TModalWindow {
public:
    VG_DECLARE_FACTORY_CLASS(TScreen);

    TScreen();
    ~TScreen() override;

    void Draw() override;

    const TColor& GetBackgroundColor() const { return m_background; }
    void SetBackgroundColor(const TColor& color) { m_background = color; }

private:
    TColor m_background;
};

} // namespace Velt
