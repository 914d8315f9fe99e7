#pragma once

#include "platform/framework/TMessageSource.h"

#include <cstdint>
#include <deque>
#include <functional>

namespace Velt {

// Hands out a fixed list of messages, one per look at the queue. A "gap" in the script
// (kMessageNone) is one look at an empty queue. When the script runs out it answers with
// a quit message, so a loop under test always ends.
class ScriptedMessageSource : public TMessageSource {
public:
    std::deque<TWindowMessage> script;
    // Called at every take, before the next message is handed out.
    std::function<void()> onTake;
    // Called for every wait with its time-out; the script is left as it is.
    std::function<void(std::uint64_t)> onWait;

    void Add(TMessageKind kind, int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            script.push_back(MakeMessage(kind));
        }
    }

    bool PeekMessage(TWindowMessage& message, bool remove) override
    {
        if (remove && onTake) {
            onTake();
        }
        if (script.empty()) {
            message = MakeMessage(kMessageQuit, 0);
            return true;
        }
        const TWindowMessage front = script.front();
        if (remove) {
            script.pop_front();
        }
        if (front.kind == kMessageNone) {
            return false;
        }
        message = front;
        return true;
    }

    void WaitForMessage(std::uint64_t timeoutMicroseconds) override
    {
        if (onWait) {
            onWait(timeoutMicroseconds);
        }
    }
};

} // namespace Velt
