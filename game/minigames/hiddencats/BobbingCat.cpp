/*
 * Moves a cat's draw offset back and forth between two points, with rests of random length. Update
 * either advances the move under way through Move or, at rest, lets MaybeStart begin one; the four
 * flags record the state and change together on arrival and on start.
 */
#include "game/minigames/hiddencats/BobbingCat.h"

#include "core/foundation/TPlatform.h"
#include "game/framework/app/GameMath.h"
#include "game/framework/world/MouseObject3D.h"

#include <utility>

using namespace Velt;

BobbingCat::BobbingCat(std::shared_ptr<MouseObject3D> cat, const TVec2& pointA, const TVec2& pointB)
    : m_cat(std::move(cat)), m_pointA(pointA), m_pointB(pointB)
{}

void BobbingCat::Update(float dt)
{
    if (m_goingToB) {
        if (Move(dt, m_pointA, m_pointB)) {
            m_goingToB = false;
            m_atB = true;
            m_atA = false;
        }
    } else if (m_goingToA) {
        if (Move(dt, m_pointB, m_pointA)) {
            m_goingToA = false;
            m_atA = true;
            m_atB = false;
        }
    } else {
        MaybeStart();
    }
}

bool BobbingCat::Move(float dt, const TVec2& from, const TVec2& to)
{
    m_time += dt;
    // With 1.95 seconds gone, a dt of 0.1 gives 2.05; the time is cut to 2, so the fraction is 1
    // and the cat lands exactly on the target.
    const bool arrived = m_time > kMoveSeconds;
    if (arrived) {
        m_time = kMoveSeconds;
    }
    if (m_cat != nullptr) {
        const TVec2 offset = LerpVec2(m_time / kMoveSeconds, from, to);
        m_cat->SetOffset2D(offset.x, offset.y);
    }
    return arrived;
}

void BobbingCat::MaybeStart()
{
    TPlatform* platform = TPlatform::GetInstance();
    if (platform == nullptr || platform->Random() % kStartChance != 0) {
        return;
    }
    // The last move left the time at its limit; without this reset the next one would arrive on
    // its first update.
    m_time = 0.0f;
    if (m_atA) {
        m_goingToB = true;
        m_atA = false;
    } else if (m_atB) {
        m_goingToA = true;
        m_atB = false;
    }
}
