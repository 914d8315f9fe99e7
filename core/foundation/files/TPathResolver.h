#pragma once

#include "core/foundation/TString.h"
#include "core/foundation/files/TFileRegistry.h"

namespace Velt {

// The one way from a virtual file name to what the storage classes open. Opening, the
// existence test and the path lookup of the file layer each resolve a name here once and
// then work on the result.
//
// The steps, in order (the first that decides ends the walk):
//  1. (opening only) exactly "buffer:": a growable in-memory file;
//  2. the name is lower-cased (ASCII letters);
//  3. a registry entry with a non-empty target is the result;
//  4. "::path": a path relative to the working folder, the path as written when it is
//     readable, else its lower-case form when that is readable, else nothing;
//  5. reading (mustExist) and the name is on the exclusion list: nothing;
//  6. "user:", "common:", "desktop:": the folder, "/", the rest of the name; nothing
//     when the folder is empty, or when reading and the file is not readable and
//     writable; otherwise the path is remembered in the registry under the name;
//  7. "assets/" or "assets\": dropped, and the rest goes through steps 3 to 7 again as a
//     name for writing (asset names are registry keys below the asset folder);
//  8. anything else: nothing.
//
// Threads: any thread; each resolution holds the registry mutex throughout, which also
// guards the three prefix folders. Nothing is logged or thrown.
class TPathResolver {
public:
    struct TResult {
        enum Kind { kNothing, kGrowableBuffer, kTarget };

        Kind kind = kNothing;
        // The native path, pack entry or memory block (kind kTarget only).
        TFileTarget target;
        // For a native path below the user folder: the byte length of that folder, which
        // already exists (the common folder inside it may not: its first write creates
        // it); below a common folder elsewhere, that folder's length; 0 otherwise.
        // Writing creates the missing folders after it.
        int existingFolderLength = 0;

        bool IsFound() const { return kind != kNothing; }
    };

    // The folders behind "user:", "common:" and "desktop:" (set at start-up).
    static void SetFolders(const TString& user, const TString& common, const TString& desktop);
    static void GetFolders(TString& user, TString& common, TString& desktop);

    // What TFile::Open opens for a name: steps 1 to 8, reading for a mode below
    // kFileWrite.
    static TResult ResolveForOpen(const TString& name, int mode);
    // What a name names: steps 2 to 8 (a "buffer:" name is looked up like any other).
    static TResult Resolve(const TString& virtualPath, bool mustExist);
};

} // namespace Velt
