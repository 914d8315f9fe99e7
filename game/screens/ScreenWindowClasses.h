#pragma once

#include "game/framework/entry/GameWindowClasses.h"

#include <vector>

// The window classes of the game's screens that scripts create by name, in registration
// order. The game program hands the table to AddGameWindowClasses before the game starts.
// The first call also lets the player choice dialog refresh the start menu under it and
// gives the trophy pop-up the trophies' icons.
// Main thread.
const std::vector<GameWindowClass>& GetScreenWindowClasses();
