/*
 * Decodes Ogg Vorbis files to 16-bit PCM read by byte offset, although vorbisfile seeks and
 * decodes in whole frames. Opening picks one of two inputs, the engine file itself or a memory
 * copy, and hands it to vorbisfile with matching callbacks. From then on the decoder owns the
 * input, and destroying the decoder closes it. A read seeks when its offset differs from
 * m_position, serves the bytes left in m_pending and then decodes straight into the caller's
 * buffer. The two members must change together, because m_pending holds the bytes that start at
 * m_position.
 */
#include "core/sound/TOggDataSource.h"

#include "core/foundation/Log.h"
#include "core/foundation/files/FileLayer.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace Velt {

namespace {

// The decoder's input: an open engine file. The decoder owns it and closes it.
struct TFileInput {
    TFile* file;

    // Keeps fread's contract of counting whole items: a negative read result counts as no bytes,
    // and the bytes of an incomplete item are given back by seeking. With size 4 and count 3, a
    // read of 10 bytes returns 2 and moves the file back by 2.
    static std::size_t Read(void* destination, std::size_t size, std::size_t count, void* input)
    {
        TFile* file = static_cast<TFileInput*>(input)->file;
        if (size == 0 || count == 0) {
            return 0;
        }
        const std::size_t wanted = std::min<std::size_t>(size * count, std::numeric_limits<int>::max());
        const int got = std::max(0, ReadFileData(file, destination, int(wanted)));
        const std::size_t whole = std::size_t(got) / size;
        const std::size_t partial = std::size_t(got) - whole * size;
        if (partial != 0) {
            SeekFile(file, -long(partial), kSeekCurrent);
        }
        return whole;
    }

    static int Seek(void* input, ogg_int64_t offset, int origin)
    {
        int layerOrigin = kSeekSet;
        if (origin == SEEK_CUR) {
            layerOrigin = kSeekCurrent;
        } else if (origin == SEEK_END) {
            layerOrigin = kSeekEnd;
        }
        SeekFile(static_cast<TFileInput*>(input)->file, long(offset), layerOrigin);
        return 0;
    }

    static int Close(void* input)
    {
        auto* self = static_cast<TFileInput*>(input);
        CloseFile(self->file);
        delete self;
        return 0;
    }

    static long Tell(void* input) { return TellFile(static_cast<TFileInput*>(input)->file); }
};

// The decoder's input: a copy of the whole file. The decoder owns it and frees it.
struct TMemoryInput {
    std::vector<unsigned char> bytes;
    long position = 0;

    long Size() const { return long(bytes.size()); }

    static std::size_t Read(void* destination, std::size_t size, std::size_t count, void* input)
    {
        auto* self = static_cast<TMemoryInput*>(input);
        // Stays at 0 or above, since Seek clamps position and this method advances it by no more
        // than remains; a negative value would wrap to a huge size_t.
        const std::size_t remaining = std::size_t(self->Size() - self->position);
        const std::size_t n = std::min(size * count, remaining);
        if (n == 0) {
            return 0; // an empty file's bytes may be null, which memcpy never takes
        }
        std::memcpy(destination, self->bytes.data() + self->position, n);
        self->position += long(n);
        return n;
    }

    static int Seek(void* input, ogg_int64_t offset, int origin)
    {
        auto* self = static_cast<TMemoryInput*>(input);
        ogg_int64_t target = 0;
        if (origin == SEEK_SET) {
            target = offset;
        } else if (origin == SEEK_CUR) {
            target = self->position + offset;
        } else if (origin == SEEK_END) {
            target = self->Size() + offset;
        } else {
            return -1;
        }
        // A target outside the copy lands on its nearest end: in 100 bytes, SEEK_END with +10
        // gives 100, where the next read returns 0.
        self->position = long(std::clamp<ogg_int64_t>(target, 0, self->Size()));
        return 0;
    }

    static int Close(void* input)
    {
        delete static_cast<TMemoryInput*>(input);
        return 0;
    }

