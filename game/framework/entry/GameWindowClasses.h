#pragma once

#include "core/ui/TWindow.h"

#include <vector>

namespace Velt {
class TWindowManager;
}

// A game window class that Lua scripts create by name: the name and the class's factory,
// whose address is also the class id.
struct GameWindowClass {
    const char* name;
    Velt::TWindow::TFactoryClassId factory;
};

// The game's window classes in registration order: the framework's own, then the tables
// handed in by AddGameWindowClasses, in the order handed in. Main thread.
const std::vector<GameWindowClass>& GetGameWindowClasses();

// Appends a library's table to the game's. The libraries above the framework (the shop, the
// screens, the minigames) each keep a table of the classes their scripts create by name;
// the game program hands them in, in that order, before the game starts, so that the
// framework never includes them. Main thread.
void AddGameWindowClasses(const std::vector<GameWindowClass>& classes);

// Registers every class of the table with the window manager, in table order.
void RegisterGameWindowClasses(Velt::TWindowManager& manager);
