/*
 * Works in two walks with one spider: the first leaves the group start in m_groupStart and the
 * second reads it, with StartSecondPass called in between.
 */
#include "core/ui/TRadioButtonSpider.h"

#include "core/ui/TButton.h"

namespace Velt {

bool TRadioButtonSpider::Visit(TWindow* window)
{
    return m_pass == 0 ? FindGroupStart(window) : SwitchOffGroup(window);
}

bool TRadioButtonSpider::FindGroupStart(TWindow* window)
{
    // Tested before the walk stops at the button, so a button that begins its group is its own
    // start.
    if (window->HasFlags(TWindow::kFlagBeginsGroup)) {
        m_groupStart = window;
    }
    return window != m_button;
}

bool TRadioButtonSpider::SwitchOffGroup(TWindow* window)
{
    if (!m_started) {
        if (window != m_groupStart) {
            return true;
        }
        m_started = true;
    } else if (window->HasFlags(TWindow::kFlagBeginsGroup)) {
        return false;
    }
    if (window != m_button && window->IsKindOf(&TButton::ClassId)) {
        static_cast<TButton*>(window)->SetToggleState(false);
    }
    return true;
}

} // namespace Velt
