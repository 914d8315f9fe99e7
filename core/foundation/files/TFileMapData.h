#pragma once

#include "core/foundation/TString.h"

#include <cstddef>

namespace Velt {

// One file mapped whole and read-only into memory. Shared between handler copies through
// a shared pointer; unmapped when closed or when the last owner lets go.
class TFileMapData {
public:
    TFileMapData() = default;
    ~TFileMapData();

    TFileMapData(const TFileMapData&) = delete;
    TFileMapData& operator=(const TFileMapData&) = delete;

    // Maps the whole file; a leading "::" is dropped and a relative path is taken from the
    // working folder. An empty file cannot be mapped. Whatever was mapped before is
    // released first; on failure the object stays closed.
    bool Open(const TString& path);
    void Close();

    // The mapped bytes, null when closed.
    const unsigned char* GetView() const { return m_view; }
    // The number of mapped bytes, 0 when closed.
    size_t GetSize() const { return m_size; }

private:
    const unsigned char* m_view = nullptr;
    size_t m_size = 0;
};

} // namespace Velt
