#pragma once

#include "game/framework/entry/GameWindowClasses.h"

#include <vector>

// Runs the game as its program does (see game/main.cpp for the switches): reads the settings
// file, registers the game's settings and window classes (the shop's, the screens', the
// minigames', then testClasses, which a test build of the game hands in to add or replace
// windows) and hands the process to the engine main. The exit code is the run's, 1 without
// an asset folder, or the switches' refusal code. Once per process; main thread.
int RunSudsby(int argc, char** argv, const std::vector<GameWindowClass>& testClasses = {});
