#pragma once

#include "core/foundation/TString.h"

#include <map>

namespace Velt {

// What a registered name opens. The kind is kept beside the text so that a native file
// whose name happens to begin with "@" or "&" is never taken for a pack entry or a
// memory block.
struct TFileTarget {
    enum Kind { kNativePath, kPackEntry, kMemoryBlock };

    Kind kind = kNativePath;
    // The native path (with the file's real letter case), the pack entry name
    // ("@pack:offset,size") or the memory block name ("&address,size").
    TString name;
};

// The index of everything that opens by a plain name: lower-case virtual names in
// TString order, each with its target. Not locked itself: the process-wide registry is
// guarded by the registry mutex (FileRegistry.h).
class TFileRegistry {
public:
    // Sets or replaces the entry of a key.
    void Set(const TString& key, const TFileTarget& target);
    void Remove(const TString& key);
    // The entry of a key, null when there is none.
    const TFileTarget* Find(const TString& key) const;
    void Clear();
    int GetCount() const { return int(m_entries.size()); }

    // The walk of FindNextRegisteredFile: the next key after name (or the first one when
    // name is empty) that lies in folder ("" for the top level) and, unless recursive, not
    // in a sub-folder of it. A folder text that does not end with "/" or ":" needs a "/"
    // after it in the key, so "scripts" does not take "scripts2.lua".
    bool FindNext(const TString& folder, TString& name, bool recursive) const;

private:
    std::map<TString, TFileTarget> m_entries;
};

} // namespace Velt
