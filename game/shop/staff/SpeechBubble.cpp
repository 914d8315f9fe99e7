/*
 * Shows an icon on a balloon by toggling the visibility of sprites that all hang under one back
 * sprite, so a single Draw call on the back serves them too. AddIcon and RemoveIcon edit the list
 * and raise m_changed; Update then settles the current index and lets ShowCurrentIcon set the
 * visibility. An owner that stops calling Update leaves a newly added icon hidden.
 */
#include "game/shop/staff/SpeechBubble.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TSprite.h"
#include "game/framework/app/GameDraw.h"

#include <algorithm>

using namespace Velt;

VG_DEFINE_CLASS_KINDS(SpeechBubble, MouseObject);

namespace {

const char* const kBubbleBackPicture = "speech/bubble_back.png";
constexpr float kBackGrey = 220.0f / 255.0f;
constexpr float kBackAlpha = 0.9f;
const TVec2 kIconPlace(0.0f, -2.0f);

void PlaceChildAt(TSprite& child, const TVec2& place)
{
    // Row 2 of the transform holds the translation. Only x and y are written, so z keeps its
    // value.
    TVec3& translation = child.GetSpec().transform.m[2];
    translation.x = place.x;
    translation.y = place.y;
}

} // namespace

SpeechBubble::SpeechBubble()
{
    TAnimatedSprite& back = *GetSprite();
    back.SetTexture(GetGameTexture(kBubbleBackPicture));
    back.GetSpec().color = TColor(kBackGrey, kBackGrey, kBackGrey, 1.0f);
    back.GetSpec().alpha = kBackAlpha;
    // No icon is held yet, so the back starts hidden until an Update finds an icon to show.
    back.SetVisible(false);

    m_overlay = TSprite::Create(0, GetGameTexture(kBubbleBackPicture));
    PlaceChildAt(*m_overlay, TVec2(0.0f, 0.0f));
    back.AddChild(m_overlay, false);
}

SpeechBubble::~SpeechBubble()
{
    m_overlay.reset();
    m_icons.clear();
}

void SpeechBubble::Invalidate()
{}

void SpeechBubble::Draw(const TDrawSpec& spec)
{
    if (!IsActive() || !IsRendererDrawing()) {
        return;
    }
    ApplyTransform();
    GetSprite()->Draw(spec, -1);
}

void SpeechBubble::Update(float /*dt*/)
{
    const int before = m_currentIcon;
    // Two or more icons leave the index alone. If two are added to an empty bubble before its next
    // Update, it stays at -1 and neither of them shows, nor does the back.
    if (m_icons.empty()) {
        m_currentIcon = -1;
    } else if (m_icons.size() == 1) {
        m_currentIcon = 0;
    }
    // Comparing the index is not enough: when the only icon is swapped for another between two
    // updates, the index is 0 both times, and without m_changed the new icon would stay hidden.
    if (m_changed || m_currentIcon != before) {
        ShowCurrentIcon();
        m_changed = false;
    }
}

void SpeechBubble::ShowCurrentIcon()
{
    const bool valid = m_currentIcon >= 0 && m_currentIcon < GetIconCount();
    GetSprite()->SetVisible(valid);
    for (int index = 0; index < GetIconCount(); ++index) {
        m_icons[index].sprite->SetVisible(index == m_currentIcon);
    }
}

void SpeechBubble::AddIcon(bool flag, const std::shared_ptr<TSprite>& icon)
{
    if (icon == nullptr || HoldsIcon(icon)) {
        return;
    }
    PlaceChildAt(*icon, kIconPlace);
    icon->SetVisible(false);
    GetSprite()->AddChild(icon, false);
    m_icons.push_back(IconEntry{icon, flag});
    m_changed = true;
}

void SpeechBubble::RemoveIcon(const std::shared_ptr<TSprite>& icon)
{
    const auto held = [&icon](const IconEntry& entry) { return entry.sprite == icon; };
    const auto removed = std::remove_if(m_icons.begin(), m_icons.end(), held);
    // An icon that is not held returns here, before its visibility or its place under another
    // parent is touched.
    if (removed == m_icons.end()) {
        return;
    }
    GetSprite()->RemoveChild(icon);
    icon->SetVisible(false);
    m_icons.erase(removed, m_icons.end());
    m_changed = true;
}

void SpeechBubble::SetBackTexture(const std::shared_ptr<TTexture>& texture)
{
    GetSprite()->SetTexture(texture);
}

bool SpeechBubble::HoldsIcon(const std::shared_ptr<TSprite>& icon) const
{
    return std::any_of(
        m_icons.begin(), m_icons.end(), [&icon](const IconEntry& entry) { return entry.sprite == icon; });
}
