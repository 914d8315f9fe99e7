#pragma once

#include "core/foundation/TString.h"

#include <memory>

namespace Velt {

class TSoundDataSource;

// Makes the data source of one kind of sound file; registered per file extension
// (SoundDataSources.h). Builders live for the whole process and may be called from the
// loader thread and the main thread.
class TSoundDataSourceBuilder {
public:
    TSoundDataSourceBuilder() = default;
    TSoundDataSourceBuilder(const TSoundDataSourceBuilder&) = delete;
    TSoundDataSourceBuilder& operator=(const TSoundDataSourceBuilder&) = delete;

    // The source of path (streamed from the file, or held in memory when streaming is
    // false); result stays null when the file cannot be opened or decoded.
    virtual void Create(std::shared_ptr<TSoundDataSource>& result, const TString& path, bool streaming) = 0;
    virtual ~TSoundDataSourceBuilder();
};

} // namespace Velt
