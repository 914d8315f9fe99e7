#include "DrawnOver.h"

#include "ScreenSpec.h"

#include "core/graphics/TAnimatedSprite.h"
#include "game/framework/world/GSActor.h"
#include "game/framework/world/MouseObject3D.h"
#include "game/framework/world/MouseObjectRegistry.h"
#include "game/shop/furniture/Coffee.h"
#include "game/shop/furniture/FlowerPot.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/pets/ShownFloorTile.h"
#include "game/shop/staff/Employee.h"
#include "game/shop/staff/EmployeeManager.h"
#include "game/shop/stations/Station.h"
#include "game/shop/stations/StationManager.h"

#include <cmath>
#include <vector>

namespace ShopTest {

namespace {

// The hit tests' alpha threshold: a point is drawn where the picture is not clear.
constexpr int kDrawnAlpha = 1;
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
// A floor pet's figure is looked at on a grid of points this far apart.
constexpr int kFigureStep = 2;

// The stations, groomers and bought furniture of the day.
std::vector<std::shared_ptr<GSActor>> DrawnActors(GameMode1& day)
{
    std::vector<std::shared_ptr<GSActor>> others = day.GetFloorFurniture();
    others.insert(others.end(), day.GetEmployees().GetEmployees().begin(), day.GetEmployees().GetEmployees().end());
    return others;
}

// Whether a picture of the floor furniture is drawn at the point.
bool FurnitureDrawnAt(GameMode1& day, const Velt::TPoint& point)
{
    for (const std::shared_ptr<GSActor>& piece : day.GetFloorFurniture()) {
        if (piece->IsActive() && PictureDrawnAt(*piece, point)) {
            return true;
        }
    }
    return false;
}

// Whether the actor is drawn after a pet at the depth drawn at the point: the draw list orders
// by depth, then by the screen y and x of what it draws, so a piece at the pet's own depth
// standing lower on the screen (or level with it, to its right) is drawn over the pet.
bool DrawnAfterPet(GSActor& actor, float depth, const Velt::TVec2& petAt)
{
    actor.Refresh();
    if (actor.GetDepth() != depth) {
        return actor.GetDepth() > depth;
    }
    if (actor.GetSpriteY() != petAt.y) {
        return actor.GetSpriteY() > petAt.y;
    }
    return actor.GetSpriteX() > petAt.x;
}

// Whether a piece drawn after a pet at the depth, drawn at the point petAt, has its picture at
// the point.
bool PictureDrawnOverPet(GameMode1& day, float depth, const Velt::TVec2& petAt, const Velt::TPoint& point)
{
    for (const std::shared_ptr<GSActor>& other : DrawnActors(day)) {
        if (other->IsActive() && DrawnAfterPet(*other, depth, petAt) && PictureDrawnAt(*other, point)) {
            return true;
        }
    }
    return false;
}

bool OnScreen(const Velt::TPoint& point)
{
    return point.x >= 0 && point.x < kScreenWidth && point.y >= 0 && point.y < kScreenHeight;
}

} // namespace

int ForEachPointWhereGroomerShows(GameMode1& day, const std::shared_ptr<Employee>& groomer, int reach, int step,
    const std::function<void(const Velt::TPoint&)>& action)
{
    int shown = 0;
    for (int dy = -reach; dy <= reach; dy += step) {
        for (int dx = -reach; dx <= reach; dx += step) {
            const Velt::TPoint at(int(groomer->GetSpriteX()) + dx, int(groomer->GetSpriteY()) + dy);
            if (!PictureDrawnAt(*groomer, at) || DrawnOverAt(day, groomer, at)) {
                continue;
            }
            std::shared_ptr<MouseObject> top;
            std::shared_ptr<MouseObject3D> top3D;
            day.GetObjects().PeekHover(at, ScreenSpec(), top, top3D);
            if (top3D == nullptr) {
                ++shown;
                action(at);
            }
        }
    }
    return shown;
}

bool PictureDrawnAt(MouseObject& object, const Velt::TPoint& point)
{
    object.ApplyTransform();
    // The coffee table's maker and pot stand on it in sprites of their own, each tested by
    // its own pixels.
    if (object.IsKindOf(&Coffee::ClassId)) {
        return object.HitTest(point, ScreenSpec(), kDrawnAlpha, -1);
    }
    return object.GetSprite()->HitTest(point, ScreenSpec(), kDrawnAlpha, -1);
}

bool DrawnOverAt(GameMode1& day, const std::shared_ptr<GSActor>& actor, const Velt::TPoint& point)
{
    for (const std::shared_ptr<GSActor>& other : DrawnActors(day)) {
        if (other != actor && GSActor::DrawsBefore(actor, other) &&
            other->HitTest(point, ScreenSpec(), kDrawnAlpha, -1)) {
            return true;
        }
    }
    return false;
}

bool GroomerTakesReleaseAt(GameMode1& day, MouseObject& object, const Velt::TPoint& point)
{
    const bool plainOrCoffee = day.GetHeldName().IsEmpty() || day.GetHeldName() == "Coffee";
    if (!plainOrCoffee || !object.IsKindOf(&GSActor::ClassId) || object.IsKindOf(&Employee::ClassId)) {
        return false;
    }
    const std::shared_ptr<GSActor> actor = std::static_pointer_cast<GSActor>(object.shared_from_this());
    for (const std::shared_ptr<Employee>& groomer : day.GetEmployees().GetEmployees()) {
        if (groomer->IsMouseEnabled() && GSActor::DrawsBefore(actor, groomer)
            && groomer->HitTest(point, ScreenSpec(), kDrawnAlpha, -1)) {
            return true;
        }
    }
    return false;
}

bool DrawnOverAt(GameMode1& day, float depth, const Velt::TPoint& point)
{
    for (const std::shared_ptr<GSActor>& other : DrawnActors(day)) {
        other->Refresh();
        if (other->GetDepth() > depth && other->HitTest(point, ScreenSpec(), kDrawnAlpha, -1)) {
            return true;
        }
    }
    return false;
}

bool PictureDrawnOver(GameMode1& day, float depth, const Velt::TPoint& point)
{
    for (const std::shared_ptr<GSActor>& other : DrawnActors(day)) {
        other->Refresh();
        if (other->IsActive() && other->GetDepth() > depth && PictureDrawnAt(*other, point)) {
            return true;
        }
    }
    return false;
}

FloorFigureInView FloorPetInView(GameMode1& day, float depth, const Velt::TVec2& drawPoint)
{
    const Velt::TPoint at(int(std::lround(drawPoint.x)), int(std::lround(drawPoint.y)));
    const auto shows
        = [&](const Velt::TPoint& point) { return OnScreen(point) && !PictureDrawnOverPet(day, depth, drawPoint, point); };
    int points = 0;
    int shown = 0;
    for (int dy = ShownFloorTile::kFigureTop; dy < ShownFloorTile::kFigureBottom; dy += kFigureStep) {
        for (int dx = -ShownFloorTile::kFigureHalfWidth; dx <= ShownFloorTile::kFigureHalfWidth; dx += kFigureStep) {
            ++points;
            shown += shows(Velt::TPoint(at.x + dx, at.y + dy)) ? 1 : 0;
        }
    }
    FloorFigureInView view;
    view.share = float(shown) / float(points);
    const Velt::TPoint paws(at.x, at.y + ShownFloorTile::kFigureBottom - 1);
    view.pawsShow = shows(paws);
    view.pawsOnBareFloor = OnScreen(paws) && !FurnitureDrawnAt(day, paws);
    return view;
}

Velt::TRect PetBodyOnScreen(const MouseObject3D& pet)
{
    const Velt::TRect body(-12, -24, 12, 16);
    const Velt::TVec2 at = pet.GetDrawPositionXY();
    return Velt::TRect(int(at.x) + body.left, int(at.y) + body.top, int(at.x) + body.right, int(at.y) + body.bottom);
}

} // namespace ShopTest
