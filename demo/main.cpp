// The engine's demo program: opens the game window through RunGame, clears it to a colour
// that changes with time, prints every engine event it receives, toggles full screen with
// Alt+Enter (the engine does that) and ends when the window is closed.
//
//   vgdemo [--frames=N] [--selftest]
//
// --frames=N (or the setting "demoframes", e.g. options=demoframes=N) ends the program
// after N frames. --selftest drives the program with window-system events of its own
// (pointer, keys, typing, Alt+Enter there and back, a lost device, a close request) and
// ends with exit code 1 unless every expected engine event arrived.

#include "core/foundation/TCommandLine.h"
#include "core/foundation/TEvent.h"
#include "core/foundation/TPlatform.h"
#include "core/foundation/TSettings.h"
#include "core/foundation/TString.h"
#include "platform/framework/TAppFramework.h"
#include "platform/main/RunGame.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace Velt;

namespace {

constexpr int kGameWidth = 800;
constexpr int kGameHeight = 600;
constexpr int kSamples = 4;

struct TDemoState {
    long frameLimit = 0;  // 0: until the window is closed
    bool selfTest = false;
    long frames = 0;
    double seconds = 0.0;
    std::vector<TEvent> events;
    bool failed = false;
};

TDemoState g_demo;

const char* EventName(int type)
{
    switch (type) {
    case kEventClose: return "close request";
    case kEventLeftButtonDown: return "left button down";
    case kEventOtherButton: return "other button";
    case kEventLeftButtonUp: return "left button up";
    case kEventPointerMoved: return "pointer moved";
    case kEventPointerLeft: return "pointer left";
    case kEventPointerHover: return "pointer hovers";
    case kEventKeyDown: return "key down";
    case kEventKeyUp: return "key up";
    case kEventCharacter: return "character";
    case kEventActivation: return "activation";
    case kEventFullScreenToggled: return "full screen toggled";
    default: return "unknown";
    }
}

void Quit()
{
    if (TAppFramework* framework = TAppFramework::GetInstance()) {
        framework->PostQuit(0);
    }
}

bool DemoInit(const char* commandLine)
{
    std::printf("init: %s\n", commandLine);
    if (g_demo.frameLimit == 0) {
        g_demo.frameLimit = GetSetting("demoframes", "0").ToInt();
    }
    SetSetting("windowtitle", "Veltgrove demo");
    TPlatform* platform = TPlatform::GetInstance();
    if (!platform->SetDisplayMode(kGameWidth, kGameHeight, false, true, kSamples)) {
        std::printf("init: no window\n");
        g_demo.failed = true;
        return false;
    }
    int samples = 0;
    bool fullScreen = false;
    platform->GetDisplayMode(nullptr, nullptr, &fullScreen, nullptr, &samples);
    std::printf("init: %dx%d %s, %d samples\n", kGameWidth, kGameHeight, fullScreen ? "full screen" : "window",
                samples);
    return true;
}

bool DemoMessage(TEvent* event)
{
    std::printf("event: %s (type %d) param %d at %d,%d modifiers %d\n", EventName(event->type), event->type,
                event->param, event->x, event->y, event->modifiers);
    g_demo.events.push_back(*event);
    if (event->type == kEventClose) {
        Quit();
    }
    return true;
}

void DemoDraw()
{
    const double t = g_demo.seconds;
    const float red = float(0.5 + 0.5 * std::sin(t));
    const float green = float(0.5 + 0.5 * std::sin(t * 0.7 + 2.0));
    const float blue = float(0.5 + 0.5 * std::sin(t * 1.3 + 4.0));
    TAppFramework::GetInstance()->ClearBackBuffer(red, green, blue, 1.0f);
}

// The self-test's input, pushed into the window system's queue as if a user made it.
void PushEvent(SDL_Event event)
{
    event.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&event);
}

void PushKey(bool down, SDL_Keycode key, SDL_Scancode scancode, Uint16 modifiers)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = modifiers;
    PushEvent(event);
}

void PushText(const char* text)
{
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, text, sizeof(event.text.text));
    PushEvent(event);
}

void PushPointer(Uint32 type, int x, int y)
{
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
    }
    PushEvent(event);
}

