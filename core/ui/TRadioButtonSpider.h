#pragma once

#include "core/ui/TWindowSpider.h"

namespace Velt {

class TButton;

// Switches the other buttons of a radio button's group off. Walked twice over the parent's
// children in creation order: pass 0 finds the group start (the last kFlagBeginsGroup child
// up to the button), pass 1 switches off every other button from the group start up to the
// next group start.
class TRadioButtonSpider : public TWindowSpider {
public:
    explicit TRadioButtonSpider(TButton* button) : m_button(button) {}

    bool Visit(TWindow* window) override;
    void StartSecondPass()
    {
        m_pass = 1;
        m_started = false;
    }

private:
    bool FindGroupStart(TWindow* window);
    bool SwitchOffGroup(TWindow* window);

    int m_pass = 0;
    bool m_started = false;
    TWindow* m_groupStart = nullptr;
    TButton* m_button;
};

} // namespace Velt
