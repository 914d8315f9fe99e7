/*
 * Passes each name and factory in a fixed list to the window manager; the list is empty, so
 * nothing gets registered.
 */
#include "game/framework/GameWindowClasses.h"

#include "core/ui/TWindowManager.h"

using namespace Velt;

const std::vector<GameWindowClass>& GetGameWindowClasses()
{
    static const std::vector<GameWindowClass> kClasses;
    return kClasses;
}

void RegisterGameWindowClasses(TWindowManager& manager)
{
    for (const GameWindowClass& windowClass : GetGameWindowClasses()) {
        manager.RegisterWindowFactory(windowClass.name, windowClass.factory);
    }
}
