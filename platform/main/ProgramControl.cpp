/*
 * Passes a game's requests on to the running TAppFramework, which is looked up at each call so
 * that no pointer to it is kept past the end of the run. The Inject functions only test that the
 * framework exists and then push into SDL's queue, from where the input takes the usual way
 * through the main loop. GamePointToWindow needs the platform's data as well.
 */
#include "platform/main/ProgramControl.h"

#include "core/foundation/TPlatform.h"
#include "platform/framework/SdlInputInjection.h"
#include "platform/framework/TAppFramework.h"
#include "platform/main/TGamePlatformData.h"

namespace Velt {

// The arguments "game", "-x" and "y" give "game -x y"; an argc of 0 gives an empty text.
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

void SkipFramePresent()
{
    if (TAppFramework* framework = TAppFramework::GetInstance()) {
        framework->SkipPresent();
    }
}

void SimulateDeviceLost()
{
    if (TAppFramework* framework = TAppFramework::GetInstance()) {
        framework->SimulateDeviceLost();
    }
}

// The framework test comes first and short-circuits, so SDL is not called when no program runs.
// The other Inject functions follow the same pattern.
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

bool InjectEndRequest()
{
    return TAppFramework::GetInstance() != nullptr && PushSdlEndRequest();
}

bool InjectFocusChange(bool focused)
{
    return TAppFramework::GetInstance() != nullptr && PushSdlFocusChange(focused);
}

TPoint GamePointToWindow(const TPoint& point)
{
    TAppFramework* framework = TAppFramework::GetInstance();
    TPlatform* platform = TPlatform::GetInstance();
    // The cast gives null for platform data of another type, and the point then comes back
    // unchanged.
    const auto* data
        = platform != nullptr ? dynamic_cast<const TGamePlatformData*>(platform->GetPlatformData()) : nullptr;
    if (framework == nullptr || data == nullptr) {
        return point;
    }
    // The way back of the pointer's way in (TEngineEventHost::GetPointerPosition).
    const TPoint offset = data->GetCenteringOffset();
    // The offset is added before the scaling because it is in back-buffer pixels: with an offset
    // of (80, 0) the point (10, 20) becomes (90, 20), which the framework then maps to the window.
    return framework->BackBufferToWindow(TPoint(point.x + offset.x, point.y + offset.y));
}

} // namespace Velt
