/*
 * Marks the owning actor's outline dirty when the task runs, and does nothing once the owner
 * pointer has been cleared.
 */
#include "game/framework/ActorTRL.h"

#include "game/framework/GSActor.h"

bool ActorTRL::Run()
{
    if (m_owner != nullptr) {
        m_owner->MarkOutlineDirty();
    }
    return true;
}
