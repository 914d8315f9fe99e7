#include "core/foundation/files/TFileMapData.h"

#include "core/foundation/files/FilePaths.h"

#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Velt {

TFileMapData::~TFileMapData()
{
    Close();
}

bool TFileMapData::Open(const TString& path)
{
    Close();
    const char* text = path.c_str();
    if (std::strncmp(text, "::", 2) == 0)
        text += 2;
    TString fullPath = MakeFullPath(text);
    if (fullPath.IsEmpty())
        return false;

    int file = open(fullPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    struct stat info;
    bool mappable = fstat(file, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
    void* mapped = MAP_FAILED;
    if (mappable)
        mapped = mmap(nullptr, size_t(info.st_size), PROT_READ, MAP_PRIVATE, file, 0);
    // The mapping keeps the file reachable on its own.
    close(file);
    if (mapped == MAP_FAILED)
        return false;
    view = static_cast<const unsigned char*>(mapped);
    size = size_t(info.st_size);
    return true;
}

void TFileMapData::Close()
{
    if (view != nullptr)
        munmap(const_cast<unsigned char*>(view), size);
    view = nullptr;
    size = 0;
}

} // namespace Velt
