/*
 * Keeps one pointer per screen kind in a file-wide table and answers which screen is live. Reads
 * and writes go through GetLive and SetLive, which check the index, and the pause, quit and
 * restart choices are the same FirstLive walk over different orders. The table does not own the
 * screens, so a slot must be cleared by the time its screen is gone.
 */
#include "game/framework/app/LiveScreens.h"

namespace {

LiveScreen* g_live[LiveScreens::kScreenCount] = {};

} // namespace

void LiveScreens::SetLive(Screen screen, LiveScreen* instance)
{
    if (screen >= 0 && screen < kScreenCount) {
        g_live[screen] = instance;
    }
}

void LiveScreens::ClearLive(Screen screen, const LiveScreen* instance)
{
    if (GetLive(screen) == instance) {
        SetLive(screen, nullptr);
    }
}

LiveScreen* LiveScreens::GetLive(Screen screen)
{
    return screen >= 0 && screen < kScreenCount ? g_live[screen] : nullptr;
}

LiveScreen* LiveScreens::FirstLive(std::initializer_list<Screen> order, Screen* found)
{
    for (Screen screen : order) {
        if (LiveScreen* instance = GetLive(screen)) {
            // When no screen of the order is live, *found keeps its old value.
            if (found != nullptr) {
                *found = screen;
            }
            return instance;
        }
    }
    return nullptr;
}

bool LiveScreens::PauseFirstLive()
{
    // The minigame platform, line game, shop and minigame menu are not in this order, so with only
    // those live the result is false.
    LiveScreen* first = FirstLive({kCatMemoryGame, kCatCatRevolution, kCatSneak, kMouseWhack, kSCT,
        kHungryPlayfulKitties, kCatCount, kCatSlots, kNewsBlurb, kProgress, kGameMode1});
    if (first == nullptr) {
        return false;
    }
    first->SetPaused(true);
    return true;
}

LiveScreen* LiveScreens::FirstToQuit(Screen* found)
{
    return FirstLive({kMinigamePlatform, kLineGame, kCatMemoryGame, kCatCatRevolution, kCatSneak, kMouseWhack,
                         kSCT, kHungryPlayfulKitties, kCatCount, kCatSlots, kNewsBlurb, kProgress, kShopping,
                         kGameMode1, kMinigameMenu},
        found);
}

LiveScreen* LiveScreens::FirstToRestart(Screen* found)
{
    return FirstLive({kGameMode1, kMinigamePlatform, kMinigameMenu}, found);
}
