#include "platform/framework/TMainLoop.h"

namespace Velt {

int TMainLoop::Run(TMessageSource& source, TMainLoopClient& client)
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
            client.RenderFrame();
            frameRule.OnIdle();
            continue;
        }
        if (message.kind == kMessageQuit) {
            return message.value;
        }
        client.DispatchMessage(message);
        if (frameRule.OnMessage(message.kind)) {
            client.RenderFrame();
        }
    }
}

} // namespace Velt
