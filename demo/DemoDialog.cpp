/*
 * Draws a panel over the whole window, pops itself from the window manager on Escape and leaves
 * other keys to TModalWindow.
 */
#include "demo/DemoDialog.h"

#include "core/foundation/TEvent.h"
#include "core/ui/TWindowManager.h"
#include "demo/DemoPanel.h"

namespace Velt {

DemoDialog::DemoDialog(const TRect& rect, bool& closed) : m_closed(closed)
{
    SetName("demoDialog");
    SetPosition(rect.left, rect.top);
    SetSize(rect.right - rect.left, rect.bottom - rect.top);
}

DemoDialog::~DemoDialog()
{
    m_closed = true;
}

void DemoDialog::Draw()
{
    DrawDemoPanel(GetWidth(), GetHeight());
}

bool DemoDialog::OnKeyDown(std::uint8_t key, std::uint32_t modifiers)
{
    if (key == kKeyEscape) {
        if (TWindowManager* manager = GetWindowManager()) {
            manager->DoPopModal(GetIdText());
        }
        // Escape counts as handled even when there is no window manager to pop the dialog.
        return true;
    }
    return TModalWindow::OnKeyDown(key, modifiers);
}

} // namespace Velt
