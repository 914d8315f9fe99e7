/*
 * Checks how sound names turn into data sources and what those sources deliver. The tests register
 * in-memory files through the fixture, open them with CreateSoundDataSource or with TOggDataSource
 * directly, and compare byte counts and contents with numbers worked out from the frames that were
 * encoded. The flag passed on opening asks for streaming; without it a short sound comes back as a
 * TMemDataSource holding decoded bytes. Sizes are in bytes of 16-bit samples, so a stereo frame
 * takes 4. Tests that count log lines empty the capture first.
 */
#include "SoundTestSupport.h"

#include "core/foundation/TSettings.h"
#include "core/sound/TMemDataSource.h"
#include "core/sound/TOggDataSource.h"

using namespace Velt;
using namespace SoundTest;

namespace {

class SoundDataSourcesTest : public SoundAssetFixture {
protected:
    // Reads the whole source with one call from offset 0. The buffer is 4096 bytes larger than the
    // announced size, so a source that delivers more than it announces shows up as a longer result
    // instead of being cut to the expected length.
    std::vector<std::uint8_t> ReadAll(TSoundDataSource& source)
    {
        std::vector<std::uint8_t> bytes(std::size_t(source.GetSize()) + 4096);
        const std::uint32_t got = source.Read(bytes.data(), 0, std::uint32_t(bytes.size()));
        bytes.resize(got);
        return bytes;
    }
};

TEST_F(SoundDataSourcesTest, ANameIsResolvedThroughTheRegisteredExtensions)
{
    AddFile("sfx/click.ogg", SineOgg(4410));
    AddFile("sfx/odd.wav.ogg", SineOgg(4410));
    // Exists under its full name but has no plain.wav.ogg beside it, so opening it has to give
    // null.
    AddFile("sfx/plain.wav", {1, 2, 3});

    EXPECT_STREQ("sfx/click.ogg", ResolveSoundFile("sfx/click").c_str());
    EXPECT_STREQ("sfx/click.ogg", ResolveSoundFile("sfx/click.ogg").c_str());
    EXPECT_STREQ("", ResolveSoundFile("sfx/missing").c_str());

    // Without an extension, and with an unregistered one, the ".ogg" file beside it opens.
    for (const char* path : {"sfx/click", "sfx/odd.wav"}) {
        const std::shared_ptr<TSoundDataSource> source = CreateSoundDataSource(path, true);
        ASSERT_NE(nullptr, source) << path;
        // 4410 stereo frames of 4 bytes are 17640 bytes, which shows that the encoded tone was
        // found under both names.
        EXPECT_EQ(4410u * 4u, source->GetSize()) << path;
    }
    EXPECT_EQ(nullptr, CreateSoundDataSource("sfx/plain.wav", true));
    EXPECT_EQ(nullptr, CreateSoundDataSource("sfx/missing", true));
}

TEST_F(SoundDataSourcesTest, AnOggSourceReportsItsFormatAndReadsTheSameBytesOnEveryPass)
{
    // 22050 mono frames at 22050 Hz last exactly 1 s and take 2 bytes each, 44100 bytes in all.
    AddFile("mono.ogg", SineOgg(22050, 22050, 1));
    for (const bool streaming : {true, false}) {
        TOggDataSource source;
        ASSERT_TRUE(source.Open("mono", streaming));
        EXPECT_EQ(1, source.GetChannels());
        EXPECT_EQ(22050, source.GetSampleRate());
        EXPECT_DOUBLE_EQ(1.0, source.GetLength());
        EXPECT_EQ(22050u * 2u, source.GetSize());

        const std::vector<std::uint8_t> first = ReadAll(source);
        EXPECT_EQ(source.GetSize(), first.size());
        EXPECT_EQ(first, ReadAll(source)) << "looping back to offset 0, streaming " << streaming;
        std::vector<std::uint8_t> tail(100);
        // Asks for 100 bytes where 40 are left: the read is cut at the end of the sound and
        // returns the number delivered.
        EXPECT_EQ(40u, source.Read(tail.data(), std::uint32_t(first.size() - 40), 100));
        EXPECT_EQ(0, std::memcmp(tail.data(), first.data() + first.size() - 40, 40));
    }
}

TEST_F(SoundDataSourcesTest, InMemorySoundsBelowTwoSecondsAreDecodedAtLoad)
{
    AddFile("short.ogg", SineOgg(87759)); // 1.99 s
    AddFile("exact.ogg", SineOgg(88200)); // 2.00 s
    // The type tells the cases apart: a sound decoded at load is a TMemDataSource, while another
    // kind of source makes the cast give null.
    auto isDecoded = [](const std::shared_ptr<TSoundDataSource>& source) {
        return dynamic_cast<TMemDataSource*>(source.get()) != nullptr;
    };
    EXPECT_TRUE(isDecoded(CreateSoundDataSource("short.ogg", false)));
    // The limit is exclusive: 88200 / 44100 is exactly 2 s and already falls outside it.
    EXPECT_FALSE(isDecoded(CreateSoundDataSource("exact.ogg", false)));
    EXPECT_FALSE(isDecoded(CreateSoundDataSource("short.ogg", true)));

    // The setting lifts the length limit for in-memory sounds, but a streaming request still wins
    // over it.
    SetSetting("keepogguncompressed", "1");
    EXPECT_TRUE(isDecoded(CreateSoundDataSource("exact.ogg", false)));
    EXPECT_FALSE(isDecoded(CreateSoundDataSource("exact.ogg", true)));
    // Switched off again before the last check, so short.ogg is decoded there because of its
    // length and not because of the setting.
    SetSetting("keepogguncompressed", "0");

    const std::shared_ptr<TSoundDataSource> decoded = CreateSoundDataSource("short.ogg", false);
    ASSERT_NE(nullptr, decoded);
    EXPECT_EQ(87759u * 4u, decoded->GetSize());
    EXPECT_EQ(2, decoded->GetChannels());
    EXPECT_EQ(44100, decoded->GetSampleRate());
}

// Frames of 3 and 6 channels (6 and 12 bytes) do not divide the sizes a reader asks for:
// every source still delivers the whole stream, in any pieces and from any offset.
TEST_F(SoundDataSourcesTest, EveryChannelCountDecodesWholeInAnyPieces)
{
    constexpr std::size_t kFrames = 50000; // 1.13 s, decoded at load; 300 KiB and more for 3 channels
    for (const int channels : {1, 2, 3, 6}) {
        const std::string name = "channels" + std::to_string(channels) + ".ogg";
        AddFile(name, SineOgg(kFrames, 44100, channels));
        const std::uint64_t size = std::uint64_t(kFrames) * std::uint64_t(channels) * 2u;

        const std::shared_ptr<TSoundDataSource> decoded = CreateSoundDataSource(name.c_str(), false);
        ASSERT_NE(nullptr, decoded) << channels;
        ASSERT_NE(nullptr, dynamic_cast<TMemDataSource*>(decoded.get())) << channels;
        EXPECT_EQ(size, decoded->GetSize()) << channels;
        // The fully decoded copy is the reference for the streamed reads below.
        const std::vector<std::uint8_t> whole = ReadAll(*decoded);
        EXPECT_EQ(size, whole.size()) << channels;

        // 4096 and 1000 both leave 4 bytes over when divided into frames of 6 or 12 bytes, and 7
        // is odd, so many reads start inside a frame or even inside a sample.
        for (const std::uint32_t piece : {4096u, 1000u, 7u}) {
            TOggDataSource streamed;
            ASSERT_TRUE(streamed.Open(name.c_str(), true));
            // One spare piece at the end leaves room for a full request at any offset up to the
            // end of the sound.
            std::vector<std::uint8_t> bytes(whole.size() + piece);
            std::uint32_t offset = 0;
            // Ends on a read of 0 or on a short one. With one channel, 100000 bytes are exactly
            // 100 pieces of 1000, so the 101st read returns 0; in pieces of 7 the last read brings
            // 5 bytes and leaves through the break.
            while (std::uint32_t got = streamed.Read(bytes.data() + offset, offset, piece)) {
                offset += got;
                if (got < piece) {
                    break;
                }
            }
            // Cut to the delivered length, so the comparison also catches missing or surplus
            // bytes.
            bytes.resize(offset);
            EXPECT_TRUE(bytes == whole) << channels << " channels in pieces of " << piece;
        }

        // A read that starts inside a frame (a seek, then a loop back) gives the same bytes.
        TOggDataSource source;
        ASSERT_TRUE(source.Open(name.c_str(), false));
        // An odd offset in the middle of the data: for 3 channels 300000 / 2 + 1 = 150001, which
        // is 1 byte into a 6-byte frame and splits a sample.
        const std::uint32_t inside = std::uint32_t(size / 2 + 1);
        std::vector<std::uint8_t> middle(100);
        ASSERT_EQ(100u, source.Read(middle.data(), inside, 100)) << channels;
        EXPECT_EQ(0, std::memcmp(middle.data(), whole.data() + inside, 100)) << channels;
        ASSERT_EQ(100u, source.Read(middle.data(), 3, 100)) << channels;
        EXPECT_EQ(0, std::memcmp(middle.data(), whole.data() + 3, 100)) << channels;
    }
}

// Streams chained one after the other are one sound when they share a format; one whose
// format changes could not be told by one size and is refused, naming the file.
TEST_F(SoundDataSourcesTest, AChainedFileThatChangesItsFormatIsRefused)
{
    // Each link of a chain gets its own serial number, as Ogg requires of the logical streams in
    // one file.
    auto link = [](int channels, int rate, int serial) {
        return EncodeOggVorbis(Sine(4410, rate, channels, 440.0, 0.5), channels, rate, 0.4f, serial);
    };
    // Putting complete streams end to end is all that chaining takes in Ogg.
    auto chain = [](std::vector<std::uint8_t> first, const std::vector<std::uint8_t>& second) {
        first.insert(first.end(), second.begin(), second.end());
        return first;
    };
    AddFile("same.ogg", chain(link(2, 44100, 1), link(2, 44100, 2)));
    AddFile("wider.ogg", chain(link(2, 44100, 1), link(6, 44100, 2)));
    AddFile("faster.ogg", chain(link(2, 22050, 1), link(2, 44100, 2)));
    // Emptied so that the single line expected for each refused file is not mixed with earlier
    // output. The log is not taken after same.ogg opens, so a message about that file would break
    // the count too.
    log.Take();
    for (const bool streaming : {true, false}) {
        const std::shared_ptr<TSoundDataSource> same = CreateSoundDataSource("same.ogg", streaming);
        ASSERT_NE(nullptr, same);
        // Two links of 4410 frames at 4 bytes add up to 35280 bytes.
        EXPECT_EQ(2u * 4410u * 4u, same->GetSize());
        EXPECT_EQ(same->GetSize(), ReadAll(*same).size());

        for (const char* name : {"wider.ogg", "faster.ogg"}) {
            EXPECT_EQ(nullptr, CreateSoundDataSource(name, streaming)) << name;
            const std::vector<std::string> lines = log.Take();
            ASSERT_EQ(1u, lines.size()) << name;
            EXPECT_NE(std::string::npos, lines[0].find(name)) << lines[0];
        }
    }
}

TEST_F(SoundDataSourcesTest, AMemorySourceNeverReadsPastItsEnd)
{
    const auto memory = std::make_shared<TMemDataSource>(std::make_shared<PatternSource>(1000));
    ASSERT_EQ(1000u, memory->GetSize());
    std::vector<std::uint8_t> bytes(100, 0xEE);
    // Bytes 990 to 999 are left, so 10 arrive and the 0xEE filler right behind them must survive.
    EXPECT_EQ(10u, memory->Read(bytes.data(), 990, 100));
    EXPECT_EQ(0xEE, bytes[10]);
    EXPECT_EQ(0u, memory->Read(bytes.data(), 1000, 100));
    EXPECT_EQ(0u, memory->Read(bytes.data(), 5000, 100));
    // In 32 bits 0xFFFFFFF0 + 100 wraps round to 84, which would look like a range inside the 1000
    // bytes, so the bounds check must not be fooled by that sum.
    EXPECT_EQ(0u, memory->Read(bytes.data(), 0xFFFFFFF0u, 100));
}

TEST_F(SoundDataSourcesTest, AMemorySourceKeepsOnlyWhatItsSourceDelivered)
{
    // A source that announces far more than it has: the copy holds what arrived.
    const auto memory = std::make_shared<TMemDataSource>(std::make_shared<PatternSource>(0xF0000000u, 3000));
    // The size follows the delivered bytes, so a reader that goes by it stops at 3000 and not at
    // the announced 0xF0000000.
    EXPECT_EQ(3000u, memory->GetSize());
}

TEST_F(SoundDataSourcesTest, DamagedOrTruncatedFilesFailOrEndCleanly)
{
    std::vector<std::uint8_t> good = SineOgg(44100);
    AddFile("noise.ogg", std::vector<std::uint8_t>(5000, 0x5A));
    // 60 bytes are too few for the headers that a Vorbis stream needs before its first audio
    // packet.
    AddFile("headonly.ogg", std::vector<std::uint8_t>(good.begin(), good.begin() + 60));
    AddFile("truncated.ogg", std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2));
    std::vector<std::uint8_t> holed = good;
    // Inverts 200 bytes a third of the way in, so the start of the stream stays intact and the
    // damage sits further on.
    for (std::size_t i = good.size() / 3; i < good.size() / 3 + 200; ++i) {
        holed[i] ^= 0xFF;
    }
    AddFile("holed.ogg", holed);
    log.Take();

