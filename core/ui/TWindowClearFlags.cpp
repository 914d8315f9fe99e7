/*
 * Masks a window's flags before its children's, passing itself to Walk to recurse.
 */
#include "core/ui/TWindowClearFlags.h"

#include "core/ui/TWindow.h"

namespace Velt {

bool TWindowClearFlags::Visit(TWindow* window)
{
    window->SetFlags(window->GetFlags() & m_mask);
    if (m_recursive) {
        window->Walk(*this, false);
    }
    return true;
}

} // namespace Velt
