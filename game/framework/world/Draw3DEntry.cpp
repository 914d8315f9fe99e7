/*
 * Wraps an actor or a 3D object in a weakly held, kind-tagged entry and compares entries by object
 * identity.
 */
#include "game/framework/world/Draw3DEntry.h"

#include "game/framework/world/GSActor.h"
#include "game/framework/world/MouseObject3D.h"

Draw3DEntry Draw3DEntry::Of(const std::shared_ptr<GSActor>& actor)
{
    Draw3DEntry entry;
    entry.kind = kActor;
    entry.object2d = actor;
    return entry;
}

Draw3DEntry Draw3DEntry::Of(const std::shared_ptr<MouseObject3D>& object)
{
    Draw3DEntry entry;
    entry.kind = kObject3D;
    entry.object3d = object;
    return entry;
}

bool operator==(const Draw3DEntry& a, const Draw3DEntry& b)
{
    // Kinds must match first, because each factory fills only its own pointer and the comparison
    // below reads just that one.
    if (a.kind != b.kind) {
        return false;
    }
    if (a.kind == Draw3DEntry::kObject3D) {
        return a.object3d.lock() == b.object3d.lock();
    }
    return a.object2d.lock() == b.object2d.lock();
}
