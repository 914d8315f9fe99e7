#pragma once

// A player's hand on the shop: it points at the objects of a running game mode and presses,
// moves and releases through the game mode's own pointer handlers, the calls a mouse makes.
// Before it acts on an object it moves the pointer over the object's area until the game
// mode's registry reports that object under the pointer, as a player moves the mouse until
// the object lights up.
//
// 2D objects are hit where their pictures are opaque, as on the screen (the test device draws
// the hit-test probes); pets and employees are hit by their own areas.
//
// The game mode must outlive the hand. Main thread only.

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TPoint.h"

#include <memory>
#include <vector>

class GameMode1;
class MouseObject;
class MouseObject3D;
class MouseObjectRegistry;

class ShopPointer final {
public:
    VG_DECLARE_ROOT_CLASS(ShopPointer);

    explicit ShopPointer(GameMode1& mode);
    virtual ~ShopPointer() = default;

    // Press and release over the object; false when no point of it can be hovered.
    bool Click(MouseObject& target);
    // The same with the hover looked up in the tutorial overlay's registry, at a point where
    // the shop, which the click goes on to, gives it to the target too: on the target's drawn
    // figure, as a person clicks, or where no point of the figure is given to it, elsewhere in
    // its clickable area.
    bool ClickInOverlay(MouseObject& target);
    // Press and release over the pet; false when it cannot be pointed at.
    bool Click(MouseObject3D& pet);
    // Presses on the pet and keeps the button down; false when it cannot be pointed at or
    // was not taken into the hand.
    bool Press(MouseObject3D& pet);
    // Moves the held button over nothing and releases it there.
    void ReleaseOverNothing();
    // Press and release where nothing is under the pointer.
    void ClickNowhere();
    // Presses on the pet, carries it and releases it over the target (over nothing when the
    // target is null); false when the pet could not be pointed at or was not taken into the
    // hand, or no point of the target can be hovered.
    bool Carry(MouseObject3D& pet, MouseObject* target);
    // Where the hand last pressed.
    Velt::TPoint GetLastPress() const { return m_lastPress; }

private:
    bool Aim(MouseObject& target, MouseObjectRegistry& registry, Velt::TPoint& point);
    // The first of the candidates, in their order, within the target's area (and on its drawn
    // figure when asked) where the registry hovers the target; false when none is found.
    bool AimAmong(const std::vector<Velt::TPoint>& candidates, MouseObject& target, MouseObjectRegistry& registry,
        bool onFigureOnly, Velt::TPoint& point);
    // Whether the shop, too, takes a click at the point as the target's, when the target is
    // hovered in the registry.
    bool ShopTakesAsTargets(MouseObject& target, MouseObjectRegistry& registry, const Velt::TPoint& point) const;
    bool Aim3D(MouseObject3D& pet, Velt::TPoint& point);
    bool FindEmptyPoint(Velt::TPoint& point);
    // Where nothing is under the pointer (the bottom middle when no such point is found).
    Velt::TPoint EmptyPoint();
    // Presses on the pet; true when it was taken into the hand, the button left down.
    bool PressAt(MouseObject3D& pet, Velt::TPoint& point);
    bool ClickThrough(MouseObject& target, MouseObjectRegistry& registry);

    // Presses at the point, as every press of the hand does.
    void PressDown(const Velt::TPoint& point);

    GameMode1& m_mode;
    Velt::TPoint m_lastPress;
};
