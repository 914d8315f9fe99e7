#include "game/framework/ActorTRL.h"

#include "game/framework/GSActor.h"

bool ActorTRL::IsReady(int /*phase*/) const
{
    return true;
}

bool ActorTRL::Run()
{
    if (m_owner != nullptr) {
        m_owner->MarkOutlineDirty();
    }
    return true;
}
