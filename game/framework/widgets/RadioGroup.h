#pragma once

#include "core/foundation/ClassIdentity.h"

#include <memory>
#include <vector>

// A set of radios of which a click checks exactly one. Members are held weakly, in the
// order added; members that no longer exist are skipped. Held by a shared pointer (Add
// hands the members a weak reference to it); main thread only.
class RadioGroup : public std::enable_shared_from_this<RadioGroup> {
public:
    VG_DECLARE_ROOT_CLASS(RadioGroup);

    // What the group asks of a radio. Members are not deleted through this interface.
    class Member {
    public:
        virtual void SetChecked(bool checked) = 0;
        virtual void SetGroup(const std::weak_ptr<RadioGroup>& group) = 0;

    protected:
        ~Member() = default;
    };

    RadioGroup() = default;
    RadioGroup(const RadioGroup&) = delete;
    RadioGroup& operator=(const RadioGroup&) = delete;
    virtual ~RadioGroup() = default;

    // Appends the radio and points it at this group.
    void Add(const std::shared_ptr<Member>& radio);
    // Checks the radio and unchecks every other member. A radio that is not a member leaves
    // every member unchecked and the selected index as it was.
    void Select(const std::shared_ptr<Member>& radio);
    // The position of the last selected member; -1 before the first selection.
    int GetSelectedIndex() const { return m_selectedIndex; }
    std::size_t GetMemberCount() const { return m_members.size(); }

private:
    std::vector<std::weak_ptr<Member>> m_members;
    int m_selectedIndex = -1;
};
