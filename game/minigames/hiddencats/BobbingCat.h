#pragma once

#include "core/foundation/TVec2.h"

#include <memory>

class MouseObject3D;

// A hidden cat that bobs between two draw offsets: point A (where it starts, raised) and
// point B (lowered). At rest it starts to move towards the other point on one update in
// ten on average (the platform's generator); a move takes 2 seconds along the straight
// line and ends exactly on its target, where the cat rests again. Exactly one of at A, at
// B, going to B and going to A holds at any time.
//
// A plain value held in the window's list; copies share the cat. Only a moving cat's draw
// offset changes; construction leaves the cat where the window placed it. Without a cat
// the record still keeps its state. Main thread.
class BobbingCat {
public:
    static constexpr float kMoveSeconds = 2.0f;
    static constexpr unsigned kStartChance = 10;

    BobbingCat(std::shared_ptr<MouseObject3D> cat, const Velt::TVec2& pointA, const Velt::TVec2& pointB);

    // Moving: the move goes on by dt seconds (its time capped at 2) and the cat's draw
    // offset follows. Resting: dt is not used; a draw from the platform's generator may
    // start a move, which shows from the next update on.
    void Update(float dt);

    const std::shared_ptr<MouseObject3D>& GetCat() const { return m_cat; }
    Velt::TVec2 GetPointA() const { return m_pointA; }
    Velt::TVec2 GetPointB() const { return m_pointB; }
    bool IsAtA() const { return m_atA; }
    bool IsAtB() const { return m_atB; }
    bool IsGoingToB() const { return m_goingToB; }
    bool IsGoingToA() const { return m_goingToA; }
    float GetTime() const { return m_time; }

private:
    // Advances the move and places the cat between from and to; true when it arrived.
    bool Move(float dt, const Velt::TVec2& from, const Velt::TVec2& to);
    void MaybeStart();

    std::shared_ptr<MouseObject3D> m_cat;
    Velt::TVec2 m_pointA;
    Velt::TVec2 m_pointB;
    bool m_atA = true;
    bool m_atB = false;
    bool m_goingToB = false;
    bool m_goingToA = false;
    float m_time = 0.0f;
};
