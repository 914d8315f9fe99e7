#include "game/screens/ScreenWindowClasses.h"

#include "game/screens/NewsBlurb.h"

const std::vector<GameWindowClass>& GetScreenWindowClasses()
{
    static const std::vector<GameWindowClass> kClasses = {
        {"NewsBlurb", &NewsBlurb::ClassId},
    };
    return kClasses;
}
