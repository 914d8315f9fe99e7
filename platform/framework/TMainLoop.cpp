#include "platform/framework/TMainLoop.h"

namespace Velt {

namespace {

void DrawFrame(TMainLoopClient& client, TFramePacer* pacer)
{
    if (pacer != nullptr) {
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

} // namespace

int TMainLoop::Run(TMessageSource& source, TMainLoopClient& client, TFramePacer* pacer)
{
    TWindowMessage message;
    if (source.PeekMessage(message, false) && message.kind == kMessageQuit) {
        source.PeekMessage(message, true);
        return message.value;
    }
    TFrameRule frameRule;
    for (;;) {
        client.ProcessPlatformEvents();
        if (!source.PeekMessage(message, true)) {
            const std::uint64_t wait = WaitBeforeNextFrame(pacer, client);
            if (wait > 0) {
                source.WaitForMessage(wait);
                continue;
            }
            DrawFrame(client, pacer);
            frameRule.OnIdle();
            continue;
        }
        if (message.kind == kMessageQuit) {
            return message.value;
        }
        client.DispatchMessage(message);
        if (frameRule.OnMessage(message.kind)) {
            DrawFrame(client, pacer);
        }
    }
}

} // namespace Velt
