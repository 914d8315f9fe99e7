#pragma once

#include "core/foundation/TString.h"
#include "core/foundation/files/TFileMapData.h"

#include <memory>

namespace Velt {

// The copyable handle of a mapped file kept in the pack table. Copies share one
// TFileMapData: closing one copy unmaps the file for all of them.
class TFileMapHandler {
public:
    TFileMapHandler();
    // A closed handler that already names its file.
    explicit TFileMapHandler(const TString& path);
    virtual ~TFileMapHandler();

    TFileMapHandler(const TFileMapHandler&) = default;
    TFileMapHandler& operator=(const TFileMapHandler&) = default;

    // Remembers the path and maps the file.
    bool Open(const TString& path);
    // Unmaps the shared data; the path and the data object remain.
    void Close();

    const unsigned char* GetData() const { return m_data->GetView(); }
    size_t GetSize() const { return m_data->GetSize(); }
    const TString& GetPath() const { return m_path; }
    // The shared mapping, for readers that must keep it alive while they read.
    const std::shared_ptr<TFileMapData>& GetMapping() const { return m_data; }

private:
    std::shared_ptr<TFileMapData> m_data;
    TString m_path;
};

} // namespace Velt
