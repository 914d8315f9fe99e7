#pragma once

#include "core/foundation/TString.h"
#include "core/graphics/animation/TAnimFrame.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Velt {

class TKeyFramedAnimation;

// What an animation description file yields: the source image and its mask, the frames
// cut from it and the timelines over them. The sequence name, source, image registration
// point and size, and script text are kept as read; nothing uses them.
struct TAnimDescription {
    using TTimelineMap = std::map<TString, std::shared_ptr<TKeyFramedAnimation>>;

    TString sequenceName;
    TString source;
    TString imageName; // may carry "?" options
    TString maskName;
    int32_t imageRegX = 0;
    int32_t imageRegY = 0;
    int32_t imageWidth = 0;
    int32_t imageHeight = 0;
    std::vector<TAnimFrame> frames;
    TTimelineMap timelines;
    TString scriptText;

    int GetFrameCount() const { return static_cast<int>(frames.size()); }

    // The timeline "main" for a description without timelines: every frame once, in
    // order, 50 ms each. It replaces a timeline of that name.
    void BuildDefaultTimeline();
};

} // namespace Velt
