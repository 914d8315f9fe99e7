#pragma once

#include "core/foundation/TVgList.h"
#include "core/graphics/animation/T2dKeyFrame.h"
#include "core/graphics/animation/TAnimation.h"

#include <cstdint>
#include <memory>

namespace Velt {

class TAnimatedTexture;

// A 2D animation over the frames of an animated texture: a list of key frames, each
// showing a frame for a time, jumping, switching timelines, carrying Lua or a comment.
class T2dAnimation : public TAnimation {
public:
    VG_DECLARE_CLASS(T2dAnimation);

    explicit T2dAnimation(const TString& name);

    virtual TVgList<T2dKeyFrame>& GetKeyFrames() = 0;
    // The index of the first key frame of that name (case-sensitive); -1 when none.
    virtual int FindKeyFrame(const TString& name) = 0;
    // Milliseconds.
    virtual int GetFrameTime() = 0;
    virtual void SetFrameTime(int ms) = 0;
    // The owning texture; empty once it is gone.
    virtual std::shared_ptr<TAnimatedTexture> GetTexture() = 0;

    // How long a key frame lasts, in milliseconds: 0 for jumps, switches, Lua and pauses;
    // otherwise its own time, else defaultTime, else the frame time (when defaultTime is
    // T2dKeyFrame::kTimeDefault).
    int GetKeyFrameDuration(const T2dKeyFrame& keyFrame, int defaultTime);
};

} // namespace Velt
