/*
 * Grows a right and a bottom bound over the visited children; neither drops below its start.
 */
#include "core/ui/GetLargest.h"

#include "core/ui/TWindow.h"

#include <algorithm>

namespace Velt {

bool GetLargest::Visit(TWindow* window)
{
    m_right = std::max(m_right, window->GetRect().right);
    m_bottom = std::max(m_bottom, window->GetRect().bottom);
    return true;
}

} // namespace Velt
