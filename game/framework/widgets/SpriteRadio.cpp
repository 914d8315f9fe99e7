/*
 * Turns the four-state button into a check box or radio by combining hover and checked into one
 * state number. Mouse events and SetChecked all end in RefreshState; a release either toggles the
 * radio itself or lets its group decide.
 */
#include "game/framework/widgets/SpriteRadio.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TTexture.h"
#include "game/framework/widgets/TextPackage.h"

using namespace Velt;

VG_DEFINE_CLASS(SpriteRadio, SpriteButton);

std::shared_ptr<SpriteRadio> SpriteRadio::CastToSpriteRadio(MouseObject* object)
{
    if (object == nullptr || !object->IsKindOf(&SpriteRadio::ClassId)) {
        return nullptr;
    }
    // The shared pointer comes from the object's existing owners, so an object no shared pointer
    // holds gives null.
    return std::static_pointer_cast<SpriteRadio>(object->weak_from_this().lock());
}

namespace {

const int kLabelBoxWidth = 200;
const int kAlignCentre = 1;
const int kAlignLeft = 0;

} // namespace

SpriteRadio::SpriteRadio()
{
    SetStateImage(kUp, TTexture::Get("buttons/checkup.png"));
    SetStateImage(kDown, TTexture::Get("buttons/checkdown.png"));
    SetStateImage(kOver, TTexture::Get("buttons/checkover.png"));
    SetStateImage(kSpare, TTexture::Get("buttons/checkdownover.png"));
    // Without this, UpdateLabel would replace the fixed label width below with the up image's
    // width.
    SetFitLabelWidth(false);
    const std::shared_ptr<TextPackage>& label = GetLabelPackage();
    label->SetWidth(kLabelBoxWidth);
    const std::shared_ptr<TTexture> checked = GetStateImage(kDown);
    // Starts the label half a picture to the right: a 40 wide image gives 20.
    const int offsetX = checked != nullptr ? int(checked->GetWidth()) / 2 : 0;
    SetLabelOffset(offsetX, 0);
    label->SetPlacement(int(GetSpriteX()) + offsetX, int(GetSpriteY()), kAlignCentre, kAlignLeft);
    if (GetStateImage(kUp) != nullptr) {
        GetSprite()->SetTexture(GetStateImage(kUp));
    }
}

void SpriteRadio::OnMouseEnter(bool /*buttonDown*/)
{
    RefreshState();
}

void SpriteRadio::OnMouseLeave()
{
    RefreshState();
}

void SpriteRadio::OnMouseDown(const TVec2& /*localPoint*/)
{
    RefreshState();
}

void SpriteRadio::OnMouseUp()
{
    RefreshState();
    if (const std::shared_ptr<RadioGroup> group = m_group.lock()) {
        // Select calls back SetChecked on the members, this one included, so nothing is toggled
        // here. A group that is gone locks to null, and the radio toggles alone.
        group->Select(std::static_pointer_cast<SpriteRadio>(shared_from_this()));
        return;
    }
    m_checked = !m_checked;
    RefreshState();
}

void SpriteRadio::SetImages(const std::shared_ptr<TTexture>& up, const std::shared_ptr<TTexture>& over,
    const std::shared_ptr<TTexture>& down, const std::shared_ptr<TTexture>& downOver)
{
    SpriteButton::SetImages(up, over, down);
    // Must follow the base call, which puts the pressed image into the spare state.
    SetStateImage(kSpare, downOver);
    ResetAnimations();
}

void SpriteRadio::SetChecked(bool checked)
{
    m_checked = checked;
    RefreshState();
}

void SpriteRadio::RefreshState()
{
    // Hover adds 2 and checked adds 1, so a checked radio under the mouse gives 3, the spare
    // state.
    SetState((IsHovered() ? kOver : kUp) + (m_checked ? kDown : kUp));
}
