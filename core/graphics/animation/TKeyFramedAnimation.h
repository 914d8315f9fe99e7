#pragma once

#include "core/foundation/TVgVectorList.h"
#include "core/graphics/animation/T2dAnimation.h"

#include <memory>

namespace Velt {

// A timeline of an animated texture: its key frames in order, a frame time for key frames
// without a time of their own, and the duration that follows from them. Complete when
// built: it is never registered with the asset manager nor queued for loading.
class TKeyFramedAnimation : public T2dAnimation {
public:
    VG_DECLARE_CLASS(TKeyFramedAnimation);

    TKeyFramedAnimation(const TString& name, int frameTimeMs);

    float GetDuration() override { return m_duration; }

    TVgList<T2dKeyFrame>& GetKeyFrames() override { return m_keyFrames; }
    int FindKeyFrame(const TString& name) override;
    int GetFrameTime() override { return m_frameTime; }
    // Recomputes the duration with the new frame time.
    void SetFrameTime(int ms) override;
    std::shared_ptr<TAnimatedTexture> GetTexture() override { return m_texture.lock(); }

    // Kept weakly: the texture owns its timelines.
    void SetTexture(const std::shared_ptr<TAnimatedTexture>& texture) { m_texture = texture; }

    // Turns every jump to a key frame name into "index;name" (index 0, with a log line,
    // when no key frame has that name), so that reading the argument as an integer gives
    // the target index; targets that start with a digit stay as they are. Then updates
    // the duration.
    void ResolveJumps();
    // The sum, in seconds, of the times of the frame and no-frame key frames.
    void UpdateDuration();

private:
    TVgVectorList<T2dKeyFrame> m_keyFrames;
    float m_duration = 0.0f;
    int m_frameTime;
    std::weak_ptr<TAnimatedTexture> m_texture;
};

} // namespace Velt
