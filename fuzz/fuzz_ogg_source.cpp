// Any bytes as an Ogg Vorbis sound file, opened as the sound system opens it: streamed from
// the file and held in memory (decoded at load when short). A source that opens reports a
// usable format, never delivers more than asked, and reads its whole stream, twice from the
// start as a looping sound does: once in large pieces, once in pieces that cut frames of
// any channel count; the decoded output is capped to keep runs fast.
#include "core/sound/SoundDataSources.h"
#include "core/sound/TSoundDataSource.h"
#include "testing/ScopedMemoryFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr std::uint32_t kChunk = 65536;
// Divides no frame size of 3 or more channels evenly.
constexpr std::uint32_t kOddChunk = 4099;
constexpr std::uint32_t kMaxDecoded = 8u << 20;

void ReadThrough(Velt::TSoundDataSource& source, std::vector<std::uint8_t>& scratch, std::uint32_t chunk)
{
    if (source.GetChannels() <= 0 || source.GetSampleRate() <= 0 || source.GetLength() < 0.0) {
        std::abort();
    }
    std::uint32_t offset = 0;
    while (offset < kMaxDecoded) {
        const std::uint32_t got = source.Read(scratch.data(), offset, chunk);
        if (got > chunk) {
            std::abort();
        }
        if (got == 0) {
            break;
        }
        offset += got;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 22) {
        return 0;
    }
    static const bool registered = (Velt::RegisterOggDataSource(), true);
    (void)registered;
    const VeltTest::ScopedMemoryFile file("fuzz/sound.ogg", data, size);
    std::vector<std::uint8_t> scratch(kChunk);
    for (const bool streaming : {true, false}) {
        const std::shared_ptr<Velt::TSoundDataSource> source
            = Velt::CreateSoundDataSource("fuzz/sound", streaming);
        if (source != nullptr) {
            ReadThrough(*source, scratch, kChunk);
            ReadThrough(*source, scratch, kOddChunk);
        }
    }
    return 0;
}
