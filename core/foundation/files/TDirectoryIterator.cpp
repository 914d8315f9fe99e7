#include "core/foundation/files/TDirectoryIterator.h"

#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

namespace Velt {

struct TDirectoryIterator::TRecord {
    DIR* search = nullptr;
    TString folder;
};

namespace {

bool IsDotEntry(const char* name)
{
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

bool IsFolderEntry(const TString& folder, const dirent* entry)
{
    if (entry->d_type == DT_DIR)
        return true;
    if (entry->d_type != DT_UNKNOWN && entry->d_type != DT_LNK)
        return false;
    struct stat info;
    TString path = folder + "/" + entry->d_name;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

TDirectoryIterator::TDirectoryIterator(const TString& folder) : record(new TRecord)
{
    Open(folder);
}

TDirectoryIterator::~TDirectoryIterator()
{
    Close();
}

void TDirectoryIterator::Close()
{
    if (record->search != nullptr)
        closedir(record->search);
    record->search = nullptr;
}

void TDirectoryIterator::Open(const TString& folder)
{
    Close();
    if (folder.IsEmpty())
        return;
    record->folder = folder;
    record->search = opendir(folder.c_str());
}

bool TDirectoryIterator::Next(TString& name, bool* isFolder)
{
    while (record->search != nullptr) {
        const dirent* entry = readdir(record->search);
        if (entry == nullptr) {
            Close();
            break;
        }
        if (IsDotEntry(entry->d_name))
            continue;
        bool folder = IsFolderEntry(record->folder, entry);
        if (folder && isFolder == nullptr)
            continue;
        name = entry->d_name;
        if (isFolder != nullptr)
            *isFolder = folder;
        return true;
    }
    return false;
}

} // namespace Velt
