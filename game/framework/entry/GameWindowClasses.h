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

// The game's window classes in registration order. Each class of the game's screens, shop
// and minigames that scripts create by name has its row here.
const std::vector<GameWindowClass>& GetGameWindowClasses();

// Registers every class of the table with the window manager, in table order.
void RegisterGameWindowClasses(Velt::TWindowManager& manager);
