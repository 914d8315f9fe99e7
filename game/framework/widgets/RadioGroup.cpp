/*
 * Keeps a radio set exclusive: Add links both ways, and Select passes over the members once,
 * calling SetChecked on each living one.
 */
#include "game/framework/widgets/RadioGroup.h"

VG_DEFINE_ROOT_CLASS(RadioGroup);

void RadioGroup::Add(const std::shared_ptr<Member>& radio)
{
    if (radio == nullptr) {
        return;
    }
    m_members.push_back(radio);
    radio->SetGroup(weak_from_this());
}

void RadioGroup::Select(const std::shared_ptr<Member>& radio)
{
    // Expired entries keep their slot, so positions stay stable; a radio added twice reports its
    // later position.
    for (std::size_t index = 0; index < m_members.size(); ++index) {
        const std::shared_ptr<Member> member = m_members[index].lock();
        if (member == nullptr) {
            continue;
        }
        const bool chosen = member == radio;
        member->SetChecked(chosen);
        if (chosen) {
            m_selectedIndex = int(index);
        }
    }
}
