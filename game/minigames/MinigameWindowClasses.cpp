#include "game/minigames/MinigameWindowClasses.h"

#include "game/minigames/CatSlots.h"
#include "game/minigames/MinigamePlatform.h"

const std::vector<GameWindowClass>& GetMinigameWindowClasses()
{
    static const std::vector<GameWindowClass> kClasses = {
        {"MinigamePlatform", &MinigamePlatform::ClassId},
        {"CatSlotsGame", &CatSlots::ClassId},
    };
    return kClasses;
}
