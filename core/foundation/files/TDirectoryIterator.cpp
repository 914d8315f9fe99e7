#include "core/foundation/files/TDirectoryIterator.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace Velt {

namespace fs = std::filesystem;

// An exhausted listing is the default (end) iterator.
struct TDirectoryIterator::TRecord {
    fs::directory_iterator search;
};

TDirectoryIterator::TDirectoryIterator(const TString& folder) : m_record(new TRecord)
{
    Open(folder);
}

TDirectoryIterator::~TDirectoryIterator()
{
    Close();
}

void TDirectoryIterator::Close()
{
    m_record->search = fs::directory_iterator();
}

void TDirectoryIterator::Open(const TString& folder)
{
    Close();
    if (folder.IsEmpty())
        return;
    std::error_code error;
    m_record->search = fs::directory_iterator(folder.c_str(), error);
}

bool TDirectoryIterator::Next(TString& name, bool* isFolder)
{
    // A failed step leaves the iterator at the end, which makes the listing exhausted.
    fs::directory_iterator& search = m_record->search;
    std::error_code error;
    for (; search != fs::directory_iterator(); search.increment(error)) {
        // A link counts as what it points to; one that points nowhere is no folder.
        std::error_code typeError;
        const bool folder = search->is_directory(typeError);
        if (folder && isFolder == nullptr)
            continue;
        name = search->path().filename().string().c_str();
        if (isFolder != nullptr)
            *isFolder = folder;
        search.increment(error);
        return true;
    }
    return false;
}

} // namespace Velt
