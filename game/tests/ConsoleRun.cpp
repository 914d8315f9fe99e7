// The game in cheat mode with the developer console opened by an injected F4, for a
// whole-program test: the game's own callbacks, with "options=cheatmode=1" added to the
// command line as a developer would type it, F4 pressed and released on frame 6 and the
// screen captured on frame 10 (so that a key that reached the splash screen would have
// closed it by then). The game then quits by itself, with exit code 0 when the console
// showed after the key and 1 when it did not.
//
//   vg_console_run [--frames=N] --capture=FILE.png

#include "core/foundation/KeyCodes.h"
#include "core/foundation/SettingsFile.h"
#include "core/ui/TLuaConsole.h"
#include "game/framework/entry/GameCallbacks.h"
#include "platform/main/ProgramControl.h"
#include "platform/main/RunGame.h"
#include "platform/main/TRunSwitches.h"

#include <memory>
#include <string>

using namespace Velt;

namespace {

constexpr long kKeyFrame = 6;
constexpr long kCaptureFrame = 10;
constexpr long kQuitFrame = 14;

std::unique_ptr<TRunSwitches> g_switches;
bool g_consoleShown = false;

void Draw()
{
    g_switches->BeforeDraw();
    GameDraw();
    g_switches->AfterDraw();
}

void Update(float elapsedSeconds)
{
    GameUpdate(elapsedSeconds);
    g_switches->EndUpdate();
    const long frame = g_switches->GetFrames();
    if (frame == kKeyFrame) {
        InjectKey(true, kVkF1 + 3, 0);
        InjectKey(false, kVkF1 + 3, 0);
    } else if (frame == kCaptureFrame) {
        const TLuaConsole* console = GetGameConsole();
        g_consoleShown = console != nullptr && console->IsVisible();
    } else if (frame == kQuitFrame) {
        QuitGame(g_consoleShown ? 0 : 1);
    }
}

void Shutdown()
{
    g_switches->ReleaseCapture();
    GameShutdown();
}

} // namespace

int main(int argc, char** argv)
{
    LoadSettingsXml();
    RegisterGameSettings();
    const std::string commandLine = JoinProgramArguments(argc, argv) + " options=cheatmode=1";
    g_switches = std::make_unique<TRunSwitches>(commandLine, kCaptureFrame);
    return RunGame(commandLine.c_str(), 0, &GameInit, &GameOnMessage, &Draw, &Update, &Shutdown, false);
}
