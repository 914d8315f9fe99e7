#pragma once

#include "core/sound/TSoundDataSourceBuilder.h"

namespace Velt {

// Makes Ogg Vorbis sources. Streaming sounds decode from the open file. In-memory sounds
// shorter than kDecodeBelowSeconds, or every in-memory sound with the setting
// "keepogguncompressed" enabled, are decoded completely at load time (TMemDataSource); longer
// ones keep the compressed file in memory and decode as they play.
class TOggDataSourceBuilder : public TSoundDataSourceBuilder {
public:
    static constexpr double kDecodeBelowSeconds = 2.0;

    void Create(std::shared_ptr<TSoundDataSource>& result, const TString& path, bool streaming) override;
};

} // namespace Velt
