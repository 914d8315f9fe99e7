#pragma once

#include "core/ui/TWindowSpider.h"

namespace Velt {

class TWindowManager;

// Detaches each visited child from the parent and hands it to the window manager's deferred
// destruction (dropped when there is no manager).
class ChildrenDelete : public TWindowSpider {
public:
    ChildrenDelete(TWindow* parent, TWindowManager* manager) : m_parent(parent), m_manager(manager) {}

    bool Visit(TWindow* window) override;

private:
    TWindow* m_parent;
    TWindowManager* m_manager;
};

} // namespace Velt
