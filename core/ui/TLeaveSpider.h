#pragma once

#include "core/ui/TWindowSpider.h"

namespace Velt {

class TModalWindow;

// Tells every tracked window of a subtree that the pointer left it (the windows stay
// tracked).
class TLeaveSpider : public TWindowSpider {
public:
    explicit TLeaveSpider(TModalWindow* modal) : m_modal(modal) {}

    bool Visit(TWindow* window) override;

private:
    TModalWindow* m_modal;
};

} // namespace Velt
