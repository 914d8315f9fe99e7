#pragma once

#include "game/framework/widgets/RadioGroup.h"
#include "game/framework/widgets/SpriteButton.h"

#include <memory>

// The game's check box on the sprite button: four images for unchecked and checked, each
// plain and hovered (states 0 unchecked, 1 checked, 2 unchecked hovered, 3 checked hovered),
// with its label left-aligned to the right of the box. Alone it toggles on every click; in a
// RadioGroup a click selects it and unchecks the other members. It plays no sound.
//
// The radio holds its group weakly: once the group is gone it behaves as a check box. Held
// by shared pointers; main thread only.
class SpriteRadio : public SpriteButton, public RadioGroup::Member {
public:
    VG_DECLARE_CLASS(SpriteRadio);

    SpriteRadio();

    // The radio button of a clickable object, sharing ownership with the object's owners;
    // null when there is no object or it is not a radio button.
    static std::shared_ptr<SpriteRadio> CastToSpriteRadio(MouseObject* object);

    void OnMouseEnter(bool buttonDown) override;
    void OnMouseLeave() override;
    void OnMouseDown(const Velt::TVec2& localPoint) override;
    // The click: selects the radio in its group, or toggles it without one.
    void OnMouseUp() override;

    // Up for state 0, over for 2, down for 1, down-over for 3; every animation is reset.
    void SetImages(const std::shared_ptr<Velt::TTexture>& up, const std::shared_ptr<Velt::TTexture>& over,
        const std::shared_ptr<Velt::TTexture>& down, const std::shared_ptr<Velt::TTexture>& downOver);
    void SetChecked(bool checked) override;
    bool IsChecked() const { return m_checked; }
    // The state again from the hovered and checked flags.
    void RefreshState();
    // Set by RadioGroup::Add.
    void SetGroup(const std::weak_ptr<RadioGroup>& group) override { m_group = group; }
    std::shared_ptr<RadioGroup> GetGroup() const { return m_group.lock(); }

private:
    bool m_checked = false;
    std::weak_ptr<RadioGroup> m_group;
};
