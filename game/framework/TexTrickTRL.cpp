/*
 * Has the single texture-trick manager rebuild its caches whenever the task runs.
 */
#include "game/framework/TexTrickTRL.h"

#include "game/framework/TexTrickManager.h"

bool TexTrickTRL::Run()
{
    TexTrickManager::GetInstance()->RebuildCaches();
    return true;
}
