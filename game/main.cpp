// Sudsby: the game program. Reads the settings file, registers the game's own settings and
// hands the process to the engine main with the game's five callbacks.
//
//   sudsby [engine switches] [--frames=N] [--capture=FILE.png]
//
// --frames=N asks the window system to close the window after N frames, as the player's
// close button does; the game then answers the close request as always. --capture=FILE.png
// writes a picture of the screen as drawn on frame 5 (a name without a prefix goes to the
// user folder).

#include "core/foundation/SettingsFile.h"
#include "core/foundation/TCommandLine.h"
#include "core/foundation/TString.h"
#include "core/graphics/TBackBufferCapture.h"
#include "core/graphics/TRenderer.h"
#include "game/framework/GameCallbacks.h"
#include "platform/main/ProgramControl.h"
#include "platform/main/RunGame.h"

#include <memory>
#include <string>

using namespace Velt;

namespace {

// The first screen shows from its first frames on; early, so that a slow machine still
// captures it within its first second.
constexpr long kCaptureFrame = 5;

long g_closeAfterFrames = 0;
long g_frames = 0;
std::unique_ptr<TBackBufferCapture> g_capture;

void DrawAndCapture()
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

void ShutdownAndDropCapture()
{
    // A capture not yet saved lets go of its device texture before the device goes.
    g_capture.reset();
    GameShutdown();
}

void UpdateAndCount(float elapsedSeconds)
{
    GameUpdate(elapsedSeconds);
    ++g_frames;
    if (g_closeAfterFrames > 0 && g_frames == g_closeAfterFrames) {
        InjectCloseRequest();
    }
}


} // namespace

int main(int argc, char** argv)
{
    LoadSettingsXml();
    RegisterGameSettings();
    const std::string commandLine = JoinProgramArguments(argc, argv);
    if (TCommandLine::HasSwitch(commandLine.c_str(), "--frames=")) {
        g_closeAfterFrames = TCommandLine::GetSwitchWord(commandLine.c_str(), "--frames=").ToInt();
    }
    if (TCommandLine::HasSwitch(commandLine.c_str(), "--capture=")) {
        g_capture = std::make_unique<TBackBufferCapture>(
            TCommandLine::GetSwitchWord(commandLine.c_str(), "--capture="), kCaptureFrame);
    }
    return RunGame(
        commandLine.c_str(), 0, &GameInit, &GameOnMessage, &DrawAndCapture, &UpdateAndCount, &ShutdownAndDropCapture, false);
}
