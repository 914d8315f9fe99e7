#pragma once

#include "core/foundation/TClock.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TRendererImpl.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/sound/SoundDataSources.h"
#include "core/sound/TSoundDataSource.h"
#include "core/sound/TSoundManager.h"
#include "core/sound/TSoundManagerData.h"
#include "platform/audio/OggVorbisEncoding.h"
#include "platform/audio/TVirtualSoundDevice.h"
#include "platform/recording/TRecordingDevice.h"
#include "testing/LogCapture.h"
#include "testing/ScopedMemoryFile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace SoundTest {

// Interleaved 16-bit samples of a sine tone.
inline std::vector<std::int16_t> Sine(
    std::size_t frames, int rate, int channels, double frequency, double amplitude)
{
    std::vector<std::int16_t> samples(frames * std::size_t(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        const double value
            = amplitude * 32767.0 * std::sin(2.0 * 3.14159265358979 * frequency * double(i) / rate);
        for (int c = 0; c < channels; ++c) {
            samples[i * std::size_t(channels) + std::size_t(c)] = std::int16_t(std::lrint(value));
        }
    }
    return samples;
}

inline std::vector<std::uint8_t> SineOgg(std::size_t frames, int rate = 44100, int channels = 2)
{
    return Velt::EncodeOggVorbis(Sine(frames, rate, channels, 440.0, 0.5), channels, rate, 0.4f);
}

// A stereo 44,100 Hz source of exactly the given size whose every 16-bit sample tells its
// own index, so that mixed output shows which bytes were played.
class PatternSource : public Velt::TSoundDataSource {
public:
    explicit PatternSource(std::uint32_t bytes, std::uint32_t deliverable = ~0u)
        : m_size(bytes), m_deliverable(deliverable)
    {}

    static std::int16_t SampleAt(std::uint32_t sampleIndex) { return std::int16_t(1 + sampleIndex % 20000); }

    std::uint32_t Read(void* destination, std::uint32_t offset, std::uint32_t count) override
    {
        const std::uint32_t end
            = std::min<std::uint64_t>(std::uint64_t(offset) + count, std::min(m_size, m_deliverable));
        if (offset >= end) {
            return 0;
        }
        auto* out = static_cast<std::uint8_t*>(destination);
        for (std::uint32_t byte = offset; byte < end; ++byte) {
            const std::uint16_t sample = std::uint16_t(SampleAt(byte / 2));
            out[byte - offset] = std::uint8_t(byte % 2 == 0 ? sample & 0xFF : sample >> 8);
        }
        ++reads;
        return end - offset;
    }
    std::uint64_t GetSize() const override { return m_size; }
    int GetSampleRate() const override { return 44100; }
    int GetChannels() const override { return 2; }
    double GetLength() const override { return double(m_size) / (44100.0 * 4.0); }

    int reads = 0;

private:
    std::uint32_t m_size;
    std::uint32_t m_deliverable;
};

// The engine time, moved by the test.
inline std::atomic<std::uint32_t> g_now{0};
inline std::uint32_t Now()
{
    return g_now.load();
}

// A sound manager without its thread (the test runs the service passes) over a virtual
// output device, the Ogg data source registered, the engine time in the test's hand and
// the log captured.
class SoundFixture : public ::testing::Test {
protected:
    explicit SoundFixture(bool withDevice = true, bool withThread = false)
    {
        g_now = 1000;
        Velt::TClock::SetTimeSource(&Now);
        Velt::RegisterOggDataSource();
        if (withDevice) {
            Velt::TSoundManagerData::SetOutputFactory([this] {
                auto device = std::make_unique<Velt::TVirtualSoundDevice>();
                this->device = device.get();
                return std::unique_ptr<Velt::TSoundOutputDevice>(std::move(device));
            });
        }
        manager = std::make_unique<Velt::TSoundManager>(withThread);
    }
    ~SoundFixture() override
    {
        manager.reset();
        Velt::TSoundManagerData::SetOutputFactory(nullptr);
        Velt::TClock::SetTimeSource(nullptr);
    }

    void AdvanceTime(std::uint32_t ms) { g_now += ms; }

    VeltTest::LogCapture log;
    Velt::TVirtualSoundDevice* device = nullptr;
    std::unique_ptr<Velt::TSoundManager> manager;
};

// A sound fixture with an asset manager whose loader runs, on a renderer with a recording
// device (loads wait for a usable device), and memory files that live as long as the test.
class SoundAssetFixture : public SoundFixture {
protected:
    SoundAssetFixture() : renderer(*Velt::TRenderer::GetInstance())
    {
        renderer.GetBackEnd().SetDevice(&recordingDevice);
        assets = std::make_unique<Velt::TAssetManager>();
        assets->ReleaseFinishedLoads();
    }
    ~SoundAssetFixture() override
    {
        manager.reset();
        assets.reset();
        Velt::TRenderer::DestroyInstance();
    }

    void AddFile(const std::string& name, std::vector<std::uint8_t> bytes)
    {
        m_contents.push_back(std::make_unique<std::vector<std::uint8_t>>(std::move(bytes)));
        m_files.push_back(std::make_unique<VeltTest::ScopedMemoryFile>(
            name.c_str(), m_contents.back()->data(), m_contents.back()->size()));
    }

    Velt::TRecordingDevice recordingDevice;
    Velt::TRenderer& renderer;
    std::unique_ptr<Velt::TAssetManager> assets;

private:
    std::vector<std::unique_ptr<std::vector<std::uint8_t>>> m_contents;
    std::vector<std::unique_ptr<VeltTest::ScopedMemoryFile>> m_files;
};

} // namespace SoundTest
