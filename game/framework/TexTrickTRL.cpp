#include "game/framework/TexTrickTRL.h"

#include "game/framework/TexTrickManager.h"

bool TexTrickTRL::IsReady(int /*phase*/) const
{
    return true;
}

bool TexTrickTRL::Run()
{
    TexTrickManager::GetInstance()->RebuildCaches();
    return true;
}
