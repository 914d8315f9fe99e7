/*
 * Supplies the fixed settings by which the shared minigame frame tells its classes apart. The rows
 * are filled by position, so the columns follow the member order of the struct and the rows follow
 * the enum. The lookup uses the enum value as a plain index and returns a reference to static
 * storage, which a window may hold for its whole life.
 */
#include "game/minigames/kit/MinigameClassTable.h"

namespace {

// In the order of MinigameClass.
const MinigameClassInfo kMinigameClassRows[] = {
    {"MinigamePlatform", "MinigamePlatform", "scripts/minigame_platform.lua", 20, true, true, true,
        LiveScreens::kMinigamePlatform},
    {"GameMode1_5", "GameMode1_5", "scripts/gamemode1.5.lua", 17, true, true, false, LiveScreens::kMinigameMenu},
    {"LineGame", "LineGame", "DoModal('scripts/linegame.lua');", 16, true, false, true, LiveScreens::kLineGame},
    {"HungryPlayfulKitties", "HungryPlayfulKitties", "DoModal('scripts/hpc.lua');", 20, false, true, true,
        LiveScreens::kHungryPlayfulKitties},
    {"CatSlots", "CatSlotsGame", "DoModal('scripts/cat_slots.lua');", 20, false, true, true, LiveScreens::kCatSlots},
    {"CatSneak", "CatSneakGame", "DoModal('scripts/cat_n_sneak.lua');", 20, false, true, true,
        LiveScreens::kCatSneak},
    {"CatMemoryGame", "CatMemoryGame", "DoModal('scripts/cat_memory.lua');", 20, false, true, true,
        LiveScreens::kCatMemoryGame},
    {"CatCount", "CatCountGame", "DoModal('scripts/cat_count.lua');", 20, false, true, true, LiveScreens::kCatCount},
    {"CatCatRevolution", "CatCatRevGame", "DoModal('scripts/cat_cat_rev.lua');", 20, false, true, true,
        LiveScreens::kCatCatRevolution},
    {"SCT", "SCT", "scripts/sct.lua", 16, true, false, true, LiveScreens::kSCT},
    {"MouseWhack", "WhackAMouseGame", "DoModal('scripts/whack_a_mouse.lua');", 20, false, true, true,
        LiveScreens::kMouseWhack},
};

// Compares the counts only: two rows in swapped order still compile, and each class would then
// read the other's settings.
static_assert(sizeof(kMinigameClassRows) / sizeof(kMinigameClassRows[0]) == int(MinigameClass::kCount),
    "one row per minigame class");

} // namespace

const MinigameClassInfo& GetMinigameClassInfo(MinigameClass minigameClass)
{
    // kCount is 11, so 11 and negative values fall back to row 0, while kMouseWhack, 10, reaches
    // the last row.
    const int row = int(minigameClass);
    return row >= 0 && row < int(MinigameClass::kCount) ? kMinigameClassRows[row] : kMinigameClassRows[0];
}
