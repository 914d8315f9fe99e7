/*
 * Settles a key frame's duration by its kind first and its time second, with the virtual
 * GetFrameTime as the last resort.
 */
#include "core/graphics/animation/T2dAnimation.h"

namespace Velt {

VG_DEFINE_CLASS(T2dAnimation, TAnimation);

T2dAnimation::T2dAnimation(const TString& name) : TAnimation(name)
{}

int T2dAnimation::GetKeyFrameDuration(const T2dKeyFrame& keyFrame, int defaultTime)
{
    // Kind outranks time: a jump with time 100 still lasts 0, while a comment lasts its own time.
    switch (keyFrame.kind) {
    case kJumpTo:
    case kSwitchToTimeline:
    case kLua:
        return 0;
    default:
        break;
    }
    if (keyFrame.time == T2dKeyFrame::kTimePause)
        return 0;
    if (keyFrame.time != T2dKeyFrame::kTimeDefault)
        return keyFrame.time;
    if (defaultTime != T2dKeyFrame::kTimeDefault)
        return defaultTime;
    return GetFrameTime();
}

} // namespace Velt
