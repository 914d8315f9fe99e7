/*
 * Keeps one growing table of window class names and factories, and hands it to the window manager.
 * Tables have to be added before RegisterGameWindowClasses runs, because entries added later stay
 * unregistered until it runs again.
 */
#include "game/framework/entry/GameWindowClasses.h"

#include "core/ui/TWindowManager.h"
#include "game/framework/dialogs/Credits.h"
#include "game/framework/dialogs/TYesNo.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/widgets/TCustomTextEdit.h"

using namespace Velt;

namespace {

std::vector<GameWindowClass>& GameWindowClassTable()
{
    // "TextEdit" replaces the engine's own text edit for every script.
    static std::vector<GameWindowClass> table{
        {"TextEdit", &TCustomTextEdit::ClassId},
        {"CreditsWindow", &Credits::ClassId},
        {"YesNoWindow", &TYesNo::ClassId},
        {"GameBase", &GameBase::ClassId},
    };
    return table;
}

} // namespace

const std::vector<GameWindowClass>& GetGameWindowClasses()
{
    return GameWindowClassTable();
}

void AddGameWindowClasses(const std::vector<GameWindowClass>& classes)
{
    std::vector<GameWindowClass>& table = GameWindowClassTable();
    // Copies the name pointers, not their characters, so the names must outlive the table. The
    // argument must not be the table itself, since insert cannot take its range from the vector it
    // grows.
    table.insert(table.end(), classes.begin(), classes.end());
}

void RegisterGameWindowClasses(TWindowManager& manager)
{
    for (const GameWindowClass& windowClass : GetGameWindowClasses()) {
        manager.RegisterWindowFactory(windowClass.name, windowClass.factory);
    }
}
