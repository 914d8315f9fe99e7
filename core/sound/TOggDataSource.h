#pragma once

#include "core/foundation/TString.h"
#include "core/sound/TSoundDataSource.h"

#include <memory>

struct OggVorbis_File;

namespace Velt {

// An Ogg Vorbis stream decoded with vorbisfile as it is read, either from the open engine
// file (streaming) or from a copy of the whole file in memory. The decoder keeps its
// position, so reading at increasing offsets costs no seek; a read at another offset
// (a loop back to 0) seeks first. A decoding error ends the stream at the data delivered
// so far. Not locked: one thread reads at a time.
class TOggDataSource : public TSoundDataSource {
public:
    TOggDataSource();
    ~TOggDataSource() override;

    // Opens path, or path + ".ogg" when path itself cannot be opened. False, without a log
    // line, when neither opens; false with "OGG file could not be opened" in the log when
    // the file is no Ogg Vorbis stream (or one without channels or sample rate).
    bool Open(const TString& path, bool streaming);

    std::uint32_t Read(void* destination, std::uint32_t offset, std::uint32_t count) override;
    std::uint64_t GetSize() const override { return m_size; }
    int GetSampleRate() const override { return m_sampleRate; }
    int GetChannels() const override { return m_channels; }
    double GetLength() const override { return m_length; }

private:
    struct TDecoderDeleter {
        void operator()(OggVorbis_File* decoder) const;
    };

    void ReadStreamInfo();

    int m_sampleRate = 0;
    int m_channels = 0;
    double m_length = 0.0;
    std::uint64_t m_size = 0;
    std::unique_ptr<OggVorbis_File, TDecoderDeleter> m_decoder;
    std::uint32_t m_position = 0;
};

} // namespace Velt
