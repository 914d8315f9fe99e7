/*
 * Turns a repeating one-second timer into a hop and a squash, and draws the pointer with them at
 * each target. Update moves the timer; Draw computes the bounce once, so all pointers move in
 * step, then passes each object through PointAt to Place. Draw stores the scale in m_scale, which
 * Place reads, so calling Place alone uses the scale of the last Draw.
 */
#include "game/framework/effects/HintPointer.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TTexture.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/MouseObjectRegistry.h"

#include <utility>

using namespace Velt;

HintPointer::HintPointer(std::shared_ptr<TTexture> pointer) : m_pointer(std::move(pointer))
{}

void HintPointer::SetButtons(std::shared_ptr<MouseObject> first, std::shared_ptr<MouseObject> second)
{
    m_buttons[0] = std::move(first);
    m_buttons[1] = std::move(second);
}

void HintPointer::AddTarget(int list, const std::weak_ptr<MouseObject>& target)
{
    // A list index outside 0 to 2 is ignored.
    if (list >= 0 && list < kTargetLists) {
        m_targets[list].push_back(target);
    }
}

void HintPointer::Update(float seconds)
{
    m_timer += seconds;
    // The loop keeps the fraction after a long frame: 0.8 + 1.5 gives 2.3, which ends as 0.3.
    while (m_timer >= 1.0f) {
        m_timer -= 1.0f;
    }
}

HintPointer::Bounce HintPointer::BounceAt(float t, float halfPointerHeight)
{
    const float twice = 2.0f * t;
    if (twice < 1.0f) {
        // u runs from -1 to 1 within each half, so 1 - u * u rises from 0 to 1 and falls back; at
        // t = 0.25 the hop is the full 25.
        const float u = 2.0f * twice - 1.0f;
        return Bounce{(1.0f - u * u) * kHopPixels, TVec2(1.0f, 1.0f)};
    }
    const float u = 2.0f * (twice - 1.0f) - 1.0f;
    const float k = 1.0f - u * u;
    // The sinking matches the lost height, so the tip stays put. With a half height of 40 at t =
    // 0.75, k is 1: the scale is (1.5, 0.5) and the hop -20, while the half height shrinks to 20.
    return Bounce{-(k / 2.0f) * halfPointerHeight, TVec2(1.0f + k / 2.0f, 1.0f - k / 2.0f)};
}

void HintPointer::Draw(const TDrawSpec& spec)
{
    if (m_pointer == nullptr) {
        return;
    }
    const float halfHeight = float(m_pointer->GetHeight()) / 2.0f;
    const Bounce bounce = BounceAt(m_timer, halfHeight);
    m_scale = bounce.scale;
    if (m_registry != nullptr) {
        for (int i = 0; i < m_registry->GetCount(); ++i) {
            const std::shared_ptr<MouseObject> object = m_registry->GetAt(i);
            if (object != nullptr && object != m_buttons[0] && object != m_buttons[1]) {
                PointAt(spec, *object, bounce.hop, halfHeight);
            }
        }
    }
    for (const std::vector<std::weak_ptr<MouseObject>>& list : m_targets) {
        for (const std::weak_ptr<MouseObject>& weak : list) {
            if (const std::shared_ptr<MouseObject> target = weak.lock()) {
                PointAt(spec, *target, bounce.hop, halfHeight);
            }
        }
    }
}

void HintPointer::PointAt(const TDrawSpec& spec, MouseObject& target, float hop, float halfPointerHeight)
{
    TRect bounds;
    target.GetSprite()->GetBounds(bounds, spec, -1);
    Place(spec, target.GetSpritePosition(), bounds, hop, halfPointerHeight);
}

void HintPointer::Place(
    const TDrawSpec& spec, const TVec2& target, const TRect& bounds, float hop, float halfPointerHeight)
{
    if (m_pointer == nullptr) {
        return;
    }
    const float height = float(bounds.bottom - bounds.top);
    TDrawSpec placed = spec;
    placed.transform.Scale(m_scale.x, m_scale.y);
    float y;
    // The test uses the target's top edge: at y = 180 with height 80 the top is 140, so the
    // pointer goes below. There the hop is added instead of subtracted, so it still moves away
    // from the target.
    if (target.y - height / 2.0f <= kTopMargin) {
        placed.flags |= TDrawSpec::kFlipVertical;
        y = target.y + height / 3.0f + hop + halfPointerHeight;
    } else {
        y = target.y - height / 2.0f - hop - halfPointerHeight;
    }
    // The position is added after scaling, so the squash does not shift it.
    placed.transform.m[2].x += target.x;
    placed.transform.m[2].y += y;
    m_pointer->DrawSprite(placed);
}

void HintPointer::Reset()
{
    // The registry, buttons and target lists stay set.
    m_commands.clear();
    m_flags = 0;
    m_timer = 0.0f;
    if (m_buttons[1] != nullptr) {
        m_buttons[1]->SetActive(false);
    }
}
