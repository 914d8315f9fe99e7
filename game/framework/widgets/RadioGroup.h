#pragma once

#include "core/foundation/ClassIdentity.h"

#include <memory>
#include <vector>

class SpriteRadio;

// A set of radios of which a click checks exactly one. Members are held weakly, in the
// order added; members that no longer exist are skipped. Held by a shared pointer (Add
// hands the radios a weak reference to it); main thread only.
class RadioGroup : public std::enable_shared_from_this<RadioGroup> {
public:
    VG_DECLARE_ROOT_CLASS(RadioGroup);

    RadioGroup() = default;
    RadioGroup(const RadioGroup&) = delete;
    RadioGroup& operator=(const RadioGroup&) = delete;
    virtual ~RadioGroup() = default;

    // Appends the radio and points it at this group.
    void Add(const std::shared_ptr<SpriteRadio>& radio);
    // Checks the radio and unchecks every other member. A radio that is not a member leaves
    // every member unchecked and the selected index as it was.
    void Select(const std::shared_ptr<SpriteRadio>& radio);
    // The position of the last selected member; -1 before the first selection.
    int GetSelectedIndex() const { return m_selectedIndex; }
    std::size_t GetMemberCount() const { return m_members.size(); }

private:
    std::vector<std::weak_ptr<SpriteRadio>> m_members;
    int m_selectedIndex = -1;
};
