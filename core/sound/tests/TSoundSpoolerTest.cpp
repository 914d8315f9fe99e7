/*
 * Tests the spooler, which feeds a sound's data into an output buffer one half at a time, by
 * driving it by hand. The tests hand it a PatternSource, call Update to refill and SetVolume to
 * move fades forward, and advance either the virtual device, which consumes frames, or the engine
 * time, which fades follow. Three answers are kept apart throughout: whether Update wants to go
 * on, whether the source data has been read to its end, and whether the sound is done. Two further
 * fixtures use a device that refuses locks and no device at all.
 */
#include "SoundTestSupport.h"

#include "core/sound/TSoundOutputBuffer.h"
#include "core/sound/TSoundOutputDevice.h"
#include "core/sound/TSoundSpooler.h"

using namespace Velt;
using namespace SoundTest;

namespace {

// Frames in one half of the buffer, at 4 bytes for a 16-bit stereo frame.
constexpr std::uint32_t kHalfFrames = TSoundSpooler::kHalfSize / 4;

class TSoundSpoolerTest : public SoundFixture {
protected:
    // The voice exists from construction on, so Volume can be read before Play.
    std::unique_ptr<TSoundSpooler> MakeSpooler(std::shared_ptr<TSoundDataSource> source, bool loop)
    {
        return std::make_unique<TSoundSpooler>(clock, std::move(source), nullptr, loop);
    }

    // Demands exactly one voice, so it is also false while a voice of an earlier spooler is still
    // there.
    bool IsPlaying() const
    {
        const auto voices = device->GetVoiceStates();
        return voices.size() == 1 && voices[0].playing;
    }

    long Volume() const { return device->GetVoiceStates().at(0).volume; }

    // The left channel of the output mixed since the last call.
    std::vector<std::int16_t> TakeLeft()
    {
        const std::vector<std::int16_t> output = device->TakeOutput();
        std::vector<std::int16_t> left;
        // The output is interleaved stereo, so the left samples sit at the even indices.
        for (std::size_t i = 0; i < output.size(); i += 2) {
            left.push_back(output[i]);
        }
        return left;
    }

