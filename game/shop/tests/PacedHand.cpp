#include "PacedHand.h"
#include "DrawnOver.h"
#include "ScreenSpec.h"

#include "core/foundation/TRect.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TTexture.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/MouseObject3D.h"
#include "game/framework/world/MouseObjectRegistry.h"
#include "game/shop/mode/GameMode1.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

using namespace Velt;

namespace PacedHandAim {

constexpr int kAllLayers = -1;
constexpr int kPictureStep = 2;


// The picture loads in the background while the shop runs; a person waits to see it.
void WaitForPicture(MouseObject& object)
{
    const std::shared_ptr<TTexture>& texture = object.GetSprite()->GetTexture();
    if (texture != nullptr && texture->GetLoadState() != TAsset::kLoaded) {
        texture->Load(true);
    }
}

bool IsInside(const TRect& area, const TPoint& point)
{
    return point.x >= area.left && point.x < area.right && point.y >= area.top && point.y < area.bottom;
}

// The points of the rectangle every kPictureStep pixels, ring by ring from its middle out.
template <typename Visit>
bool FromMiddleOut(const TRect& area, Visit visit)
{
    const TPoint middle((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    const int reach = std::max(area.right - area.left, area.bottom - area.top) / 2 + kPictureStep;
    for (int ring = 0; ring <= reach; ring += kPictureStep) {
        for (int dy = -ring; dy <= ring; dy += kPictureStep) {
            // Between its top and bottom rows a ring has only its left and right ends.
            const int dxStep = std::abs(dy) == ring ? kPictureStep : 2 * ring;
            for (int dx = -ring; dx <= ring; dx += dxStep) {
                const TPoint candidate(middle.x + dx, middle.y + dy);
                if (IsInside(area, candidate) && visit(candidate)) {
                    return true;
                }
            }
        }
    }
    return false;
}

// Whether the object shows on top at the point, as the registry would pick it.
bool ShowsOnTop(MouseObjectRegistry& registry, const void* object, const TPoint& point)
{
    std::shared_ptr<MouseObject> top;
    std::shared_ptr<MouseObject3D> top3D;
    registry.PeekHover(point, ShopTest::ScreenSpec(), top, top3D);
    return object == static_cast<const void*>(top.get()) || object == static_cast<const void*>(top3D.get());
}

// Whether the shop hands a click at the point that answers the host to the object: a click
// that answers him goes on to the shop, which gives it to what shows on top there, or to the
// object he asked for when a pet stands in front of it.
bool ShopTakesAnsweringClick(MouseObjectRegistry& shop, const MouseObject* object, const TPoint& point)
{
    std::shared_ptr<MouseObject> top;
    std::shared_ptr<MouseObject3D> top3D;
    shop.PeekHover(point, ShopTest::ScreenSpec(), top, top3D);
    return top.get() == object || top3D != nullptr;
}

float Distance(const TPoint& a, const TPoint& b)
{
    return std::hypot(float(a.x - b.x), float(a.y - b.y));
}

} // namespace PacedHandAim


VG_DEFINE_ROOT_CLASS(PacedHand);

PacedHand::PacedHand(GameMode1& mode) : m_mode(mode), m_point(400, 560)
{}

PacedHand::Aim PacedHand::AimAt(std::shared_ptr<MouseObject3D> pet) const
{
    MouseObjectRegistry& registry = m_mode.GetObjects();
    // The eye stays on the point it found while the pet shows there.
    auto seen = std::make_shared<TPoint>(-1, -1);
    return [pet, &registry, seen](TPoint& point) {
        if (!pet->IsActive()) {
            return false;
        }
        const TVec2 at = pet->GetDrawPositionXY();
        const TRect body = pet->GetHitArea();
        const TRect drawn(int(at.x) + body.left, int(at.y) + body.top, int(at.x) + body.right, int(at.y) + body.bottom);
        if (!(PacedHandAim::IsInside(drawn, *seen) && PacedHandAim::ShowsOnTop(registry, pet.get(), *seen))) {
            const bool shows = PacedHandAim::FromMiddleOut(drawn, [&](const TPoint& candidate) {
                *seen = candidate;
                return PacedHandAim::ShowsOnTop(registry, pet.get(), candidate);
            });
            if (!shows) {
                return false;
            }
        }
        point = *seen;
        return true;
    };
}

PacedHand::Aim PacedHand::AimAt(std::shared_ptr<MouseObject> object, MouseObjectRegistry* registry) const
{
    // A 2D object stands still: its point is taken once, on the first look.
    auto seen = std::make_shared<std::pair<int, TPoint>>(0, TPoint());
    MouseObjectRegistry& shop = m_mode.GetObjects();
    // An object of the shop's asked for by the host is seen where the shop shows it too, not
    // only where the host's overlay, which holds nothing else, would take the click.
    const bool askedByHost = registry != nullptr && registry != &shop && !shop.FindName(object.get()).IsEmpty();
    GameMode1& mode = m_mode;
    return [object, registry, seen, &shop, &mode, askedByHost](TPoint& point) {
        if (seen->first == 0) {
            PacedHandAim::WaitForPicture(*object);
            object->ApplyTransform();
            TRect area;
            object->GetSprite()->GetBounds(area, ShopTest::ScreenSpec(), PacedHandAim::kAllLayers);
            const bool shows = PacedHandAim::FromMiddleOut(area, [&](const TPoint& candidate) {
                seen->second = candidate;
                // The registry picks only an object under the point: the object's own test
                // rules out most points before the registry tests every object there.
                const bool under = object->HitTest(candidate, ShopTest::ScreenSpec(), 1, PacedHandAim::kAllLayers);
                if (registry == nullptr || !under) {
                    return under;
                }
                // The shop gives a click (not a carried pet's drop) where a groomer is drawn in
                // front of the object to her.
                return object->IsMouseEnabled() && PacedHandAim::ShowsOnTop(*registry, object.get(), candidate)
                    && (!askedByHost || PacedHandAim::ShopTakesAnsweringClick(shop, object.get(), candidate))
                    && !ShopTest::GroomerTakesReleaseAt(mode, *object, candidate);
            });
            seen->first = shows ? 1 : -1;
        }
        point = seen->second;
        return seen->first > 0;
    };
}

PacedHand::Aim PacedHand::AimAt(std::shared_ptr<MouseObject> object) const
{
    return AimAt(std::move(object), &m_mode.GetObjects());
}

void PacedHand::QueueMove(Aim aim)
{
    m_steps.push_back({Step::kMove, std::move(aim), nullptr, 0.0f});
}

void PacedHand::QueuePress(Check taken)
{
    m_steps.push_back({Step::kPress, nullptr, std::move(taken), 0.0f});
}

void PacedHand::QueueRelease(Check worked)
{
    m_steps.push_back({Step::kRelease, nullptr, std::move(worked), 0.0f});
}

void PacedHand::QueueHold(Check until, float seconds)
{
    m_steps.push_back({Step::kHold, nullptr, std::move(until), seconds});
}

void PacedHand::QueueWait(float seconds)
{
    m_steps.push_back({Step::kHold, nullptr, nullptr, seconds});
}

void PacedHand::Tick(float seconds)
{
    if (m_steps.empty()) {
        return;
    }
    m_done = true;
    // Presses and releases take no time of their own: they run with the step before them.
    while (!m_steps.empty() && RunStep(m_steps.front(), seconds)) {
        m_steps.pop_front();
        if (!m_steps.empty() && m_steps.front().kind != Step::kPress && m_steps.front().kind != Step::kRelease) {
            break;
        }
    }
}

bool PacedHand::RunStep(Step& step, float seconds)
{
    switch (step.kind) {
    case Step::kMove:
        return Travel(step, seconds);
    case Step::kPress:
        m_mode.OnMouseDown(m_point);
        m_buttonDown = true;
        if (step.check != nullptr && !step.check()) {
            Miss();
            return false;
        }
        return true;
    case Step::kRelease:
        m_mode.OnMouseUp(m_point);
        m_buttonDown = false;
        if (step.check != nullptr && !step.check()) {
            Miss();
            return false;
        }
        return true;
    case Step::kHold:
        if (step.check != nullptr && step.check()) {
            return true;
        }
        step.seconds -= seconds;
        if (step.seconds > 0.0f) {
            return false;
        }
        if (step.check != nullptr) {
            Miss();
            return false;
        }
        return true;
    }
    return true;
}

bool PacedHand::Travel(Step& step, float seconds)
{
    TPoint to;
    if (!step.aim(to)) {
        Miss();
        return false;
    }
    if (m_travelSeconds < 0.0f) {
        m_travelFrom = m_point;
        m_travelled = 0.0f;
        m_travelSeconds = kReachSeconds + PacedHandAim::Distance(m_point, to) / kPixelsPerSecond;
        if (m_buttonDown) {
            m_travelSeconds = std::max(m_travelSeconds, kLeastDragSeconds);
        }
    }
    m_travelled += seconds;
    const float part = std::min(1.0f, m_travelled / m_travelSeconds);
    m_point = TPoint(m_travelFrom.x + int(std::lround(float(to.x - m_travelFrom.x) * part)),
        m_travelFrom.y + int(std::lround(float(to.y - m_travelFrom.y) * part)));
    m_mode.OnMouseMove(m_point);
    if (part < 1.0f) {
        return false;
    }
    m_travelSeconds = -1.0f;
    return true;
}

void PacedHand::Miss()
{
    if (m_buttonDown) {
        m_mode.OnMouseUp(m_point);
        m_buttonDown = false;
    }
    m_steps.clear();
    m_travelSeconds = -1.0f;
    m_done = false;
}
