/*
 * Searches a window tree for its default and cancel buttons, carrying both results through nested
 * walks of one spider.
 */
#include "core/ui/FindDefault.h"

#include "core/ui/TButton.h"

namespace Velt {

bool FindDefault::Visit(TWindow* window)
{
    if (window->IsKindOf(&TButton::ClassId)) {
        if (window->HasFlags(TWindow::kFlagDefault) && window->IsShown()) {
            m_defaultButton = window;
        }
        if (window->HasFlags(TWindow::kFlagCancel) && window->IsShown()) {
            m_cancelButton = window;
        }
        if (m_defaultButton != nullptr && m_cancelButton != nullptr) {
            return false;
        }
    }
    // The nested walk's outcome is not passed on, so the outer list continues until its next
    // button.
    window->Walk(*this, false);
    return true;
}

} // namespace Velt
