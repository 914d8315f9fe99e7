#pragma once

#include "platform/framework/TFramePacer.h"
#include "platform/framework/TFrameRule.h"
#include "platform/framework/TMessageSource.h"

namespace Velt {

// What the main loop drives.
class TMainLoopClient {
public:
    virtual ~TMainLoopClient() = default;
    // Drains the engine's queue of deferred events; runs before every look at the queue.
    virtual void ProcessPlatformEvents() = 0;
    // Hands one message to the window procedure (engine handler, then default handling).
    virtual void DispatchMessage(const TWindowMessage& message) = 0;
    // One frame: frame move, then frame render and present.
    virtual void RenderFrame() = 0;
    // Microseconds until the next timed task of the frame move comes due; 0 when none.
    virtual std::uint64_t GetMicrosecondsUntilTaskDue() { return 0; }
};

// The main loop: drains the deferred events, takes one message at a time and dispatches
// it, and draws frames by the frame rule until the quit message, whose value it returns.
// With a pacer, an idle queue draws a frame only when the pacer has one due and otherwise
// waits for a message until then, so that an idle game does not draw as fast as the
// processor allows; the pacer moves a frame to the moment a timed task comes due when that
// lies within a period after the beat, so that a 20 ms tick is not held to every other
// frame. Without a pacer (or one without a rate) frames come back to back.
// A fatal problem (TFatalProblem), reported on any thread, ends the loop at its next pass with
// TFatalProblem::kExitCode; so does a step that runs out of memory (std::bad_alloc), reported
// first as "not enough memory to draw a frame" (or to handle the player's input, or to run the
// engine's events).
class TMainLoop {
public:
    static int Run(TMessageSource& source, TMainLoopClient& client, TFramePacer* pacer = nullptr);
};

} // namespace Velt
