#include "platform/main/ProgramControl.h"

#include "platform/framework/SdlInputInjection.h"
#include "platform/framework/TAppFramework.h"

namespace Velt {

std::string JoinProgramArguments(int argc, char** argv)
{
    std::string line;
    for (int i = 0; i < argc; ++i) {
        if (i > 0) {
            line += ' ';
        }
        line += argv[i];
    }
    return line;
}

void QuitGame(int exitCode)
{
    if (TAppFramework* framework = TAppFramework::GetInstance()) {
        framework->PostQuit(exitCode);
    }
}

void ClearBackBuffer(float red, float green, float blue, float alpha)
{
    if (TAppFramework* framework = TAppFramework::GetInstance()) {
        framework->ClearBackBuffer(red, green, blue, alpha);
    }
}

void SimulateDeviceLost()
{
    if (TAppFramework* framework = TAppFramework::GetInstance()) {
        framework->SimulateDeviceLost();
    }
}

bool InjectPointerMove(int x, int y)
{
    return TAppFramework::GetInstance() != nullptr && PushSdlPointerMove(x, y);
}

bool InjectLeftButton(bool down, int x, int y)
{
    return TAppFramework::GetInstance() != nullptr && PushSdlLeftButton(down, x, y);
}

bool InjectKey(bool down, int virtualKey, int modifiers)
{
    return TAppFramework::GetInstance() != nullptr && PushSdlKey(down, virtualKey, modifiers);
}

bool InjectText(const char* text)
{
    return TAppFramework::GetInstance() != nullptr && PushSdlText(text);
}

bool InjectCloseRequest()
{
    return TAppFramework::GetInstance() != nullptr && PushSdlCloseRequest();
}

} // namespace Velt
