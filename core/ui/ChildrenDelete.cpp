/*
 * Empties a child list; detaching comes first, so the parent no longer lists a window when it is
 * destroyed.
 */
#include "core/ui/ChildrenDelete.h"

#include "core/ui/TWindow.h"
#include "core/ui/TWindowManager.h"

namespace Velt {

bool ChildrenDelete::Visit(TWindow* window)
{
    m_parent->RemoveChild(window);
    if (m_manager != nullptr) {
        m_manager->SafeDestroyWindow(window);
    } else {
        delete window;
    }
    return true;
}

} // namespace Velt
