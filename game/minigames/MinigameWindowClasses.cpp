#include "game/minigames/MinigameWindowClasses.h"

#include "game/minigames/HungryPlayfulKitties.h"
#include "game/minigames/MinigamePlatform.h"

const std::vector<GameWindowClass>& GetMinigameWindowClasses()
{
    static const std::vector<GameWindowClass> kClasses = {
        {"MinigamePlatform", &MinigamePlatform::ClassId},
        {"HungryPlayfulKitties", &HungryPlayfulKitties::ClassId},
    };
    return kClasses;
}
