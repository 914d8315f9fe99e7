#pragma once

#include "core/foundation/files/TFileRegistry.h"
#include "core/foundation/TString.h"

namespace Velt {

class TMutex;

// The process-wide file registry, its exclusion list and their locks.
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

// The start-up build: the exclusion list ("final.txt", or "vistrel.txt" with the setting
// "vistrel" enabled, from the working folder), the asset folder "assets", then (unless
// "activex" is "1") the user and common folders under "user:" and "common:". Built-in
// memory files are registered by the platform before this runs.
void BuildFileRegistry();

// Registers a folder tree: pack entries first (only for the top of the asset folder,
// where packs are kept), then every file under its lower-case key (prefix + path below
// the asset folder or below the prefixed folder), its value the real path on disk.
// ".svn" and ".cvs" folders and excluded names are skipped.
void RegisterFolderFiles(const TString& folder, const TString& prefix);

// Edits the exclusion list with the words of text (split at blanks, tabs and line ends,
// lower-cased): adds them, or removes them when add is false; the word "-*" empties the
// list. True when the text contained "-*".
bool ParseExclusionList(const char* text, bool add);
// False when name (already lower-case) is on the exclusion list.
bool IsFileNameAllowed(const TString& name);

// Registers a block of memory as a read-only file under name (any letter case opens it);
// a null data removes the registration. The block must stay valid while registered.
void RegisterMemoryFile(const TString& name, const void* data, int size);
// The same on a given registry, under whatever lock the caller holds.
void RegisterMemoryBlock(TFileRegistry& registry, const TString& name, const void* data, int size);

// Walks the registered names of a folder: start with an empty name and pass the last
// result back until false. An empty folder walks the top-level names.
bool FindNextRegisteredFile(const TString& folder, TString& name, bool recursive);

// Empties the registry (shutdown). Packs stay mapped.
void ClearFileRegistry();

} // namespace Velt
