/*
 * Marks the owner's outline dirty and leaves the fetching for later.
 */
#include "game/framework/world/ActorTRL.h"

#include "game/framework/world/GSActor.h"

bool ActorTRL::Run()
{
    if (m_owner != nullptr) {
        m_owner->MarkOutlineDirty();
    }
    return true;
}