    int failedOpens = 0;
    for (const bool streaming : {true, false}) {
        EXPECT_EQ(nullptr, CreateSoundDataSource("noise.ogg", streaming));
        EXPECT_EQ(nullptr, CreateSoundDataSource("headonly.ogg", streaming));
        EXPECT_EQ(nullptr, CreateSoundDataSource("nothing.ogg", streaming));
        // Counts noise.ogg and headonly.ogg; nothing.ogg does not exist and must add no message.
        failedOpens += 2;
        for (const char* name : {"truncated.ogg", "holed.ogg"}) {
            const std::shared_ptr<TSoundDataSource> source = CreateSoundDataSource(name, streaming);
            // Both outcomes are accepted for a damaged file, but a refusal must be logged, so it
            // is counted.
            if (source == nullptr) {
                ++failedOpens;
                continue;
            }
            const std::vector<std::uint8_t> bytes = ReadAll(*source);
            // Damage may shorten the sound, yet it must not stretch it beyond the 176400 bytes of
            // the original plus 4096.
            EXPECT_LE(bytes.size(), 44100u * 4u + 4096u) << name;
        }
    }
    // Every file that exists but does not decode says so once, by name and why; a missing
    // file says nothing.
    const std::vector<std::string> lines = log.Take();
    // rfind with position 0 tests for a prefix. The reason in the brackets is left open, because
    // it may differ from file to file.
    const auto failures = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("OGG file \"", 0) == 0
            && line.find("\" could not be opened (") != std::string::npos;
    });
    EXPECT_EQ(failedOpens, failures);
    // noise.ogg is opened once with streaming and once without, hence two identical lines.
    EXPECT_EQ(2,
        std::count(lines.begin(), lines.end(),
            "OGG file \"noise.ogg\" could not be opened (it is not an Ogg Vorbis stream)"));
    EXPECT_EQ(0, std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("nothing.ogg") != std::string::npos;
    }));
}

} // namespace
