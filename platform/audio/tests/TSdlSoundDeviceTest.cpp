#include "platform/audio/TSdlSoundDevice.h"
#include "core/sound/TSoundOutputBuffer.h"
#include "testing/ScopedEnvironment.h"
#include "testing/TempFolder.h"
#include "testing/TestDeadline.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using namespace Velt;

namespace {

constexpr int kRate = 44100;

// Follows the file that the disk driver appends to: each Poll adds the whole samples written
// since the last one.
class AppendedSamples {
public:
    explicit AppendedSamples(const std::string& path) : m_file(path, std::ios::binary) {}

    void Poll()
    {
        m_file.clear();
        char chunk[4096];
        for (;;) {
            m_file.read(chunk, sizeof chunk);
            const std::streamsize count = m_file.gcount();
            if (count <= 0) {
                break;
            }
            m_pending.append(chunk, std::size_t(count));
        }
        const std::size_t whole = m_pending.size() / 2;
        if (whole == 0) {
            return; // an empty vector's data may be null, which memcpy never takes
        }
        const std::size_t first = m_samples.size();
        m_samples.resize(first + whole);
        std::memcpy(m_samples.data() + first, m_pending.data(), whole * 2);
        m_pending.erase(0, whole * 2);
    }

    const std::vector<std::int16_t>& Samples() const { return m_samples; }

private:
    std::ifstream m_file;
    std::string m_pending;
    std::vector<std::int16_t> m_samples;
};

TEST(TSdlSoundDevice, TheDummyDriverCountsAsNoDevice)
{
    VeltTest::ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
    EXPECT_EQ(nullptr, TSdlSoundDevice::Open());
}

// SDL's disk driver writes what the callback mixed into a file, in real time.
TEST(TSdlSoundDevice, ASineSoundIsMixedIntoTheOutputAtItsLevel)
{
    VeltTest::TempFolder folder;
    const std::string path = folder.Path() + "/output.raw";
    VeltTest::ScopedEnvironment driver("SDL_AUDIODRIVER", "disk");
    VeltTest::ScopedEnvironment file("SDL_DISKAUDIOFILE", path.c_str());

    std::unique_ptr<TSoundOutputDevice> device = TSdlSoundDevice::Open();
    ASSERT_NE(nullptr, device);
    EXPECT_TRUE(device->SetPrimaryFormat(2, kRate, 16));
    // A mono 441 Hz sine at half scale, exactly 100 periods, played 6 dB down.
    constexpr std::uint32_t kFrames = 10000;
    auto buffer = device->CreateBuffer(1, kRate, kFrames * 2);
    ASSERT_NE(nullptr, buffer);
    void* region = nullptr;
    ASSERT_TRUE(buffer->Lock(0, kFrames * 2, &region));
    auto* samples = static_cast<std::int16_t*>(region);
    for (std::uint32_t i = 0; i < kFrames; ++i) {
        samples[i] = std::int16_t(std::lrint(16384.0 * std::sin(2.0 * 3.14159265358979 * 441.0 * i / kRate)));
    }
    ASSERT_TRUE(buffer->Unlock(region, kFrames * 2));
    ASSERT_TRUE(buffer->SetVolume(-600));
    ASSERT_TRUE(buffer->Play(true));

    // The driver writes silence from the moment the device opens, and a loaded machine may
    // write a lot of it before Play: the measure starts a period after the first sound and
    // spans 200 whole periods. The driver keeps real time, so the file stays small.
    constexpr std::size_t kMeasuredFrames = 2 * kFrames;
    AppendedSamples appended(path);
    std::size_t onset = 0;
    const auto deadline = std::chrono::steady_clock::now() + VeltTest::kHangDeadline;
    for (;;) {
        appended.Poll();
        const std::vector<std::int16_t>& output = appended.Samples();
        while (2 * onset < output.size() && output[2 * onset] == 0) {
            ++onset;
        }
        const bool enough = 2 * (onset + 100 + kMeasuredFrames) <= output.size();
        if (enough || std::chrono::steady_clock::now() >= deadline) {
            break;
        }
        std::this_thread::yield();
    }
    const std::vector<std::int16_t> output = appended.Samples();
    buffer.reset();
    device.reset();

    const std::size_t first = onset + 100;
    ASSERT_LE(2 * (first + kMeasuredFrames), output.size());
    double sum = 0.0;
    std::int16_t peak = 0;
    for (std::size_t frame = first; frame < first + kMeasuredFrames; ++frame) {
        ASSERT_EQ(output[2 * frame], output[2 * frame + 1]) << "mono reaches both channels";
        sum += double(output[2 * frame]) * output[2 * frame];
        peak = std::max<std::int16_t>(peak, std::int16_t(std::abs(output[2 * frame])));
    }
    const double rms = std::sqrt(sum / kMeasuredFrames);
    const double gain = std::pow(10.0, -600.0 / 2000.0);
    EXPECT_NEAR(16384.0 * gain / std::sqrt(2.0), rms, 40.0);
    EXPECT_NEAR(16384.0 * gain, peak, 10.0);
}

} // namespace
