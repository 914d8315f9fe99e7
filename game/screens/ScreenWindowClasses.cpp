#include "game/screens/ScreenWindowClasses.h"

const std::vector<GameWindowClass>& GetScreenWindowClasses()
{
    static const std::vector<GameWindowClass> kClasses;
    return kClasses;
}
