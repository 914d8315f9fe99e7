#include "ShopPointer.h"
#include "DrawnOver.h"
#include "ScreenSpec.h"

#include "core/foundation/TRect.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TTexture.h"
#include "game/framework/world/GSActor.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/MouseObject3D.h"
#include "game/framework/world/MouseObjectRegistry.h"
#include "game/shop/mode/GameMode1.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace Velt;

namespace {

constexpr int kStep = 4;
constexpr int kMaxTries = 400;
constexpr int kAllLayers = -1;
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;


// The points ordered by their distance to `to` along the axes, those at one distance in the
// order given: a stable sort, by counting, since the distances of points in a rectangle span
// no more than its width and height.
std::vector<TPoint> NearestFirst(const std::vector<TPoint>& points, const TPoint& to)
{
    std::vector<int> distances;
    distances.reserve(points.size());
    for (const TPoint& point : points) {
        distances.push_back(std::abs(point.x - to.x) + std::abs(point.y - to.y));
    }
    if (distances.empty()) {
        return {};
    }
    const int nearest = *std::min_element(distances.begin(), distances.end());
    const int farthest = *std::max_element(distances.begin(), distances.end());
    std::vector<size_t> starts(size_t(farthest - nearest) + 2, 0);
    for (const int distance : distances) {
        ++starts[size_t(distance - nearest) + 1];
    }
    for (size_t i = 1; i < starts.size(); ++i) {
        starts[i] += starts[i - 1];
    }
    std::vector<TPoint> ordered(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        ordered[starts[size_t(distances[i] - nearest)]++] = points[i];
    }
    return ordered;
}

// The points of the rectangle, every kStep pixels, nearest its centre first.
std::vector<TPoint> PointsFromCentre(const TRect& area)
{
    std::vector<TPoint> points;
    for (int y = area.top; y < area.bottom; y += kStep) {
        for (int x = area.left; x < area.right; x += kStep) {
            points.emplace_back(x, y);
        }
    }
    return NearestFirst(points, TPoint((area.left + area.right) / 2, (area.top + area.bottom) / 2));
}

// The picture loads in the background while the shop runs; the hand waits for the picture of
// what it aims at, as a player waits to see it.
void WaitForPicture(MouseObject& object)
{
    const std::shared_ptr<TTexture>& texture = object.GetSprite()->GetTexture();
    if (texture != nullptr && texture->GetLoadState() != TAsset::kLoaded) {
        texture->Load(true);
    }
}

// Where the object's own picture is drawn. A groomer's clickable area reaches well past her
// figure, over the floor and her neighbours; the picture is what a person sees and clicks.
bool IsOnFigure(MouseObject& target, const TPoint& point)
{
    if (!target.IsKindOf(&GSActor::ClassId)) {
        return true;
    }
    GSActor& actor = static_cast<GSActor&>(target);
    return actor.GSActor::HitTest(point, ShopTest::ScreenSpec(), 1, kAllLayers);
}

} // namespace

VG_DEFINE_ROOT_CLASS(ShopPointer);

ShopPointer::ShopPointer(GameMode1& mode) : m_mode(mode)
{}

void ShopPointer::PressDown(const TPoint& point)
{
    m_lastPress = point;
    m_mode.OnMouseDown(point);
}

// The shop gives a click (not a carried pet's drop) where a groomer is drawn in front of the
// object the registry hovers to her, so a point there is not the target's. A click that answers
// the host goes on to the shop, and answers him only when the shop gives it to what he asked
// for: the point must show the object on top in the shop too, with neither another object nor
// a pet in front of it. An object of the overlay's own (its buttons) is the overlay's alone.
bool ShopPointer::ShopTakesAsTargets(MouseObject& target, MouseObjectRegistry& registry, const TPoint& point) const
{
    if (ShopTest::GroomerTakesReleaseAt(m_mode, target, point)) {
        return false;
    }
    MouseObjectRegistry& shop = m_mode.GetObjects();
    if (&registry == &shop || shop.FindName(&target).IsEmpty()) {
        return true;
    }
    return shop.GetHovered().get() == &target;
}

bool ShopPointer::Aim(MouseObject& target, MouseObjectRegistry& registry, TPoint& point)
{
    WaitForPicture(target);
    // A station on the belt is drawn through the belt's placement, so its own placement does
    // not tell where it is on the screen: the whole screen is searched, nearest its picture
    // first.
    TRect area;
    target.GetSprite()->GetBounds(area, ShopTest::ScreenSpec(), kAllLayers);
    static const std::vector<TPoint> screen = PointsFromCentre(TRect(0, 0, kScreenWidth, kScreenHeight));
    const std::vector<TPoint> candidates
        = NearestFirst(screen, TPoint((area.left + area.right) / 2, (area.top + area.bottom) / 2));
    // What the host points at is clicked as a person clicks it, on its drawn figure; only
    // when no point of the figure reaches it does the hand try the rest of its area.
    const bool onFigureFirst = &registry != &m_mode.GetObjects();
    return (onFigureFirst && AimAmong(candidates, target, registry, true, point))
        || AimAmong(candidates, target, registry, false, point);
}

