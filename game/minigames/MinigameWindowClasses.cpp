/*
 * Pairs the names under which minigame windows are known with the class ids of the window classes,
 * in one table that callers read by reference.
 */
#include "game/minigames/MinigameWindowClasses.h"

#include "game/minigames/hungrykittens/HungryPlayfulKitties.h"
#include "game/minigames/slotmachine/CatSlots.h"
#include "game/minigames/kit/MinigamePlatform.h"
#include "game/minigames/menu/GameMode1_5.h"
#include "game/minigames/hexboard/SCT.h"
#include "game/minigames/whackamouse/MouseWhack.h"
#include "game/minigames/roadlaying/LineGame.h"
#include "game/minigames/dancefloor/CatCatRevolution.h"
#include "game/minigames/catcounting/CatCount.h"
#include "game/minigames/hiddencats/CatSneak.h"
#include "game/minigames/kittenmemory/CatMemoryGame.h"

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. A name need not match its class: "CatSlotsGame" stands for CatSlots, so renaming a
// class must leave its string alone.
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
