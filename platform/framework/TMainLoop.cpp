/*
 * Runs messages and frames until a quit message or a fatal problem gives the exit code. Each pass
 * drains the deferred events, then dispatches one message or, on an empty queue, draws a frame or
 * waits for the pacer. The frame rule lives as long as the passes do, so its timer count carries
 * over between them.
 */
#include "platform/framework/TMainLoop.h"

#include "core/foundation/TFatalProblem.h"

#include <new>

namespace Velt {

namespace {

void DrawFrame(TMainLoopClient& client, TFramePacer* pacer)
{
    if (pacer != nullptr) {
        // The pacer hears of the frame before it is rendered, so the beat runs from the frame's
        // start and rendering time falls inside the period.
        pacer->OnFrameDrawn();
    }
    client.RenderFrame();
}

std::uint64_t WaitBeforeNextFrame(TFramePacer* pacer, TMainLoopClient& client)
{
    if (pacer == nullptr || !pacer->IsPacing()) {
        return 0;
    }
    return pacer->GetWaitMicroseconds(client.GetMicrosecondsUntilTaskDue());
}

// The passes of the loop until its end; doing names the work under way, for a shortage.
int RunPasses(TMessageSource& source, TMainLoopClient& client, TFramePacer* pacer, const char*& doing)
{
    TFrameRule frameRule;
    TWindowMessage message;
    for (;;) {
        if (TFatalProblem::HasOccurred()) {
            return TFatalProblem::kExitCode;
        }
        doing = "run the engine's events";
        client.ProcessPlatformEvents();
        if (!source.PeekMessage(message, true)) {
            const std::uint64_t wait = WaitBeforeNextFrame(pacer, client);
            if (wait > 0) {
                source.WaitForMessage(wait);
                // After the wait a whole new pass begins, so a message that came in goes before
                // the frame and the pacer is asked afresh.
                continue;
            }
            doing = "draw a frame";
            DrawFrame(client, pacer);
            frameRule.OnIdle();
            continue;
        }
        if (message.kind == kMessageQuit) {
            return message.value;
        }
        doing = "handle the player's input";
        client.DispatchMessage(message);
        if (frameRule.OnMessage(message.kind)) {
            doing = "draw a frame";
            DrawFrame(client, pacer);
        }
    }
}

} // namespace

int TMainLoop::Run(TMessageSource& source, TMainLoopClient& client, TFramePacer* pacer)
{
    TWindowMessage message;
    // Only looks at first, so that a message other than quit stays queued for the passes.
    if (source.PeekMessage(message, false) && message.kind == kMessageQuit) {
        source.PeekMessage(message, true);
        return message.value;
    }
    // RunPasses changes this through a reference, so the handler below can name the step that ran
    // out of memory.
    const char* doing = "run the main loop";
    try {
        return RunPasses(source, client, pacer, doing);
    } catch (const std::bad_alloc&) {
        TFatalProblem::ReportMemoryShortage("%s", doing);
        return TFatalProblem::kExitCode;
    }
}

} // namespace Velt
