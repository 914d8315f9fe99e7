#include "game/minigames/MinigameWindowClasses.h"

const std::vector<GameWindowClass>& GetMinigameWindowClasses()
{
    static const std::vector<GameWindowClass> kClasses;
    return kClasses;
}
