#include "game/minigames/MinigameWindowClasses.h"

#include "game/minigames/HungryPlayfulKitties.h"
#include "game/minigames/CatSlots.h"
#include "game/minigames/MinigamePlatform.h"
#include "game/minigames/GameMode1_5.h"
#include "game/minigames/SCT.h"
#include "game/minigames/MouseWhack.h"
#include "game/minigames/LineGame.h"
#include "game/minigames/CatCatRevolution.h"
#include "game/minigames/CatCount.h"
#include "game/minigames/CatSneak.h"
#include "game/minigames/CatMemoryGame.h"

const std::vector<GameWindowClass>& GetMinigameWindowClasses()
{
    static const std::vector<GameWindowClass> kClasses = {
        {"MinigamePlatform", &MinigamePlatform::ClassId},
        {"GameMode1_5", &GameMode1_5::ClassId},
        {"HungryPlayfulKitties", &HungryPlayfulKitties::ClassId},
        {"CatSlotsGame", &CatSlots::ClassId},
        {"SCT", &SCT::ClassId},
        {"WhackAMouseGame", &MouseWhack::ClassId},
        {"LineGame", &LineGame::ClassId},
        {"CatCatRevGame", &CatCatRevolution::ClassId},
        {"CatCountGame", &CatCount::ClassId},
        {"CatSneakGame", &CatSneak::ClassId},
        {"CatMemoryGame", &CatMemoryGame::ClassId},
    };
    return kClasses;
}
