/*
 * Plays a sprite's frames by keeping a fractional frame position. Play sets the texture, pace and
 * time left and returns the position to 0; each Update takes dt off a timed play, moves the
 * position on and shows the frame of its whole part.
 */
#include "game/framework/world/PaperAnimation.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TAnimatedTexture.h"

#include <cmath>

using namespace Velt;

VG_DEFINE_CLASS_KINDS(PaperAnimation, GSTileActor, GSActor, MouseObject);

void PaperAnimation::Play(float secondsPerFrame, float duration, std::shared_ptr<TAnimatedTexture> texture)
{
    if (texture == nullptr || !(secondsPerFrame > 0.0f)) {
        return;
    }
    GetSprite()->SetTexture(std::move(texture));
    m_secondsPerFrame = secondsPerFrame;
    m_remaining = duration;
    m_framePosition = 0.0f;
}

void PaperAnimation::Update(float dt)
{
    TAnimatedSprite& sprite = *GetSprite();
    if (sprite.GetTexture() == nullptr || m_secondsPerFrame <= 0.0f) {
        return;
    }
    const int frameCount = sprite.GetFrameCount();
    if (frameCount <= 1) {
        return;
    }
    if (m_remaining > 0.0f) {
        m_remaining -= dt;
        if (m_remaining < 0.0f) {
            // The return below comes before SetFrame, so the sprite keeps its last frame although
            // the position is back at 0.
            m_remaining = 0.0f;
            m_framePosition = 0.0f;
        }
    }
    if (m_remaining != kForever && !(m_remaining > 0.0f)) {
        return;
    }
    m_framePosition += dt / m_secondsPerFrame;
    // Whole turns of the animation drop out; a position that is no number starts again.
    if (!std::isfinite(m_framePosition) || m_framePosition < 0.0f) {
        m_framePosition = 0.0f;
    } else if (m_framePosition >= float(frameCount)) {
        // With 4 frames, 4.25 becomes 0.25, so the time already spent in the new frame is kept.
        m_framePosition = std::fmod(m_framePosition, float(frameCount));
    }
    sprite.SetFrame(static_cast<int>(m_framePosition));
}
