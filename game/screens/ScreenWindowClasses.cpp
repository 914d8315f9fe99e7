/*
 * Builds the table that pairs the names scripts use with the class ids of the screen windows. The
 * same call connects the player choice dialog to the start menu and the trophy pop-up to its
 * icons, so it has to run before either is needed.
 */
#include "game/screens/ScreenWindowClasses.h"

#include "game/framework/effects/TrophyShow.h"
#include "game/screens/story/AnimatedStory.h"
#include "game/screens/news/NewsBlurb.h"
#include "game/screens/progress/Progress.h"
#include "game/screens/upgrades/Shopping.h"
#include "game/screens/startmenu/StarTrans.h"
#include "game/screens/startmenu/StartMenu.h"
#include "game/screens/startmenu/TChoosePlayer.h"
#include "game/screens/dialogs/TOptions.h"
#include "game/screens/dialogs/TPause.h"
#include "game/screens/progress/TrophyAssets.h"
#include "game/screens/progress/TrophyWindow.h"

namespace {

// The player choice dialog refreshes the start menu under it, while there is one.
void RefreshCurrentStartMenu()
{
    // Looked up at each refresh instead of being kept, so a start menu that has gone is not
    // called.
    if (StartMenu* menu = StartMenu::GetCurrent()) {
        menu->RefreshForPlayer();
    }
}

} // namespace

const std::vector<GameWindowClass>& GetScreenWindowClasses()
{
    TChoosePlayer::SetStartMenuRefresh(&RefreshCurrentStartMenu);
    // Awards during a level show their icon before the cabinet was ever opened.
    TrophyShow::SetDefaultIconSource(&GetTrophyIconPath);
    // Built on the first call only, so the returned reference stays valid, while the two hooks
    // above are set again on every call.
    static const std::vector<GameWindowClass> kClasses = {
        {"NewsBlurb", &NewsBlurb::ClassId},
        {"StartMenu", &StartMenu::ClassId},
        {"ChoosePlayerWindow", &TChoosePlayer::ClassId},
        {"StarTrans", &StarTrans::ClassId},
        {"AnimatedStory", &AnimatedStory::ClassId},
        {"TrophyWindow", &TrophyWindow::ClassId},
        {"PauseWindow", &TPause::ClassId},
        {"OptionsWindow", &TOptions::ClassId},
        {"Progress", &Progress::ClassId},
        {"Shopping", &Shopping::ClassId},
    };
    return kClasses;
}