    static long Tell(void* input) { return static_cast<TMemoryInput*>(input)->position; }
};

constexpr ov_callbacks kFileCallbacks
    = {&TFileInput::Read, &TFileInput::Seek, &TFileInput::Close, &TFileInput::Tell};
constexpr ov_callbacks kMemoryCallbacks
    = {&TMemoryInput::Read, &TMemoryInput::Seek, &TMemoryInput::Close, &TMemoryInput::Tell};

TFile* OpenSoundFile(const TString& path)
{
    if (TFile* file = OpenFile(path, kFileRead)) {
        return file;
    }
    return OpenFile(path + ".ogg", kFileRead);
}

// Takes over file and closes it, so the copy alone remains. A short read shrinks the buffer to the
// bytes that arrived, and a failed one leaves it empty.
TMemoryInput* CopyIntoMemory(TFile* file)
{
    auto* input = new TMemoryInput();
    SeekFile(file, 0, kSeekEnd);
    // A file beyond what one read can take is left empty, and its open then fails.
    long size = TellFile(file);
    if (size < 0 || size > long(std::numeric_limits<int>::max())) {
        size = 0;
    }
    SeekFile(file, 0, kSeekSet);
    input->bytes.resize(std::size_t(size));
    const int got = size > 0 ? ReadFileData(file, input->bytes.data(), int(size)) : 0;
    input->bytes.resize(std::size_t(std::max(0, got)));
    CloseFile(file);
    return input;
}

// Why the decoder refused a stream, from its open result.
const char* WhyNotOpened(int result)
{
    switch (result) {
    case OV_EREAD:
        return "it could not be read";
    case OV_ENOTVORBIS:
        return "it is not an Ogg Vorbis stream";
    case OV_EVERSION:
        return "its Vorbis version is not supported";
    case OV_EBADHEADER:
        return "its Vorbis headers are damaged";
    default:
        return "it is damaged";
    }
}

void LogOpenFailure(const TString& path, const char* reason)
{
    LogMessage(TString::Format("OGG file \"%s\" could not be opened (%s)", path, reason));
}

} // namespace

void TOggDataSource::TDecoderDeleter::operator()(OggVorbis_File* decoder) const
{
    // ov_clear calls the input's close callback but does not free the OggVorbis_File itself, which
    // Open made with new.
    ov_clear(decoder);
    delete decoder;
}

TOggDataSource::TOggDataSource() = default;

TOggDataSource::~TOggDataSource() = default;

bool TOggDataSource::Open(const TString& path, bool streaming)
{
    // The previous stream is closed first, so a failed open leaves no decoder and Read then
    // returns 0.
    m_decoder.reset();
    TFile* file = OpenSoundFile(path);
    if (file == nullptr) {
        return false;
    }
    void* input = nullptr;
    ov_callbacks callbacks;
    if (streaming) {
        input = new TFileInput{file};
        callbacks = kFileCallbacks;
    } else {
        input = CopyIntoMemory(file);
        callbacks = kMemoryCallbacks;
    }
    auto* decoder = new OggVorbis_File();
    const int opened = ov_open_callbacks(input, decoder, nullptr, 0, callbacks);
    if (opened != 0) {
        // A failed open leaves the input to its caller.
        callbacks.close_func(input);
        delete decoder;
        LogOpenFailure(path, WhyNotOpened(opened));
        return false;
    }
    m_decoder.reset(decoder);
    m_pending.clear();
    // Has to run before the checks below, which test and compare the channels and rate it stores.
    ReadStreamInfo();
    // Zero channels would make FrameBytes 0, by which SeekTo divides.
    const bool usable = m_channels > 0 && m_sampleRate > 0;
    if (!usable || !LinksShareOneFormat(path)) {
        m_decoder.reset();
        m_channels = 0;
        m_sampleRate = 0;
        m_length = 0.0;
        m_size = 0;
        if (!usable) {
            LogOpenFailure(path, "it has no channels or no sample rate");
        }
        return false;
    }
    ov_pcm_seek(m_decoder.get(), 0);
    m_position = 0;
    return true;
}

void TOggDataSource::ReadStreamInfo()
{
    const vorbis_info* info = ov_info(m_decoder.get(), -1);
    m_sampleRate = info != nullptr ? int(info->rate) : 0;
    m_channels = info != nullptr ? info->channels : 0;
    // The totals are negative error codes when vorbisfile cannot tell them, hence the clamps to 0.
    m_length = std::max(0.0, ov_time_total(m_decoder.get(), -1));
    const ogg_int64_t frames = std::max<ogg_int64_t>(0, ov_pcm_total(m_decoder.get(), -1));
    // A frame is one 16-bit sample per channel: 44100 stereo frames give 44100 * 2 * 2 = 176400
    // bytes.
    m_size = std::uint64_t(frames) * std::uint64_t(std::max(0, m_channels)) * 2u;
}