bool ShopPointer::AimAmong(const std::vector<TPoint>& candidates, MouseObject& target,
    MouseObjectRegistry& registry, bool onFigureOnly, TPoint& point)
{
    int tries = 0;
    for (const TPoint& candidate : candidates) {
        if (!target.HitTest(candidate, ShopTest::ScreenSpec(), 1, kAllLayers)
            || (onFigureOnly && !IsOnFigure(target, candidate))) {
            continue;
        }
        m_mode.OnMouseMove(candidate);
        if (registry.GetHovered().get() == &target && ShopTakesAsTargets(target, registry, candidate)) {
            point = candidate;
            return true;
        }
        if (++tries == kMaxTries) {
            break;
        }
    }
    return false;
}

bool ShopPointer::Aim3D(MouseObject3D& pet, TPoint& point)
{
    const TVec2 at = pet.GetDrawPositionXY();
    const TRect hit = pet.GetHitArea();
    const TRect area(
        int(at.x) + hit.left, int(at.y) + hit.top, int(at.x) + hit.right, int(at.y) + hit.bottom);
    int tries = 0;
    for (const TPoint& candidate : PointsFromCentre(area)) {
        m_mode.OnMouseMove(candidate);
        if (m_mode.GetObjects().GetHovered3D().get() == &pet && m_mode.GetObjects().GetHovered() == nullptr) {
            point = candidate;
            return true;
        }
        if (++tries == kMaxTries) {
            break;
        }
    }
    return false;
}

bool ShopPointer::FindEmptyPoint(TPoint& point)
{
    for (int y = kScreenHeight - 10; y > 0; y -= 40) {
        for (int x = 10; x < kScreenWidth; x += 40) {
            m_mode.OnMouseMove(TPoint(x, y));
            if (m_mode.GetObjects().GetHovered() == nullptr
                && m_mode.GetObjects().GetHovered3D() == nullptr) {
                point = TPoint(x, y);
                return true;
            }
        }
    }
    return false;
}

bool ShopPointer::ClickThrough(MouseObject& target, MouseObjectRegistry& registry)
{
    TPoint point;
    if (!Aim(target, registry, point)) {
        return false;
    }
    PressDown(point);
    m_mode.OnMouseUp(point);
    return true;
}

bool ShopPointer::Click(MouseObject& target)
{
    return ClickThrough(target, m_mode.GetObjects());
}

bool ShopPointer::ClickInOverlay(MouseObject& target)
{
    return ClickThrough(target, m_mode.GetTutorial().GetOverlayRegistry());
}

bool ShopPointer::Click(MouseObject3D& pet)
{
    TPoint point;
    if (!Aim3D(pet, point)) {
        return false;
    }
    PressDown(point);
    m_mode.OnMouseUp(point);
    return true;
}

bool ShopPointer::PressAt(MouseObject3D& pet, TPoint& point)
{
    if (!Aim3D(pet, point)) {
        return false;
    }
    PressDown(point);
    if (m_mode.GetCarriedPet().get() != &pet) {
        m_mode.OnMouseUp(point);
        return false;
    }
    return true;
}

bool ShopPointer::Press(MouseObject3D& pet)
{
    TPoint point;
    return PressAt(pet, point);
}

TPoint ShopPointer::EmptyPoint()
{
    TPoint point(kScreenWidth / 2, kScreenHeight - 10);
    FindEmptyPoint(point);
    return point;
}

void ShopPointer::ReleaseOverNothing()
{
    m_mode.OnMouseUp(EmptyPoint());
}

void ShopPointer::ClickNowhere()
{
    const TPoint point = EmptyPoint();
    PressDown(point);
    m_mode.OnMouseUp(point);
}

bool ShopPointer::Carry(MouseObject3D& pet, MouseObject* target)
{
    TPoint from;
    if (!PressAt(pet, from)) {
        return false;
    }
    TPoint to = from;
    bool aimed = false;
    if (target != nullptr) {
        aimed = Aim(*target, m_mode.GetObjects(), to);
        if (aimed) {
            m_mode.OnMouseUp(to);
            return true;
        }
    } else {
        aimed = FindEmptyPoint(to);
    }
    m_mode.OnMouseUp(to);
    return aimed;
}
