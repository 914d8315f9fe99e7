#include "game/screens/ScreenWindowClasses.h"

#include "game/screens/NewsBlurb.h"
#include "game/screens/StartMenu.h"

const std::vector<GameWindowClass>& GetScreenWindowClasses()
{
    static const std::vector<GameWindowClass> kClasses = {
        {"NewsBlurb", &NewsBlurb::ClassId},
        {"StartMenu", &StartMenu::ClassId},
    };
    return kClasses;
}
