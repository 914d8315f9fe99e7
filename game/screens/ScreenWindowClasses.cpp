#include "game/screens/ScreenWindowClasses.h"

#include "game/screens/NewsBlurb.h"
#include "game/screens/TChoosePlayer.h"

const std::vector<GameWindowClass>& GetScreenWindowClasses()
{
    static const std::vector<GameWindowClass> kClasses = {
        {"NewsBlurb", &NewsBlurb::ClassId},
        {"ChoosePlayerWindow", &TChoosePlayer::ClassId},
    };
    return kClasses;
}
