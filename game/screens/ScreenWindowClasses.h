#pragma once

#include "game/framework/entry/GameWindowClasses.h"

#include <vector>

// The window classes of the game's screens that scripts create by name, in registration
// order. The game program hands the table to AddGameWindowClasses before the game starts.
// Main thread.
const std::vector<GameWindowClass>& GetScreenWindowClasses();
