/*
 * Moves a tray through its current move and hands the resulting place, and on hops the rotation,
 * to the riding pet. StartStraight and StartHop fill in the move that Advance then reads on each
 * tick. Elapsed time runs on across moves, so one move's overshoot becomes the next one's head
 * start.
 */
#include "game/shop/conveyor/ConveyorTray.h"

#include "game/framework/app/GameMath.h"
#include "game/shop/pets/Cat.h"

using namespace Velt;

VG_DEFINE_ROOT_CLASS(ConveyorTray);

namespace {

constexpr float kStraightRunSeconds = 1.0f;
// What a finished hop takes off a following straight run: the length of a belt's hop.
constexpr float kBeltHopSeconds = 2.0f;

} // namespace

void ConveyorTray::Advance(float dt)
{
    m_elapsed += dt;
    // Only t is capped; m_elapsed keeps its overshoot for CarryOverTime. A duration of 0 counts as
    // finished, which avoids dividing by it.
    float t = m_duration > 0.0f ? m_elapsed / m_duration : 1.0f;
    if (t > 1.0f) {
        t = 1.0f;
    }
    const std::shared_ptr<Cat> pet = m_pet.lock();
    if (m_mode == kStraight) {
        m_current = LerpVec2(t, m_start, m_end);
    } else if (m_mode == kHop) {
        // The arc is an offset from the straight line, weighted by a parabola: 0 at both ends,
        // 0.75 at t = 0.25, 1 at t = 0.5.
        const float s = 2.0f * t - 1.0f;
        m_current = LerpVec2(t, m_start, m_end) + m_arc * (1.0f - s * s);
        m_currentRotation = LerpVec3(t, m_startRotation, m_endRotation);
        if (pet != nullptr) {
            pet->SetRotation(m_currentRotation);
        }
    }
    if (pet != nullptr) {
        pet->SetOffset2D(m_current.x, m_current.y);
    }
}

void ConveyorTray::CarryOverTime(float amount)
{
    m_elapsed -= amount;
    if (m_elapsed < 0.0f) {
        m_elapsed = 0.0f;
    }
}

void ConveyorTray::StartStraight(const TVec2& start, const TVec2& end, int targetPoint)
{
    // Must come before m_mode changes, as the mode still tells which move has just ended. A hop
    // that ran to 2.5 seconds leaves 0.5.
    CarryOverTime(m_mode == kHop ? kBeltHopSeconds : kStraightRunSeconds);
    m_mode = kStraight;
    m_start = start;
    m_end = end;
    m_duration = kStraightRunSeconds;
    m_targetPoint = targetPoint;
}

void ConveyorTray::StartHop(const TVec2& start, const TVec2& arc, const TVec2& end,
    const TVec3& startRotation, const TVec3& endRotation, float duration, int targetPoint)
{
    CarryOverTime(m_mode == kHop ? duration : duration * 0.5f);
    m_mode = kHop;
    m_start = start;
    m_arc = arc;
    m_end = end;
    m_startRotation = startRotation;
    m_endRotation = endRotation;
    m_duration = duration;
    m_targetPoint = targetPoint;
}

void ConveyorTray::SetRotations(const TVec3& rotation)
{
    m_startRotation = rotation;
    m_endRotation = rotation;
    m_currentRotation = rotation;
}
