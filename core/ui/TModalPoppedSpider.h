#pragma once

#include "core/ui/TWindowSpider.h"

namespace Velt {

// Calls OnModalPopped on every window of a subtree, children before their parents.
class TModalPoppedSpider : public TWindowSpider {
public:
    bool Visit(TWindow* window) override;
};

} // namespace Velt
