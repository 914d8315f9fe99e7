#include "core/graphics/animation/T2dAnimation.h"

namespace Velt {

void T2dAnimation::ClassId()
{
}

T2dAnimation::T2dAnimation(const TString& name) : TAnimation(name)
{
}

const char* T2dAnimation::GetClassName() const
{
    return "T2dAnimation";
}

bool T2dAnimation::IsKindOf(void (*classId)()) const
{
    return classId == &T2dAnimation::ClassId || TAnimation::IsKindOf(classId);
}

bool T2dAnimation::IsA(void (*classId)()) const
{
    return T2dAnimation::IsKindOf(classId);
}

int T2dAnimation::GetKeyFrameDuration(const T2dKeyFrame& keyFrame, int defaultTime)
{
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
