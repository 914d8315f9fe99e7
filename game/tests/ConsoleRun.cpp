// The game in cheat mode with the developer console opened by an injected F4, for a
// whole-program test: the game's own callbacks, with "options=cheatmode=1" added to the
// command line as a developer would type it, F4 pressed and released on frame 6 and the
// screen captured on frame 10 (so that a key that reached the splash screen would have
// closed it by then). The game then quits by itself, with exit code 0 when the console
// showed after the key and 1 when it did not.
//
//   vg_console_run --capture=FILE.png

#include "core/foundation/KeyCodes.h"
#include "core/foundation/SettingsFile.h"
#include "core/foundation/TCommandLine.h"
#include "core/foundation/TString.h"
#include "core/graphics/TBackBufferCapture.h"
#include "core/graphics/TRenderer.h"
#include "core/ui/TLuaConsole.h"
#include "game/framework/GameCallbacks.h"
#include "platform/main/ProgramControl.h"
#include "platform/main/RunGame.h"

#include <memory>
#include <string>

using namespace Velt;

namespace {

constexpr long kKeyFrame = 6;
constexpr long kCaptureFrame = 10;
constexpr long kQuitFrame = 14;

long g_frames = 0;
bool g_consoleShown = false;
std::unique_ptr<TBackBufferCapture> g_capture;

void Draw()
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (g_capture != nullptr && renderer != nullptr) {
        g_capture->BeforeDraw(*renderer, g_frames + 1);
    }
    GameDraw();
    if (g_capture != nullptr && renderer != nullptr) {
        g_capture->AfterDraw(*renderer);
    }
}

void Update(float elapsedSeconds)
{
    GameUpdate(elapsedSeconds);
    ++g_frames;
    if (g_frames == kKeyFrame) {
        InjectKey(true, kVkF1 + 3, 0);
        InjectKey(false, kVkF1 + 3, 0);
    } else if (g_frames == kCaptureFrame) {
        const TLuaConsole* console = GetGameConsole();
        g_consoleShown = console != nullptr && console->IsVisible();
    } else if (g_frames == kQuitFrame) {
        QuitGame(g_consoleShown ? 0 : 1);
    }
}

void Shutdown()
{
    g_capture.reset();
    GameShutdown();
}

} // namespace

int main(int argc, char** argv)
{
    LoadSettingsXml();
    RegisterGameSettings();
    const std::string commandLine = JoinProgramArguments(argc, argv) + " options=cheatmode=1";
    const TString captureName = TCommandLine::GetSwitchWord(commandLine.c_str(), "--capture=");
    if (!captureName.IsEmpty()) {
        g_capture = std::make_unique<TBackBufferCapture>(captureName, kCaptureFrame);
    }
    return RunGame(commandLine.c_str(), 0, &GameInit, &GameOnMessage, &Draw, &Update, &Shutdown, false);
}
