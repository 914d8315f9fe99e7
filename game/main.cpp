// Sudsby: the game program. Reads the settings file, registers the game's own settings and
// hands the process to the engine main with the game's five callbacks.
//
//   sudsby [engine switches] [--frames=N]
//
// --frames=N asks the window system to close the window after N frames, as the player's
// close button does; the game then answers the close request as always.

#include "core/foundation/SettingsFile.h"
#include "core/foundation/TCommandLine.h"
#include "core/foundation/TString.h"
#include "game/framework/GameCallbacks.h"
#include "platform/main/ProgramControl.h"
#include "platform/main/RunGame.h"

#include <string>

using namespace Velt;

namespace {

long g_closeAfterFrames = 0;
long g_frames = 0;

void UpdateAndCount(float elapsedSeconds)
{
    GameUpdate(elapsedSeconds);
    ++g_frames;
    if (g_closeAfterFrames > 0 && g_frames == g_closeAfterFrames) {
        InjectCloseRequest();
    }
}

// The process arguments as one command-line text, separated by spaces.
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
    RegisterGameSettings();
    const std::string commandLine = JoinArguments(argc, argv);
    if (TCommandLine::HasSwitch(commandLine.c_str(), "--frames=")) {
        g_closeAfterFrames = TCommandLine::GetSwitchWord(commandLine.c_str(), "--frames=").ToInt();
    }
    return RunGame(
        commandLine.c_str(), 0, &GameInit, &GameOnMessage, &GameDraw, &UpdateAndCount, &GameShutdown, false);
}
