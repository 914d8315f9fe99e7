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

std::uint64_t WaitBeforeNextFrame(const TFramePacer* pacer)
{
    return pacer != nullptr ? pacer->GetWaitMicroseconds() : 0;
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
            const std::uint64_t wait = WaitBeforeNextFrame(pacer);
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
