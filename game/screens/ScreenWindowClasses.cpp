#include "game/screens/ScreenWindowClasses.h"

#include "game/screens/NewsBlurb.h"
#include "game/screens/StarTrans.h"

const std::vector<GameWindowClass>& GetScreenWindowClasses()
{
    static const std::vector<GameWindowClass> kClasses = {
        {"NewsBlurb", &NewsBlurb::ClassId},
        {"StarTrans", &StarTrans::ClassId},
    };
    return kClasses;
}
