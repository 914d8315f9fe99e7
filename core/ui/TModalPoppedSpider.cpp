/*
 * Recurses with a fresh spider per window, so each hears after its children.
 */
#include "core/ui/TModalPoppedSpider.h"

#include "core/ui/TWindow.h"

namespace Velt {

bool TModalPoppedSpider::Visit(TWindow* window)
{
    TModalPoppedSpider children;
    window->Walk(children, false);
    window->OnModalPopped();
    return true;
}

} // namespace Velt
