/*
 * Checks the mixer through TVirtualSoundDevice, where each test decides how many frames pass and
 * compares the output sample by sample. A typical test makes a buffer, fills it through Lock and
 * Unlock, plays it, calls Advance and reads TakeOutput. The later tests cover what buffers share
 * or leave behind: staging blocks, used rings and the mixer itself.
 */
#include "core/sound/TSoundOutputBuffer.h"
#include "platform/audio/TVirtualSoundDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

using namespace Velt;

namespace {

// Writes samples into the whole buffer.
void Fill(TSoundOutputBuffer& buffer, const std::vector<std::int16_t>& samples)
{
    void* region = nullptr;
    const std::uint32_t bytes = std::uint32_t(samples.size() * 2);
    ASSERT_TRUE(buffer.Lock(0, bytes, &region));
    std::memcpy(region, samples.data(), bytes);
    ASSERT_TRUE(buffer.Unlock(region, bytes));
}

TEST(TSoundMixer, MonoIsSpreadToBothChannelsAtTheBufferGain)
{
    TVirtualSoundDevice device;
    ASSERT_TRUE(device.SetPrimaryFormat(2, 44100, 16));
    // Eight bytes are four mono frames, one for each sample filled in below.
    auto buffer = device.CreateBuffer(1, 44100, 8);
    ASSERT_NE(nullptr, buffer);
    Fill(*buffer, {1000, -2000, 3000, -4000});
    struct Case {
        long volume;
        float gain;
    };
    // The gain is 10^(volume / 2000): -600 gives 10^-0.3, about 0.501. At -10000 it is 0.00001,
    // which turns even -4000 into -0.04, so the output rounds to 0.
    for (const Case& c : {Case{0, 1.0f}, Case{-600, 0.50118723f}, Case{-2000, 0.1f}, Case{-10000, 0.0f}}) {
        ASSERT_TRUE(buffer->SetVolume(c.volume));
        ASSERT_TRUE(buffer->Play(true));
        // Four frames take the looping ring round exactly once, so the next case starts at the
        // sample 1000 again.
        device.Advance(4);
        ASSERT_TRUE(buffer->Stop());
        const std::vector<std::int16_t> output = device.TakeOutput();
        const std::int16_t expected[] = {1000, -2000, 3000, -4000};
        for (int frame = 0; frame < 4; ++frame) {
            const long want = std::lrint(expected[frame] * c.gain);
            EXPECT_EQ(want, output[2 * frame]) << c.volume;
            EXPECT_EQ(want, output[2 * frame + 1]) << c.volume;
        }
    }
    // Volumes run from -10000 to 0; these two lie just outside either end.
    EXPECT_FALSE(buffer->SetVolume(1));
    EXPECT_FALSE(buffer->SetVolume(-10001));
}

TEST(TSoundMixer, ABufferAtHalfTheRateIsInterpolatedAndItsCursorMovesAtItsOwnRate)
{
    TVirtualSoundDevice device(16);
    // 400 bytes are 100 stereo frames of 4 bytes.
    auto buffer = device.CreateBuffer(2, 22050, 400);
    std::vector<std::int16_t> ramp;
    for (int frame = 0; frame < 100; ++frame) {
        ramp.push_back(std::int16_t(frame * 100));
        ramp.push_back(std::int16_t(-frame * 100));
    }
    Fill(*buffer, ramp);
    buffer->Play(true);
    device.Advance(20);
    const std::vector<std::int16_t> output = device.TakeOutput();
    for (int frame = 0; frame < 20; ++frame) {
        // Each output frame moves half a buffer frame. Output frame 3 reads position 1.5, halfway
        // between 100 and 200, and gives 150.
        EXPECT_EQ(frame * 50, output[2 * frame]) << frame;
        EXPECT_EQ(-frame * 50, output[2 * frame + 1]) << frame;
    }
    std::uint32_t play = 0;
    std::uint32_t write = 0;
    ASSERT_TRUE(buffer->GetCurrentPosition(play, write));
    // 20 output frames at half the rate are 10 buffer frames, or 40 bytes.
    EXPECT_EQ(10u * 4u, play);
    // The device was made with a lead of 16 buffer frames: 10 + 16 = 26.
    EXPECT_EQ(26u * 4u, write) << "the write cursor leads by the output's read-ahead";
}

TEST(TSoundMixer, ALoopingBufferWrapsAndAOneShotStopsAtItsEnd)
{
    TVirtualSoundDevice device;
    auto buffer = device.CreateBuffer(2, 44100, 12);
    Fill(*buffer, {1, -1, 2, -2, 3, -3});
    buffer->Play(true);
    // The ring has three frames, so five frames play it once and leave the cursor at frame 2.
    device.Advance(5);
    EXPECT_EQ((std::vector<std::int16_t>{1, -1, 2, -2, 3, -3, 1, -1, 2, -2}), device.TakeOutput());
    EXPECT_EQ(TSoundOutputBuffer::kStatusPlaying | TSoundOutputBuffer::kStatusLooping, buffer->GetStatus());

    // Play goes on from the cursor rather than from the start: only frame 2 is left, then silence
    // follows.
    buffer->Play(false);
    device.Advance(4);
    EXPECT_EQ((std::vector<std::int16_t>{3, -3, 0, 0, 0, 0, 0, 0}), device.TakeOutput());
    EXPECT_EQ(0u, buffer->GetStatus());
}

TEST(TSoundMixer, BuffersAreSummedAndClipped)
{
    TVirtualSoundDevice device;
    auto first = device.CreateBuffer(1, 44100, 4);
    auto second = device.CreateBuffer(1, 44100, 4);
    Fill(*first, {30000, -30000});
    Fill(*second, {10000, -10000});
    first->Play(true);
    second->Play(true);
    device.Advance(2);
    // The sums are 40000 and -40000, which must stop at the 16-bit limits instead of wrapping to
    // the other sign.
    EXPECT_EQ((std::vector<std::int16_t>{32767, 32767, -32768, -32768}), device.TakeOutput());
}

TEST(TSoundMixer, RegionsLockedTogetherAreSeparateAndEachReachesItsOwnRingAtUnlock)
{
    TVirtualSoundDevice device;
    auto first = device.CreateBuffer(1, 44100, 8);
    auto second = device.CreateBuffer(1, 44100, 8);
    void* firstRegion = nullptr;
    void* secondRegion = nullptr;
    ASSERT_TRUE(first->Lock(0, 8, &firstRegion));
    // Byte 4 is sample 2, so this region covers the second half of the ring.
    ASSERT_TRUE(second->Lock(4, 4, &secondRegion));
    ASSERT_NE(firstRegion, secondRegion);
    void* again = nullptr;
    ASSERT_TRUE(first->Lock(0, 8, &again));
    EXPECT_EQ(firstRegion, again) << "a second Lock before Unlock hands out the same region";
    const std::int16_t firstSamples[] = {100, 200, 300, 400};
    const std::int16_t secondSamples[] = {5, 6};
    std::memcpy(firstRegion, firstSamples, sizeof(firstSamples));
    std::memcpy(secondRegion, secondSamples, sizeof(secondSamples));
    // The refused call must leave the lock in place, since the right Unlock of this region follows
    // and has to succeed.
    EXPECT_FALSE(first->Unlock(secondRegion, 4)) << "a region of another buffer";
    ASSERT_TRUE(second->Unlock(secondRegion, 4));
    ASSERT_TRUE(first->Unlock(firstRegion, 8));

    // The block given back serves the next Lock, which must not bring the old bytes along
    // past the bytes unlocked.
    void* reused = nullptr;
    // Only the first two samples are written this time, so the second ring must end up as 1, 2, 5,
    // 6.
    ASSERT_TRUE(second->Lock(0, 4, &reused));
    const std::int16_t head[] = {1, 2};
    std::memcpy(reused, head, sizeof(head));
    ASSERT_TRUE(second->Unlock(reused, 4));

    first->Play(true);
    second->Play(true);
    device.Advance(4);
    // Each value is the sum of both rings: 100 + 1, 200 + 2, 300 + 5 and 400 + 6, on both
    // channels.
    EXPECT_EQ((std::vector<std::int16_t>{101, 101, 202, 202, 305, 305, 406, 406}), device.TakeOutput());
}

TEST(TSoundMixer, UnsupportedFormatsAndRegionsAreRefused)
{
    TVirtualSoundDevice device;
    EXPECT_EQ(nullptr, device.CreateBuffer(0, 44100, 400));
    EXPECT_EQ(nullptr, device.CreateBuffer(3, 44100, 600));
    EXPECT_EQ(nullptr, device.CreateBuffer(2, 0, 400));
    // Stereo frames take 4 bytes, and 402 is not a multiple of 4.
    EXPECT_EQ(nullptr, device.CreateBuffer(2, 44100, 402));
    auto buffer = device.CreateBuffer(2, 44100, 400);
    void* region = nullptr;
    // 200 + 201 passes the end of the 400 bytes by one.
    EXPECT_FALSE(buffer->Lock(200, 201, &region));
    // In 32 bits this offset plus 2 wraps round to 1, so a check that simply adds the two would
    // accept it.
    EXPECT_FALSE(buffer->Lock(0xFFFFFFFFu, 2, &region));
    // A region that ends exactly at the end of the buffer is allowed.
    EXPECT_TRUE(buffer->Lock(200, 200, &region));
}

TEST(TSoundMixer, ANewBufferStartsSilentAfterEarlierOnesOfItsSizeAreGone)
{
    TVirtualSoundDevice device;
    // More buffers than the mixer keeps rings of, each filled and let go, some in mid-play.
    for (int round = 0; round < 12; ++round) {
        auto buffer = device.CreateBuffer(2, 44100, 16);
        Fill(*buffer, {7, 7, 7, 7, 7, 7, 7, 7});
        buffer->Play(round % 2 == 0);
        device.Advance(1);
    }
    // Drops the sevens mixed so far, so that only the new buffers are checked below.
    device.TakeOutput();
    // 16 bytes match the size of the kept rings and can reuse one; 24 bytes match none and need
    // new memory.
    for (const std::uint32_t bytes : {16u, 24u}) {
        auto fresh = device.CreateBuffer(2, 44100, bytes);
        ASSERT_NE(nullptr, fresh);
        fresh->Play(true);
        // A stereo frame has 4 bytes, so this plays the whole ring once and would show a leftover
        // sample anywhere in it.
        device.Advance(bytes / 4);
        for (const std::int16_t sample : device.TakeOutput()) {
            EXPECT_EQ(0, sample) << bytes << " bytes";
        }
    }
}

TEST(TSoundMixer, AReusedRingIsSilentWhereverItsLastBufferWrote)
{
    struct TCase {
        const char* what;
        // Writes of the earlier buffer: byte offset and sample count, each of value 9.
        std::vector<std::pair<std::uint32_t, std::uint32_t>> writes;
    };
    const TCase cases[] = {
        {"the whole ring", {{0, 8}}},
        {"only the start", {{0, 2}}},
        {"only the end", {{12, 2}}},
        {"two regions, the later one written first", {{8, 3}, {0, 1}}},
    };
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.what);
        // A device for each case means that the only ring kept is the one this case wrote to.
        TVirtualSoundDevice device;
        {
            // The inner scope ends this buffer before the next one is made; its ring is not free
            // to reuse until then.
            auto earlier = device.CreateBuffer(2, 44100, 16);
            for (const auto& [offset, count] : row.writes) {
                void* region = nullptr;
                // In the last case the first write covers samples 4 to 6 and the second only
                // sample 0. The end of the writes must stay at 7: if it fell back to 1, the nines
                // at 4 to 6 would survive into the next buffer.
                ASSERT_TRUE(earlier->Lock(offset, count * 2, &region));
                const std::vector<std::int16_t> nines(count, 9);
                std::memcpy(region, nines.data(), count * 2);
                ASSERT_TRUE(earlier->Unlock(region, count * 2));
            }
        }
        auto fresh = device.CreateBuffer(2, 44100, 16);
        fresh->Play(true);
        device.Advance(4);
        for (const std::int16_t sample : device.TakeOutput()) {
            EXPECT_EQ(0, sample);
        }
    }
}

TEST(TSoundMixer, ABufferMayOutliveItsDevice)
{
    auto device = std::make_unique<TVirtualSoundDevice>();
    auto buffer = device->CreateBuffer(2, 44100, 400);
    // The buffer now holds the last reference to the mixer, so Play and Stop still have a live one
    // to work with.
    device.reset();
    EXPECT_TRUE(buffer->Play(true));
    EXPECT_TRUE(buffer->Stop());
}

} // namespace
