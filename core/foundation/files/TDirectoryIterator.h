#pragma once

#include "core/foundation/TString.h"

#include <memory>

namespace Velt {

// Lists the entries of one folder, in the order the file system gives them. "." and ".."
// are never returned. A fresh or used-up iterator is exhausted.
class TDirectoryIterator {
public:
    explicit TDirectoryIterator(const TString& folder);
    ~TDirectoryIterator();

    TDirectoryIterator(const TDirectoryIterator&) = delete;
    TDirectoryIterator& operator=(const TDirectoryIterator&) = delete;

    // Starts listing folder (with or without a trailing "/"); an empty or unreadable
    // folder leaves the iterator exhausted.
    void Open(const TString& folder);

    // The next entry's name. With isFolder null, folders are skipped; otherwise isFolder
    // tells whether the entry is a folder (a link counts as what it points to). False
    // once no entry is left.
    bool Next(TString& name, bool* isFolder);

private:
    struct TRecord;

    void Close();

    std::unique_ptr<TRecord> m_record;
};

} // namespace Velt
