#pragma once

#include "core/foundation/TString.h"
#include "core/sound/TSoundDataSource.h"

#include <memory>
#include <vector>

struct OggVorbis_File;

namespace Velt {

// An Ogg Vorbis stream decoded with vorbisfile as it is read, either from the open engine
// file (streaming) or from a copy of the whole file in memory. The decoder keeps its
// position, so reading at increasing offsets costs no seek; a read at another offset
// (a loop back to 0) seeks first. Any offset and count may be asked, also ones that cut a
// frame (3 or 6 channels make frames of 6 or 12 bytes): a read delivers every byte asked
// for up to the end of the stream. A decoding error ends the stream at the data delivered
// so far. A chained file whose streams differ in channel count or sample rate is refused,
// since one size and format could not describe it. Not locked: one thread reads at a time.
class TOggDataSource : public TSoundDataSource {
public:
    TOggDataSource();
    ~TOggDataSource() override;

    // Opens path, or path + ".ogg" when path itself cannot be opened. False, without a log
    // line, when neither opens; false with "OGG file could not be opened" in the log when
    // the file is no Ogg Vorbis stream (or one without channels or sample rate), and with a
    // line naming the file when its chained streams change the format.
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
    bool LinksShareOneFormat(const TString& path) const;
    void SeekTo(std::uint32_t offset);
    // Decodes into out as much as fits, of whole frames; the bytes written, 0 at the end.
    std::uint32_t DecodeWholeFrames(char* out, std::uint32_t room);
    // Decodes the next frame into m_pending; false at the end of the stream.
    bool DecodeOneFrame();
    std::uint32_t FrameBytes() const { return 2u * std::uint32_t(m_channels); }

    int m_sampleRate = 0;
    int m_channels = 0;
    double m_length = 0.0;
    std::uint64_t m_size = 0;
    std::unique_ptr<OggVorbis_File, TDecoderDeleter> m_decoder;
    std::uint32_t m_position = 0;
    // Decoded bytes from m_position on that an earlier read left over: the rest of a frame
    // that the read's end cut, or of the frame a seek into a frame's middle landed in.
    std::vector<char> m_pending;
};

} // namespace Velt
