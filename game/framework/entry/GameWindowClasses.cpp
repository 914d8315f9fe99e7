#include "game/framework/entry/GameWindowClasses.h"

#include "core/ui/TWindowManager.h"
#include "game/framework/dialogs/Credits.h"
#include "game/framework/dialogs/TYesNo.h"
#include "game/framework/widgets/TCustomTextEdit.h"

using namespace Velt;

const std::vector<GameWindowClass>& GetGameWindowClasses()
{
    // "TextEdit" replaces the engine's own text edit for every script.
    static const std::vector<GameWindowClass> kClasses{
        {"TextEdit", &TCustomTextEdit::ClassId},
        {"CreditsWindow", &Credits::ClassId},
        {"YesNoWindow", &TYesNo::ClassId},
    };
    return kClasses;
}

void RegisterGameWindowClasses(TWindowManager& manager)
{
    for (const GameWindowClass& windowClass : GetGameWindowClasses()) {
        manager.RegisterWindowFactory(windowClass.name, windowClass.factory);
    }
}
