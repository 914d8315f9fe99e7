#pragma once

#include "core/ui/TModalWindow.h"

namespace Velt {

// The demo's dialog: a pastel panel with a dark outline that closes itself when Escape is
// pressed. Sets the caller's flag when it is destroyed; the flag must outlive the dialog.
class DemoDialog : public TModalWindow {
public:
    DemoDialog(const TRect& rect, bool& closed);
    ~DemoDialog() override;

    void Draw() override;
    bool OnKeyDown(std::uint8_t key, std::uint32_t modifiers) override;

private:
    bool& m_closed;
};

} // namespace Velt
