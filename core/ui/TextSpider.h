#pragma once

#include "core/ui/TWindowSpider.h"

namespace Velt {

class TTextEdit;

// Looks, depth first below the windows it is walked over, for the text edit field whose
// group a field joins: the first other field that already has a group not holding the
// joining field. Fields without a group are passed over; other windows are searched through
// their children, except modal windows (the layers above), whose fields form groups of their
// own. The walk stops at the first match.
class TextSpider : public TWindowSpider {
public:
    explicit TextSpider(TTextEdit* joining) : m_joining(joining) {}

    bool Visit(TWindow* window) override;

    // The field found; null when none.
    TTextEdit* GetFound() const { return m_found; }

private:
    TTextEdit* m_joining;
    TTextEdit* m_found = nullptr;
};

} // namespace Velt
