/*
 * Sends OnMouseLeave down a subtree, parent first, searching below untracked windows too.
 */
#include "core/ui/TLeaveSpider.h"

#include "core/ui/TModalWindow.h"

namespace Velt {

bool TLeaveSpider::Visit(TWindow* window)
{
    if (m_modal->IsTrackedWindow(window)) {
        window->OnMouseLeave();
    }
    window->Walk(*this, false);
    return true;
}

} // namespace Velt
