#include "game/framework/app/LiveScreens.h"

namespace {

PausableScreen* g_live[LiveScreens::kScreenCount] = {};

} // namespace

void LiveScreens::SetLive(Screen screen, PausableScreen* instance)
{
    if (screen >= 0 && screen < kScreenCount) {
        g_live[screen] = instance;
    }
}

PausableScreen* LiveScreens::GetLive(Screen screen)
{
    return screen >= 0 && screen < kScreenCount ? g_live[screen] : nullptr;
}

bool LiveScreens::PauseFirstLive()
{
    for (int screen = kCatMemoryGame; screen <= kGameMode1; ++screen) {
        if (PausableScreen* instance = g_live[screen]) {
            instance->SetPaused(true);
            return true;
        }
    }
    return false;
}
