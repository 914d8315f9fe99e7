#pragma once

#include "core/foundation/TString.h"

#include <cstdint>

namespace Velt {

// What a key frame of a timeline does.
enum T2dKeyFrameKind : int32_t {
    kFrame = 0,            // shows a frame
    kJumpTo = 1,           // continues at another key frame (argument: the target)
    kSwitchToTimeline = 2, // continues on another timeline (argument: its name)
    kLua = 3,              // runs Lua text (argument: the text)
    kNoFrame = 4,          // lasts its time without naming a frame
    kComment = 5,          // a comment (argument: the text)
};

// One key frame of a timeline; a plain record copied by value.
struct T2dKeyFrame {
    // Special values of time.
    static constexpr int32_t kTimePause = -1;   // stays until something moves on
    static constexpr int32_t kTimeDefault = -2; // lasts the timeline's frame time

    int32_t time = kTimeDefault; // milliseconds
    int32_t frame = 0;           // 0-based frame index
    int32_t kind = kNoFrame;     // T2dKeyFrameKind
    TString name;                // label, target of jumps
    TString argument;            // by kind: jump target, timeline name, Lua or comment text
};

} // namespace Velt
