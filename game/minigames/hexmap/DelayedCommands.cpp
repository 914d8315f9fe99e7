/*
 * A queue of text commands behind one shared countdown.
 */
#include "game/minigames/hexmap/DelayedCommands.h"

using namespace Velt;

void DelayedCommands::Push(const char* command, float delay)
{
    mCommands.emplace_back(command);
    mDelay = delay;
}

void DelayedCommands::RunDue(float dt, const std::function<void(const TString&)>& run)
{
    if (mDelay > 0.0f) {
        mDelay -= dt;
    }
    while (mDelay <= 0.0f && !mCommands.empty()) {
        // Copied and erased before the call, because run may push and so reallocate mCommands.
        const TString command = mCommands.front();
        mCommands.erase(mCommands.begin());
        run(command);
    }
}
