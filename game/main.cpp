// Sudsby: the game program. Reads the settings file, registers the game's own settings and
// hands the process to the engine main with the game's five callbacks, after adding the
// window classes of the shop, the screens and the minigames to the framework's.
//
//   sudsby [engine switches] [--frames=N] [--capture=NAME.png] [--script=FILE] [--seed=N]
//
// --frames=N ends the run after N frames as Ctrl+C or SIGTERM do: the game quits without
// asking. --capture=NAME.png
// writes a picture of the screen as drawn on frame 5 to NAME under the user folder.
// --script=FILE plays an input script on the game (its "answer" command clicks the buttons of
// the game's quit question) and --seed=N makes the run repeatable (TRunSwitches). Refused
// switches end the program with a message before the game starts.
//
// Installed set-user-ID or set-group-ID, the program gives up the installed user and group
// before anything else (TInstalledIds); when the system refuses, it says so on standard error
// and ends with exit code 1.
//
// The program may start itself again once, in place, to ready its heap (TProcessHeap).
//
// Without an asset folder (in the working folder, or else beside the program) the game has
// nothing to show: it says so on standard error and ends with exit code 1.

#include "game/SudsbyProgram.h"
#include "platform/main/TInstalledIds.h"
#include "platform/main/TProcessHeap.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    std::string problem;
    if (!Velt::TInstalledIds::GiveUp(problem)) {
        std::fprintf(stderr, "ERROR: %s; the game does not start\n", problem.c_str());
        return 1;
    }
    Velt::TProcessHeap::PrepareForGame(argv);
    return RunSudsby(argc, argv);
}