    std::shared_ptr<TClock> clock = TClock::Create();
};

TEST_F(TSoundSpoolerTest, AOneShotShorterThanAHalfEndsOnceTheSilentHalfIsReached)
{
    // 1000 bytes are 250 stereo frames, far less than a half; the rest of the half must be
    // silence.
    auto spooler = MakeSpooler(std::make_shared<PatternSource>(1000), false);
    // Play alone leaves the voice at rest. Playback waits for the first update, so it begins on a
    // filled buffer.
    spooler->Play(true, 0.0f);
    EXPECT_FALSE(IsPlaying());

    // The first update writes the data and silence into half 1 and starts playback.
    EXPECT_TRUE(spooler->Update(false));
    EXPECT_TRUE(IsPlaying());
    // The source has been read to its end, which is not yet the end of the sound: IsDone turns
    // true once the data has also been played.
    EXPECT_TRUE(spooler->IsEndReached());
    device->Advance(300);
    const std::vector<std::int16_t> left = TakeLeft();
    for (std::uint32_t frame = 0; frame < 250; ++frame) {
        ASSERT_EQ(PatternSource::SampleAt(frame * 2), left[frame]) << frame;
    }
    for (std::uint32_t frame = 250; frame < 300; ++frame) {
        ASSERT_EQ(0, left[frame]) << frame;
    }

    // Half 2 is filled with silence; the sound plays on until half 1 comes up again.
    EXPECT_TRUE(spooler->Update(false));
    // Repeating the update at the same play position must change nothing.
    EXPECT_TRUE(spooler->Update(false));
    EXPECT_FALSE(spooler->IsDone());
    // 300 + (kHalfFrames - 300) frames bring the play position exactly to the end of half 1, which
    // still counts as playing. One frame more ends the sound.
    device->Advance(kHalfFrames - 300, false);
    EXPECT_TRUE(spooler->Update(false));
    EXPECT_FALSE(spooler->IsDone());
    device->Advance(1, false);
    EXPECT_FALSE(spooler->Update(false));
    EXPECT_TRUE(spooler->IsDone());
    EXPECT_FALSE(IsPlaying());
}

TEST_F(TSoundSpoolerTest, ALoopingSoundWrapsInsideOneFillWithoutAGap)
{
    // 300000 bytes are 75000 frames or 150000 samples. The pattern repeats every 20000 samples, so
    // the wrap falls in the middle of it: the left channel jumps from 9999 back to 1, and a
    // missing or doubled frame there shows.
    constexpr std::uint32_t kSourceBytes = 300000;
    auto spooler = MakeSpooler(std::make_shared<PatternSource>(kSourceBytes), true);
    spooler->Play(true, 0.0f);
    std::vector<std::int16_t> left;
    for (int step = 0; step < 12; ++step) {
        spooler->Update(false);
        // 12 steps of 40000 frames give 480000, which is 6.4 passes over the source, with one
        // refill before each step.
        device->Advance(40000);
        const std::vector<std::int16_t> more = TakeLeft();
        left.insert(left.end(), more.begin(), more.end());
    }
    EXPECT_FALSE(spooler->IsDone());
    EXPECT_FALSE(spooler->IsEndReached());
    ASSERT_EQ(480000u, left.size());
    for (std::uint32_t frame = 0; frame < left.size(); ++frame) {
        const std::uint32_t sourceFrame = frame % (kSourceBytes / 4);
        ASSERT_EQ(PatternSource::SampleAt(sourceFrame * 2), left[frame]) << frame;
    }
}

TEST_F(TSoundSpoolerTest, SourcesWithoutDataStartOnSilenceAndEndAtTheNextUpdate)
{
    struct Case {
        const char* what;
        std::uint32_t size;
        std::uint32_t deliverable;
        bool loop;
    };
    // In the last case the source announces 1000 bytes and delivers none, so a looping fill has to
    // give up when a pass brings no data instead of wrapping forever.
    const Case cases[] = {
        {"empty one-shot", 0, 0, false},
        {"empty looping", 0, 0, true},
        {"looping source that delivers nothing", 1000, 0, true},
    };
    for (const Case& c : cases) {
        // Destroyed at the end of each round together with its voice, which IsPlaying depends on
        // in the next round.
        auto spooler = MakeSpooler(std::make_shared<PatternSource>(c.size, c.deliverable), c.loop);
        spooler->Play(true, 0.0f);
        // The first update still starts playback, on silence. The second one ends the sound
        // although the device has not moved.
        EXPECT_TRUE(spooler->Update(false)) << c.what;
        EXPECT_TRUE(IsPlaying()) << c.what;
        EXPECT_FALSE(spooler->IsDone()) << c.what;
        EXPECT_FALSE(spooler->Update(false)) << c.what;
        EXPECT_TRUE(spooler->IsDone()) << c.what;
    }
}

TEST_F(TSoundSpoolerTest, GainBecomesAttenuationInHundredthsOfADecibel)
{
    // Between 0 and 1 the values follow (gain - 1) * 5000 with the fraction dropped: 0.75 gives
    // -1250, and 0.000001 gives -4999.995, cut to -4999. A gain of 0 leaves that line and drops to
    // -10000, and gains outside the range are treated as 0 or 1.
    const std::pair<float, long> cases[] = {
        {0.0f, -10000},
        {1.0f, 0},
        {0.75f, -1250},
        {0.5f, -2500},
        {0.25f, -3750},
        {0.4f, -3000},
        {0.000001f, -4999},
        {1.5f, 0},
        {-1.5f, -10000},
    };
    for (const auto& [gain, attenuation] : cases) {
        EXPECT_EQ(attenuation, TSoundSpooler::GainToAttenuation(gain)) << gain;
    }
    auto spooler = MakeSpooler(std::make_shared<PatternSource>(1000), false);
    spooler->SetVolume(0.75f);
    EXPECT_EQ(-1250, Volume());
    spooler->SetVolume(0.0f);
    EXPECT_EQ(-10000, Volume());
}

TEST_F(TSoundSpoolerTest, AFadeOutToStopEndsInAStopAtTheFirstVolumeUpdateAfterIt)
{
    auto spooler = MakeSpooler(std::make_shared<PatternSource>(1000000), false);
    spooler->Play(true, 0.0f);
    spooler->Update(false);
    spooler->Stop(2.0f);
    AdvanceTime(1000);
    // Halfway through the 2 s fade the requested volume of 1.0 is scaled by 0.5, which gives
    // -2500.
    spooler->SetVolume(1.0f);
    EXPECT_EQ(-2500, Volume());
    EXPECT_TRUE(IsPlaying());
    EXPECT_FALSE(spooler->IsDone());
    // 2001 ms in total, just past the fade. The stop is carried out by the next SetVolume call, so
    // without further volume updates the voice would not be stopped by the fade.
    AdvanceTime(1001);
    spooler->SetVolume(1.0f);
    EXPECT_FALSE(IsPlaying());
    EXPECT_TRUE(spooler->IsDone());
}

TEST_F(TSoundSpoolerTest, AFadeOutToPauseEndsInAPauseAndAResumeDiscardsARunningFade)
{
    auto spooler = MakeSpooler(std::make_shared<PatternSource>(1000000), false);
    spooler->Play(true, 0.0f);
    spooler->Update(false);

    spooler->SetPaused(true, 1.0f);
    AdvanceTime(1001);
    spooler->SetVolume(1.0f);
    EXPECT_FALSE(IsPlaying());
    EXPECT_FALSE(spooler->IsDone());
    // False does not mean the end here: the spooler is paused and IsDone stays false, so a caller
    // has to look at both.
    EXPECT_FALSE(spooler->Update(false)) << "no refills while paused";

    spooler->SetPaused(false, 0.0f);
    EXPECT_TRUE(IsPlaying());
    // Resumed halfway through a second fade. Had that fade survived, the next SetVolume would give
    // -2500; 0 shows that it was dropped.
    spooler->SetPaused(true, 1.0f);
    AdvanceTime(500);
    spooler->SetPaused(false, 0.0f);
    spooler->SetVolume(1.0f);
    EXPECT_EQ(0, Volume());
    EXPECT_TRUE(IsPlaying());

    // Paused without a fade, a fading stop is immediate.
    spooler->SetPaused(true, 0.0f);
    spooler->Stop(2.0f);
    EXPECT_TRUE(spooler->IsDone());
}

TEST_F(TSoundSpoolerTest, AFadeInRisesFromSilence)
{
    auto spooler = MakeSpooler(std::make_shared<PatternSource>(1000000), false);
    // The volume goes down to silence inside Play, before an update can start the voice, so no
    // loud beginning is heard.
    spooler->Play(true, 2.0f);
    EXPECT_EQ(-10000, Volume());
    // 1500 of 2000 ms give a gain of 0.75, hence -1250. The 600 ms after that go past the end of
    // the fade, and the gain is held at 1.
    AdvanceTime(1500);
    spooler->SetVolume(1.0f);
    EXPECT_EQ(-1250, Volume());
    AdvanceTime(600);
    spooler->SetVolume(1.0f);
    EXPECT_EQ(0, Volume());
}

// A virtual output whose buffers refuse every Lock while refuseLocks is set.
class TLockRefusingDevice : public TSoundOutputDevice {
public:
    bool SetPrimaryFormat(int channels, int samplesPerSecond, int bitsPerSample) override
    {
        return m_output.SetPrimaryFormat(channels, samplesPerSecond, bitsPerSample);
    }
    // Wraps the real buffer and passes the device's flag by reference, so setting refuseLocks also
    // affects buffers made earlier.
    std::unique_ptr<TSoundOutputBuffer> CreateBuffer(
        int channels, int samplesPerSecond, std::uint32_t bytes) override
    {
        return std::make_unique<TRefusingBuffer>(
            m_output.CreateBuffer(channels, samplesPerSecond, bytes), refuseLocks);
    }

