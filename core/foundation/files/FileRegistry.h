#pragma once

#include "core/foundation/TString.h"
#include "core/foundation/files/FileLayer.h"
#include "core/foundation/files/TFileRegistry.h"

namespace Velt {

class TMutex;

// The inside of the process-wide file registry: its locks, the registry object and the
// exclusion test. The registry's public operations (build, folder scan, exclusion list,
// memory files, listing, clearing) are part of the face, FileLayer.h.
//
// Lock order: the registry mutex comes first. A folder scan holds it while it takes the
// exclusion-list mutex and the pack table mutex; nothing takes the registry mutex for the
// first time while holding one of the other two. Both mutexes are recursive.

// Makes sure the registry and exclusion-list mutexes exist.
void EnsureFileRegistryLocks();
// The registry mutex (guards the registry and the virtual folders).
TMutex* GetFileRegistryMutex();
// The process-wide registry; hold the registry mutex while using it.
TFileRegistry& GetFileRegistry();

// False when name (already lower-case) is on the exclusion list.
bool IsFileNameAllowed(const TString& name);

// Registers a memory block on a given registry, under whatever lock the caller holds.
void RegisterMemoryBlock(TFileRegistry& registry, const TString& name, const void* data, int size);

} // namespace Velt
