#pragma once

#include <cstdint>
#include <memory>

namespace Velt {

class TAnimation;
class TClock;

// One playback of an animation on a clock: turns the clock's time into a position in the
// animation, and can be paused, resumed and moved. Times on the clock are milliseconds;
// the differences between them are taken modulo 2^32 and read as signed, so a clock that
// stands before the start gives a negative elapsed time rather than one of 49 days.
class TAnimationInstance : public std::enable_shared_from_this<TAnimationInstance> {
public:
    // A null clock gives the instance a running clock of its own. Starts at position 0.
    TAnimationInstance(const std::shared_ptr<TAnimation>& animation, const std::shared_ptr<TClock>& clock);
    TAnimationInstance(const TAnimationInstance&) = delete;
    TAnimationInstance& operator=(const TAnimationInstance&) = delete;
    virtual ~TAnimationInstance();

    // The clock's time (ms); a clock that went back before the start takes the start
    // with it.
    virtual uint32_t Refresh();
    // The position in seconds, limited to 0 .. the animation's duration.
    virtual float GetTime();
    // Keeps the position.
    virtual void SetAnimation(const std::shared_ptr<TAnimation>& animation);
    // Keeps the start and pause times, which then count on the new clock.
    virtual void SetClock(const std::shared_ptr<TClock>& clock);
    // Pausing freezes the position; resuming skips the paused span.
    virtual void SetPaused(bool paused);
    // Seconds since the start (up to the pause while paused).
    virtual float GetElapsed();
    // Moves the position to seconds (below 0 counts as 0); a paused instance stays paused
    // there.
    virtual void SetTime(float seconds);
    // Drops the animation for good.
    virtual void Detach();

    std::shared_ptr<TAnimation> GetAnimation() const { return m_animation; }
    bool IsPaused() const { return m_paused; }

protected:
    // The animation's duration; 0 without an animation.
    float GetAnimationDuration() const;

private:
    uint32_t Now() const;

    std::shared_ptr<TAnimation> m_animation;
    uint32_t m_start = 0;     // clock time of position 0
    uint32_t m_pauseTime = 0; // clock time of the pause
    // Kept apart from the pause time: a pause at clock time 0 is still a pause.
    bool m_paused = false;
    std::shared_ptr<TClock> m_clock;
};

} // namespace Velt
