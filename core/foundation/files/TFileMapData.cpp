/*
 * Maps a whole file through the OS layer and holds the view until it is closed, reopened or
 * destroyed. The address and size are set and cleared together.
 */
#include "core/foundation/files/TFileMapData.h"

#include "core/foundation/OsServices.h"
#include "core/foundation/files/FilePaths.h"

#include <cstring>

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

    const Os::MappedFile mapping = Os::MapFile(fullPath.c_str());
    if (mapping.bytes == nullptr)
        return false;
    m_view = mapping.bytes;
    m_size = mapping.size;
    return true;
}

void TFileMapData::Close()
{
    // Unmapping needs the address and the size, so both are reset only afterwards.
    if (m_view != nullptr)
        Os::UnmapFile(Os::MappedFile{m_view, m_size});
    m_view = nullptr;
    m_size = 0;
}

} // namespace Velt
