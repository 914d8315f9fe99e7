#pragma once

#include "core/ui/TWindowSpider.h"

namespace Velt {

// Finds the shown default (kFlagDefault) and cancel (kFlagCancel) buttons of a subtree,
// depth first in child order; a later button replaces an earlier one. Once both are known
// the walk of the current child list stops.
class FindDefault : public TWindowSpider {
public:
    bool Visit(TWindow* window) override;

    TWindow* GetDefaultButton() const { return m_defaultButton; }
    TWindow* GetCancelButton() const { return m_cancelButton; }

private:
    TWindow* m_defaultButton = nullptr;
    TWindow* m_cancelButton = nullptr;
};

} // namespace Velt