    bool refuseLocks = false;

private:
    class TRefusingBuffer : public TSoundOutputBuffer {
    public:
        // Takes over the buffer but refers to the flag inside the device, so the device has to
        // outlive its buffers.
        TRefusingBuffer(std::unique_ptr<TSoundOutputBuffer> buffer, const bool& refuse)
            : m_buffer(std::move(buffer)), m_refuse(refuse)
        {}
        bool Lock(std::uint32_t offset, std::uint32_t bytes, void** region) override
        {
            // A refused lock does not reach the real buffer and leaves region untouched.
            return !m_refuse && m_buffer->Lock(offset, bytes, region);
        }
        bool Unlock(void* region, std::uint32_t bytes) override { return m_buffer->Unlock(region, bytes); }
        bool Play(bool looping) override { return m_buffer->Play(looping); }
        bool Stop() override { return m_buffer->Stop(); }
        bool GetCurrentPosition(std::uint32_t& play, std::uint32_t& write) override
        {
            return m_buffer->GetCurrentPosition(play, write);
        }
        std::uint32_t GetStatus() override { return m_buffer->GetStatus(); }
        bool Restore() override { return m_buffer->Restore(); }
        bool SetVolume(long hundredthsOfDecibel) override { return m_buffer->SetVolume(hundredthsOfDecibel); }

