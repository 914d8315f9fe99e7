#pragma once

#include "core/sound/TSoundDataSource.h"

#include <memory>
#include <vector>

namespace Velt {

// A completely decoded sound held in memory; any offset may be read at any time. Its size
// is what the other source actually delivered, which a damaged file may make smaller than
// the size that source announced.
class TMemDataSource : public TSoundDataSource {
public:
    // Decodes the other source completely.
    explicit TMemDataSource(const std::shared_ptr<TSoundDataSource>& source);

    std::uint32_t Read(void* destination, std::uint32_t offset, std::uint32_t count) override;
    std::uint64_t GetSize() const override { return m_data.size(); }
    int GetSampleRate() const override { return m_sampleRate; }
    int GetChannels() const override { return m_channels; }
    double GetLength() const override { return m_length; }

private:
    std::vector<std::uint8_t> m_data;
    int m_channels;
    int m_sampleRate;
    double m_length;
};

} // namespace Velt
