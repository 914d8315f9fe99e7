/*
 * Keeps one unowned pointer to the running menu.
 */
#include "game/minigames/kit/MinigameMenuHost.h"

namespace {

MinigameMenuHost* g_currentMinigameMenu = nullptr;

} // namespace

MinigameMenuHost* MinigameMenuHost::GetCurrent()
{
    return g_currentMinigameMenu;
}

void MinigameMenuHost::SetCurrent(MinigameMenuHost* host)
{
    g_currentMinigameMenu = host;
}

void MinigameMenuHost::ClearCurrent(const MinigameMenuHost* host)
{
    // An old menu destroyed after a new one has registered leaves the new one in place.
    if (g_currentMinigameMenu == host) {
        g_currentMinigameMenu = nullptr;
    }
}