    private:
        std::unique_ptr<TSoundOutputBuffer> m_buffer;
        const bool& m_refuse;
    };

    TVirtualSoundDevice m_output;
};

class TSoundSpoolerLockTest : public SoundFixture {
protected:
    // The base constructor has already made a manager with no output factory set. That one is
    // dropped, the factory installed and a new manager made, in this order, so that the new one
    // gets the refusing device.
    TSoundSpoolerLockTest() : SoundFixture(false)
    {
        manager.reset();
        TSoundManagerData::SetOutputFactory([this] {
            auto made = std::make_unique<TLockRefusingDevice>();
            // A plain pointer for the test to reach the flag; ownership leaves with the returned
            // unique_ptr.
            output = made.get();
            return std::unique_ptr<TSoundOutputDevice>(std::move(made));
        });
        manager = std::make_unique<TSoundManager>(false);
    }

    TLockRefusingDevice* output = nullptr;
};

TEST_F(TSoundSpoolerLockTest, AFillWhoseHalfCannotBeLockedStillReadsItsDataAndStops)
{
    auto source = std::make_shared<PatternSource>(1000);
    TSoundSpooler spooler(TClock::Create(), source, nullptr, false);
    spooler.Play(true, 0.0f);
    // Set after the spooler has been built, so the failure hits the lock in the first update and
    // nothing before it.
    output->refuseLocks = true;
    log.Take();
    EXPECT_FALSE(spooler.Update(false));
    // The data is read although it cannot be written, so the source still moves on to its end.
    EXPECT_EQ(1, source->reads);
    EXPECT_TRUE(spooler.IsEndReached());
    const std::vector<std::string> lines = log.Take();
    ASSERT_EQ(1u, lines.size());
    // Compares the start of the message and leaves what follows it open.
    EXPECT_EQ(0u, lines[0].rfind("Sound output error: Lock failed, File TSoundSpooler.cpp, Line ", 0))
        << lines[0];
}

class TSoundSpoolerWithoutDeviceTest : public SoundFixture {
protected:
    TSoundSpoolerWithoutDeviceTest() : SoundFixture(false) {}
};

TEST_F(TSoundSpoolerWithoutDeviceTest, ASoundWithoutOutputFinishesAfterItsLength)
{
    log.Take();
    auto clock = TClock::Create();
    // 44,100 bytes of stereo: 250 ms.
    TSoundSpooler oneShot(clock, std::make_shared<PatternSource>(44100), nullptr, false);
    TSoundSpooler looping(clock, std::make_shared<PatternSource>(44100), nullptr, true);
    const std::vector<std::string> lines = log.Take();
    // Each of the two spoolers gives the warning as it is built.
    EXPECT_EQ(2,
        std::count(
            lines.begin(), lines.end(), "Warning: No DirectSound handle found. No sound device on system?"));
    EXPECT_FALSE(oneShot.HasBuffer());

    oneShot.Play(true, 0.0f);
    oneShot.SetVolume(0.5f);
    clock->Start();
    // The sound still counts as running at exactly its length of 250 ms and ends at 251.
    AdvanceTime(250);
    EXPECT_TRUE(oneShot.Update(false));
    EXPECT_FALSE(oneShot.IsDone());
    AdvanceTime(1);
    EXPECT_FALSE(oneShot.Update(false));
    EXPECT_TRUE(oneShot.IsDone());
    // A looping sound has no length to run out: with no buffer to refill Update reports false, yet
    // the sound is not done.
    EXPECT_FALSE(looping.Update(false));
    EXPECT_FALSE(looping.IsDone());
}

} // namespace
