#include "game/screens/ScreenWindowClasses.h"

#include "game/screens/AnimatedStory.h"
#include "game/screens/NewsBlurb.h"
#include "game/screens/Progress.h"
#include "game/screens/StarTrans.h"
#include "game/screens/StartMenu.h"
#include "game/screens/TChoosePlayer.h"

namespace {

// The player choice dialog refreshes the start menu under it, while there is one.
void RefreshCurrentStartMenu()
{
    if (StartMenu* menu = StartMenu::GetCurrent()) {
        menu->RefreshForPlayer();
    }
}

} // namespace

const std::vector<GameWindowClass>& GetScreenWindowClasses()
{
    TChoosePlayer::SetStartMenuRefresh(&RefreshCurrentStartMenu);
    static const std::vector<GameWindowClass> kClasses = {
        {"NewsBlurb", &NewsBlurb::ClassId},
        {"StartMenu", &StartMenu::ClassId},
        {"ChoosePlayerWindow", &TChoosePlayer::ClassId},
        {"StarTrans", &StarTrans::ClassId},
        {"AnimatedStory", &AnimatedStory::ClassId},
        {"Progress", &Progress::ClassId},
    };
    return kClasses;
}
