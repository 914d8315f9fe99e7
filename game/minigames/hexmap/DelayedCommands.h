#pragma once

#include "core/foundation/TString.h"

#include <functional>
#include <vector>

// The text commands that a hex game's turns queue for later (the computer's moves, a pass):
// one delay holds back the whole queue, and every new command sets it anew. Once the delay
// has run out, the commands run in order until one of them sets a new delay. Main thread.
class DelayedCommands {
public:
    // Queues the command and holds the queue back for delay seconds from now.
    void Push(const char* command, float delay);
    // Counts the delay down by dt, then hands each due command, taken off the queue first,
    // to run; run may push more.
    void RunDue(float dt, const std::function<void(const Velt::TString&)>& run);

    const std::vector<Velt::TString>& GetCommands() const { return mCommands; }
    float GetDelay() const { return mDelay; }

private:
    std::vector<Velt::TString> mCommands;
    float mDelay = 0.0f;
};
