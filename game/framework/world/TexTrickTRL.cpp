/*
 * Passes a device reset on to the one manager's caches.
 */
#include "game/framework/world/TexTrickTRL.h"

#include "game/framework/world/TexTrickManager.h"

bool TexTrickTRL::Run()
{
    TexTrickManager::GetInstance()->RebuildCaches();
    return true;
}
