#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TVec2.h"
#include "core/foundation/TVec3.h"

#include <memory>

class Cat;

// One tray of a conveyor: it moves from path point to path point in timed moves and carries
// at most one pet. A move is a straight run (1 second, the pet keeps its own facing) or a
// hop, which bends toward an arc point half-way and turns a riding pet from the start to the
// end rotation. Each tick Advance moves the tray by the (speed-scaled) time and draws its pet
// at the pet's position plus the tray's place; the pet's own position is not changed.
//
// A new move carries the time by which the last one overshot its end: StartStraight takes 2
// seconds off the elapsed time after a hop and 1 after a straight run, StartHop the hop's
// length after a hop and half of it after a straight run, neither below 0. A new tray has
// not started (it draws its pet where it is and never ends a move on its own account).
//
// The tray refers to its pet weakly: a pet that is gone leaves the tray free. A plain value
// that the conveyor keeps one per path point; main thread only.
class ConveyorTray {
public:
    VG_DECLARE_ROOT_CLASS(ConveyorTray);

    enum Mode { kStraight = 0, kHop = 1, kNotStarted = 2 };

    ConveyorTray() = default;
    virtual ~ConveyorTray() = default;
    ConveyorTray(const ConveyorTray&) = default;
    ConveyorTray& operator=(const ConveyorTray&) = default;

    void Advance(float dt);
    void StartStraight(const Velt::TVec2& start, const Velt::TVec2& end, int targetPoint);
    void StartHop(const Velt::TVec2& start, const Velt::TVec2& arc, const Velt::TVec2& end,
        const Velt::TVec3& startRotation, const Velt::TVec3& endRotation, float duration, int targetPoint);
    // The tray stands at its target point: its move has lasted its duration.
    bool IsMoveOver() const { return m_elapsed >= m_duration; }

    // The pet still exists.
    bool HasPet() const { return !m_pet.expired(); }
    std::shared_ptr<Cat> GetPet() const { return m_pet.lock(); }
    void SetPet(const std::weak_ptr<Cat>& pet) { m_pet = pet; }
    void ClearPet() { m_pet.reset(); }
    // Start, end and current rotation all become the rotation.
    void SetRotations(const Velt::TVec3& rotation);

    int GetMode() const { return m_mode; }
    int GetTargetPoint() const { return m_targetPoint; }
    float GetElapsed() const { return m_elapsed; }
    float GetDuration() const { return m_duration; }
    Velt::TVec2 GetStart() const { return m_start; }
    Velt::TVec2 GetArc() const { return m_arc; }
    Velt::TVec2 GetEnd() const { return m_end; }
    Velt::TVec2 GetCurrentPosition() const { return m_current; }
    Velt::TVec3 GetStartRotation() const { return m_startRotation; }
    Velt::TVec3 GetEndRotation() const { return m_endRotation; }
    Velt::TVec3 GetCurrentRotation() const { return m_currentRotation; }

private:
    // The elapsed time less the amount, not below 0.
    void CarryOverTime(float amount);

    int m_mode = kNotStarted;
    Velt::TVec2 m_start = Velt::TVec2(0.0f, 0.0f);
    Velt::TVec2 m_arc = Velt::TVec2(0.0f, 0.0f);
    Velt::TVec2 m_end = Velt::TVec2(0.0f, 0.0f);
    Velt::TVec2 m_current = Velt::TVec2(0.0f, 0.0f);
    Velt::TVec3 m_startRotation = Velt::TVec3(0.0f, 0.0f, 0.0f);
    Velt::TVec3 m_endRotation = Velt::TVec3(0.0f, 0.0f, 0.0f);
    Velt::TVec3 m_currentRotation = Velt::TVec3(0.0f, 0.0f, 0.0f);
    float m_elapsed = 0.0f;
    float m_duration = 0.0f;
    std::weak_ptr<Cat> m_pet;
    int m_targetPoint = 0;
};
