#include "game/minigames/MinigameWindowClasses.h"

#include "game/minigames/MinigamePlatform.h"
#include "game/minigames/SCT.h"

const std::vector<GameWindowClass>& GetMinigameWindowClasses()
{
    static const std::vector<GameWindowClass> kClasses = {
        {"MinigamePlatform", &MinigamePlatform::ClassId},
        {"SCT", &SCT::ClassId},
    };
    return kClasses;
}
