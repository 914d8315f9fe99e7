#pragma once

#include "game/framework/world/GSTileActor.h"

#include <memory>

namespace Velt {
class TAnimatedTexture;
}

// An actor whose sprite plays the frames of an animated texture at a fixed time per frame,
// for a given time or for ever. Its Update is only the playback (no outline is fetched).
// When a timed play runs out the sprite stays on the frame it had reached. Main thread only.
class PaperAnimation : public GSTileActor {
public:
    VG_DECLARE_CLASS(PaperAnimation);

    // Plays for ever.
    static constexpr float kForever = -1.0f;

    // Shows the texture and plays it from frame 0 for duration seconds (kForever: without
    // end; 0 or another negative value: never advances). Nothing changes without a texture
    // or with a time per frame of 0 or less. The next Update picks the frame.
    void Play(float secondsPerFrame, float duration, std::shared_ptr<Velt::TAnimatedTexture> texture);
    // Advances the playback by dt seconds; nothing without a texture of several frames.
    void Update(float dt) override;

    float GetFramePosition() const { return m_framePosition; }
    float GetRemaining() const { return m_remaining; }
    // Playing for ever or with time left.
    bool IsPlaying() const { return m_remaining == kForever || m_remaining > 0.0f; }

private:
    float m_secondsPerFrame = 0.0f;
    float m_framePosition = 0.0f;
    float m_remaining = 0.0f;
};