void PushAltEnter()
{
    PushKey(true, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT);
    PushKey(true, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT);
    PushKey(false, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT);
    PushKey(false, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_NONE);
}

void PushClose()
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    PushEvent(event);
}

void RunSelfTestStep(long frame)
{
    switch (frame) {
    case 3:
        PushPointer(SDL_MOUSEMOTION, 200, 100);
        break;
    case 4:
        PushPointer(SDL_MOUSEBUTTONDOWN, 200, 100);
        PushPointer(SDL_MOUSEBUTTONUP, 200, 100);
        break;
    case 5:
        PushKey(true, SDLK_a, SDL_SCANCODE_A, KMOD_NONE);
        PushText("a");
        PushKey(false, SDLK_a, SDL_SCANCODE_A, KMOD_NONE);
        PushKey(true, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_NONE);
        PushKey(false, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_NONE);
        break;
    case 8:
    case 14:
        PushAltEnter();
        break;
    case 20:
        std::printf("selftest: the device is lost\n");
        TAppFramework::GetInstance()->SimulateDeviceLost();
        break;
    case 30:
        PushClose();
        break;
    default:
        break;
    }
}

void DemoUpdate(float elapsedSeconds)
{
    g_demo.seconds += elapsedSeconds;
    ++g_demo.frames;
    if (g_demo.selfTest) {
        RunSelfTestStep(g_demo.frames);
    }
    if (g_demo.frameLimit > 0 && g_demo.frames >= g_demo.frameLimit) {
        Quit();
    }
}

bool Received(int type, int param)
{
    for (const TEvent& event : g_demo.events) {
        if (event.type == type && event.param == param) {
            return true;
        }
    }
    return false;
}

void CheckSelfTest()
{
    struct TExpected {
        int type;
        int param;
        const char* what;
    };
    const TExpected expected[] = {
        {kEventPointerMoved, 0, "pointer move"},
        {kEventLeftButtonDown, 0, "left button down"},
        {kEventLeftButtonUp, 0, "left button up"},
        {kEventKeyDown, 'A', "key down A"},
        {kEventCharacter, 'a', "character a"},
        {kEventKeyUp, 'A', "key up A"},
        {kEventKeyDown, kKeyBackspace, "key down Backspace"},
        {kEventCharacter, 8, "character Backspace"},
        {kEventKeyDown, kKeyAlt, "key down Alt"},
        {kEventFullScreenToggled, 1, "full screen on"},
        {kEventFullScreenToggled, 0, "full screen off"},
        {kEventClose, 0, "close request"},
    };
    for (const TExpected& event : expected) {
        if (!Received(event.type, event.param)) {
            std::printf("selftest: missing %s\n", event.what);
            g_demo.failed = true;
        }
    }
    if (g_demo.frames < 30) {
        std::printf("selftest: only %ld frames\n", g_demo.frames);
        g_demo.failed = true;
    }
    std::printf("selftest: %s\n", g_demo.failed ? "FAILED" : "passed");
}

void DemoShutdown()
{
    std::printf("shutdown: %ld frames in %.2f seconds\n", g_demo.frames, g_demo.seconds);
    if (g_demo.selfTest) {
        CheckSelfTest();
    }
}

std::string JoinArguments(int argc, char** argv)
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

} // namespace

int main(int argc, char** argv)
{
    LoadSettingsXml();
    SetSetting("gamename", "Veltgrove Demo");
    SetSetting("publisher", "Brunvale Software");

    const std::string commandLine = JoinArguments(argc, argv);
    g_demo.selfTest = TCommandLine::HasSwitch(commandLine.c_str(), "--selftest");
    if (TCommandLine::HasSwitch(commandLine.c_str(), "--frames=")) {
        g_demo.frameLimit = TCommandLine::GetSwitchWord(commandLine.c_str(), "--frames=").ToInt();
    }

    const int exitCode = RunGame(commandLine.c_str(), 0, &DemoInit, &DemoMessage, &DemoDraw, &DemoUpdate,
                                 &DemoShutdown, false);
    std::fflush(stdout);
    return exitCode != 0 ? exitCode : (g_demo.failed ? 1 : 0);
}