bool TOggDataSource::LinksShareOneFormat(const TString& path) const
{
    const long links = ov_streams(m_decoder.get());
    // The first link gave m_channels and m_sampleRate, so the comparison starts at link 1, which
    // the log reports as stream 2.
    for (long link = 1; link < links; ++link) {
        const vorbis_info* info = ov_info(m_decoder.get(), int(link));
        if (info != nullptr && info->channels == m_channels && int(info->rate) == m_sampleRate) {
            continue;
        }
        const auto format = [](int channels, long rate) {
            return std::to_string(channels) + " channels at " + std::to_string(rate) + " Hz";
        };
        LogMessage(TString::Format("OGG file %s is not played: its chained stream %d has %s, its first %s", path,
            int(link + 1), format(info != nullptr ? info->channels : 0, info != nullptr ? info->rate : 0).c_str(),
            format(m_channels, m_sampleRate).c_str()));
        return false;
    }
    return true;
}

// The decoder seeks to a frame, so an offset inside one decodes that frame and drops the part
// before the offset. With 3 channels, offset 100 is frame 16 (byte 96) plus 4: of the 6 decoded
// bytes, 4 are erased and 2 stay pending for offset 100.
void TOggDataSource::SeekTo(std::uint32_t offset)
{
    m_pending.clear();
    const std::uint32_t frame = offset / FrameBytes();
    ov_pcm_seek(m_decoder.get(), ogg_int64_t(frame));
    m_position = offset;
    const std::uint32_t intoFrame = offset - frame * FrameBytes();
    if (intoFrame != 0 && DecodeOneFrame()) {
        m_pending.erase(m_pending.begin(), m_pending.begin() + std::min<std::size_t>(intoFrame, m_pending.size()));
    }
}

// Loops because a single ov_read may deliver less than asked; 0 (the end) and negative values (an
// error) both stop it, keeping what was written.
std::uint32_t TOggDataSource::DecodeWholeFrames(char* out, std::uint32_t room)
{
    std::uint32_t written = 0;
    // ov_read writes whole frames only, and none into less room than one.
    while (room - written >= FrameBytes()) {
        const int ask = int(std::min<std::uint32_t>(room - written, 1u << 30));
        int bitstream = 0;
        // Arguments 0, 2, 1 ask for little-endian, 16-bit, signed samples, the format
        // TSoundDataSource promises. The link index in bitstream can be ignored, as Open refuses
        // links of differing formats.
        const long got = ov_read(m_decoder.get(), out + written, ask, 0, 2, 1, &bitstream);
        if (got <= 0) {
            break;
        }
        written += std::uint32_t(got);
    }
    return written;
}

bool TOggDataSource::DecodeOneFrame()
{
    // Overwrites m_pending, so both callers come here only once it is empty.
    m_pending.resize(FrameBytes());
    const std::uint32_t got = DecodeWholeFrames(m_pending.data(), FrameBytes());
    m_pending.resize(got);
    return got != 0;
}

// Fills the buffer in three steps: leftovers, whole frames, then the start of a frame that the
// count cuts. With 6 channels, a read of 100 bytes from 0 takes 96 as eight whole frames and 4
// from a ninth, leaving 8 pending; the next read at 100 delivers those first.
std::uint32_t TOggDataSource::Read(void* destination, std::uint32_t offset, std::uint32_t count)
{
    if (m_decoder == nullptr) {
        return 0;
    }
    if (offset != m_position) {
        SeekTo(offset);
    }
    char* out = static_cast<char*>(destination);
    std::uint32_t delivered = std::min<std::uint32_t>(count, std::uint32_t(m_pending.size()));
    std::copy(m_pending.begin(), m_pending.begin() + delivered, out);
    m_pending.erase(m_pending.begin(), m_pending.begin() + delivered);
    if (delivered < count) {
        delivered += DecodeWholeFrames(out + delivered, count - delivered);
        // A remainder of a whole frame or more means that decoding has ended, so no further frame
        // is tried.
        const std::uint32_t cut = count - delivered;
        // A count that cuts a frame takes the frame's first bytes and keeps the rest.
        if (cut != 0 && cut < FrameBytes() && DecodeOneFrame()) {
            const std::uint32_t part = std::min<std::uint32_t>(cut, std::uint32_t(m_pending.size()));
            std::copy(m_pending.begin(), m_pending.begin() + part, out + delivered);
            m_pending.erase(m_pending.begin(), m_pending.begin() + part);
            delivered += part;
        }
    }
    m_position += delivered;
    return delivered;
}

} // namespace Velt
