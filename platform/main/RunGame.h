#pragma once

#include "platform/main/GameCallbacks.h"

namespace Velt {

// The engine's main function: owns the process from the game's program entry to its exit
// code. It reads the start-up switches, builds the platform data object, the platform
// facade, the renderer and the sound manager, loads the plug-in modules, registers the
// device and frame callbacks with the application framework, calls the game's init and
// runs the main loop, then tears everything down in a fixed order (also after a failed
// init). allowMultiple lets a second copy run beside this one. Returns the exit code:
// TFatalProblem::kExitCode once a fatal problem was reported (an init that runs out of memory
// among them, named "not enough memory to start the game"), else the main loop's.
// "--seed=N" makes the run repeatable: every frame moves the engine time and the frame's
// elapsed seconds by 20 ms from the start on, and right after the platform's start-up both
// random generators (the platform's and TRand15) are seeded with N.
int RunGame(const char* commandLine, int showCommand, TInitCallback init, TMessageCallback message,
    TDrawCallback draw, TUpdateCallback update, TShutdownCallback shutdown, bool allowMultiple);

} // namespace Velt
