#pragma once

#include "core/foundation/TString.h"

#include <memory>

namespace Velt {
class TAnimatedTexture;
}

class GSActor;

// One timed animation a walker plays standing still: its picture (none holds the current
// one), how long it plays, and a message it sends once to another actor when its time
// passes the message time. Plain value.
struct WalkAnimEntry {
    std::shared_ptr<Velt::TAnimatedTexture> animation;
    float frameRate = 0.0f;
    float length = 0.0f;
    float time = 0.0f;
    Velt::TString message;
    std::weak_ptr<GSActor> target;
    // Negative on queueing means the length.
    float messageTime = -1.0f;
};
