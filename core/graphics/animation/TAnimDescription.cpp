#include "core/graphics/animation/TAnimDescription.h"

#include "core/graphics/animation/TKeyFramedAnimation.h"

namespace Velt {

void TAnimDescription::BuildDefaultTimeline()
{
    auto timeline = std::make_shared<TKeyFramedAnimation>("main", 50);
    for (int i = 0; i < GetFrameCount(); ++i) {
        T2dKeyFrame keyFrame;
        keyFrame.time = T2dKeyFrame::kTimeDefault;
        keyFrame.frame = i;
        keyFrame.kind = kFrame;
        timeline->GetKeyFrames().PushBack(keyFrame);
    }
    // Known at once, so that players clamping to the duration move from the start.
    timeline->UpdateDuration();
    timelines["main"] = timeline;
}

} // namespace Velt
