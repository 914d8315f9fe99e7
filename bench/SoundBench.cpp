// The sound system's costs against bare baselines in the same run.
//
// BM_MixThirtyTwoSounds: 32 looping sounds (16 streamed from an Ogg file, 16 decoded into
// memory) serviced every 30 ms by the sound manager and mixed by the software mixer, for
// 10 s of output. Counters, of the best iteration of each side: "cpu_percent" (CPU time of
// the run per second of audio, in percent of one core), "baseline_percent" (the same decodes
// through bare vorbisfile, each streamed sound's bytes as one stream, plus a plain loop that
// sums 32 ready 16-bit streams with a gain and clips, for the same output),
// "decode_percent" (the decoding part of the baseline) and "ratio" (the engine over the
// baseline).
//
// BM_OggDecode: decoding the same 10 s Ogg file in memory through the engine's Ogg source
// and through bare vorbisfile. Counter "ratio": engine time over bare time; the best of
// alternating rounds of each counts, so that a busy machine slows both alike.
//
// BM_PlaySoundEffect: a short effect held in memory started as the game starts its sound
// effects, stopped, and retired by the sound manager, one after another, through the software
// mixer's output. Counters: "us_per_effect" and "ratio", over the same without an output
// device (no buffer, the flags only): what the effect's output buffer costs.
//
// All run on the benchmark's thread (the sound manager without its service thread) and are
// timed by that thread's CPU clock.
#include "BenchCommon.h"

#include "core/foundation/TClock.h"
#include "core/sound/SoundDataSources.h"
#include "core/sound/TOggDataSource.h"
#include "core/sound/TOggDataSourceBuilder.h"
#include "core/sound/TSound.h"
#include "core/sound/TSoundDataSource.h"
#include "core/sound/TSoundInstance.h"
#include "core/sound/TSoundManager.h"
#include "core/sound/TSoundManagerData.h"
#include "core/sound/TSoundSpooler.h"
#include "platform/audio/OggVorbisEncoding.h"
#include "platform/audio/TVirtualSoundDevice.h"
#include "testing/ScopedMemoryFile.h"

#include <benchmark/benchmark.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

using namespace Velt;

namespace {

constexpr int kRate = 44100;
constexpr int kSounds = 32;
constexpr double kOutputSeconds = 10.0;
constexpr std::uint32_t kPassFrames = kRate * 30 / 1000;

std::vector<std::int16_t> Tune(double seconds)
{
    std::vector<std::int16_t> samples(std::size_t(seconds * kRate) * 2);
    for (std::size_t i = 0; i < samples.size() / 2; ++i) {
        const double t = double(i) / kRate;
        const double value = 0.3 * std::sin(2 * 3.14159265 * 220.0 * t)
            + 0.2 * std::sin(2 * 3.14159265 * 331.0 * t)
            + 0.1 * std::sin(2 * 3.14159265 * 587.0 * t * (1.0 + 0.01 * std::sin(t)));
        samples[2 * i] = std::int16_t(value * 30000);
        samples[2 * i + 1] = std::int16_t(value * 28000);
    }
    return samples;
}

const std::vector<std::uint8_t>& MusicFile()
{
    static const std::vector<std::uint8_t> file = EncodeOggVorbis(Tune(kOutputSeconds), 2, kRate, 0.4f);
    return file;
}

const std::vector<std::uint8_t>& EffectFile()
{
    static const std::vector<std::uint8_t> file = EncodeOggVorbis(Tune(1.5), 2, kRate, 0.4f);
    return file;
}

std::shared_ptr<TSound> LoadedSound(const char* path, bool inMemory)
{
    auto sound = std::make_shared<TSound>(path, 0, inMemory);
    sound->SetLoadState(sound->Process() ? TAsset::kLoaded : TAsset::kLoadFailed);
    return sound;
}

// Bytes that the engine reads from the Ogg sources it streams, for the baseline to decode
// the same.
class TCountedSource : public TSoundDataSource {
public:
    TCountedSource(std::shared_ptr<TSoundDataSource> source, std::uint64_t& count)
        : m_source(std::move(source)), m_count(count)
    {}

    std::uint32_t Read(void* destination, std::uint32_t offset, std::uint32_t count) override
    {
        const std::uint32_t got = m_source->Read(destination, offset, count);
        m_count += got;
        return got;
    }
    std::uint64_t GetSize() const override { return m_source->GetSize(); }
    int GetSampleRate() const override { return m_source->GetSampleRate(); }
    int GetChannels() const override { return m_source->GetChannels(); }
    double GetLength() const override { return m_source->GetLength(); }

private:
    std::shared_ptr<TSoundDataSource> m_source;
    std::uint64_t& m_count;
};

// The Ogg builder whose streamed sources count what is read from them, one count per source.
class TCountingOggBuilder : public TSoundDataSourceBuilder {
public:
    void Create(std::shared_ptr<TSoundDataSource>& result, const TString& path, bool streaming) override
    {
        m_builder.Create(result, path, streaming);
        if (result != nullptr && streaming) {
            counts.push_back(0);
            result = std::make_shared<TCountedSource>(result, counts.back());
        }
    }

    std::deque<std::uint64_t> counts; // a deque keeps the counted places where they are

private:
    TOggDataSourceBuilder m_builder;
};

struct TBareInput {
    const std::vector<std::uint8_t>* bytes;
    long position;
};

std::size_t BareRead(void* destination, std::size_t size, std::size_t count, void* input)
{
    auto* self = static_cast<TBareInput*>(input);
    const std::size_t n = std::min(size * count, self->bytes->size() - std::size_t(self->position));
    std::memcpy(destination, self->bytes->data() + self->position, n);
    self->position += long(n);
    return n;
}

int BareSeek(void* input, ogg_int64_t offset, int origin)
{
    auto* self = static_cast<TBareInput*>(input);
    const long size = long(self->bytes->size());
    const ogg_int64_t base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? self->position : size;
    self->position = long(std::clamp<ogg_int64_t>(base + offset, 0, size));
    return 0;
}

long BareTell(void* input)
{
    return static_cast<TBareInput*>(input)->position;
}

std::uint64_t DecodeBare(std::vector<char>& buffer)
{
    TBareInput input{&MusicFile(), 0};
    OggVorbis_File decoder;
    if (ov_open_callbacks(&input, &decoder, nullptr, 0, {&BareRead, &BareSeek, nullptr, &BareTell}) != 0) {
        return 0;
    }
    std::uint64_t total = 0;
    int bitstream = 0;
    long got = 0;
    while ((got = ov_read(&decoder, buffer.data(), int(buffer.size()), 0, 2, 1, &bitstream)) > 0) {
        total += std::uint64_t(got);
    }
    ov_clear(&decoder);
    return total;
}

// A bare vorbisfile decoder of the music file, opened (outside the timing, as the engine's
// sources are) and closed by its owner.
struct TBareDecoder {
    TBareInput input{&MusicFile(), 0};
    OggVorbis_File file{};
    bool open = false;

    TBareDecoder()
    {
        open = ov_open_callbacks(&input, &file, nullptr, 0, {&BareRead, &BareSeek, nullptr, &BareTell}) == 0;
    }
    ~TBareDecoder()
    {
        if (open) {
            ov_clear(&file);
        }
    }
    TBareDecoder(const TBareDecoder&) = delete;
    TBareDecoder& operator=(const TBareDecoder&) = delete;
};

// Decodes bytes of the music file as one stream, starting again at the beginning where the
// file ends as a looping sound does. The samples go one after another into a block of the
// engine's half-buffer size, from its start again when it is full.
void DecodeMusic(TBareDecoder& decoder, std::uint64_t bytes, std::vector<char>& block)
{
    if (!decoder.open) {
        return;
    }
    std::size_t used = 0;
    int bitstream = 0;
    for (std::uint64_t total = 0; total < bytes;) {
        if (used == block.size()) {
            used = 0;
        }
        const std::size_t room = std::min<std::uint64_t>(block.size() - used, bytes - total);
        const long got = ov_read(&decoder.file, block.data() + used, int(room), 0, 2, 1, &bitstream);
        if (got < 0 || (got == 0 && ov_pcm_seek(&decoder.file, 0) != 0)) {
            break;
        }
        used += std::size_t(got);
        total += std::uint64_t(got);
    }
    benchmark::DoNotOptimize(block.data());
}

// A decoded sound that the plain mixing loop plays, looping.
struct TReadyStream {
    std::vector<std::int16_t> samples;
    std::size_t position = 0;
};

// The plain loop: 32 ready streams summed with a gain, each from where the last pass ended,
// and clipped.
void MixBaseline(
    std::vector<TReadyStream>& streams, std::vector<float>& accumulator, std::vector<std::int16_t>& output)
{
    std::fill(accumulator.begin(), accumulator.end(), 0.0f);
    for (TReadyStream& stream : streams) {
        for (std::size_t done = 0; done < accumulator.size();) {
            const std::size_t run
                = std::min(accumulator.size() - done, stream.samples.size() - stream.position);
            const std::int16_t* in = stream.samples.data() + stream.position;
            float* out = accumulator.data() + done;
            for (std::size_t k = 0; k < run; ++k) {
                out[k] += float(in[k]) * 0.5f;
            }
            done += run;
            stream.position = (stream.position + run) % stream.samples.size();
        }
    }
    for (std::size_t i = 0; i < output.size(); ++i) {
        output[i] = std::int16_t(std::lrint(std::clamp(accumulator[i], -32768.0f, 32767.0f)));
    }
    benchmark::DoNotOptimize(output.data());
}

void BM_MixThirtyTwoSounds(benchmark::State& state)
{
    const VeltTest::ScopedMemoryFile music("bench/music.ogg", MusicFile().data(), MusicFile().size());
    const VeltTest::ScopedMemoryFile effect("bench/effect.ogg", EffectFile().data(), EffectFile().size());
    TCountingOggBuilder countingBuilder;
    RegisterDataSourceBuilder("ogg", &countingBuilder);
    TVirtualSoundDevice* device = nullptr;
    TSoundManagerData::SetOutputFactory([&device] {
        auto made = std::make_unique<TVirtualSoundDevice>(kPassFrames);
        device = made.get();
        return std::unique_ptr<TSoundOutputDevice>(std::move(made));
    });
    const std::uint32_t passes = std::uint32_t(kOutputSeconds * 1000 / 30);
    // The best iteration of each side counts, so that a busy machine slows both alike.
    double engineSeconds = 1e9;
    double baselineSeconds = 1e9;
    double decodeSeconds = 1e9;
    for (auto _ : state) {
        countingBuilder.counts.clear();
        TSoundManager manager(false);
        // Every streamed instance has a sound of its own, as distinct music tracks would:
        // instances of one sound share its source and would seek at every fill.
        std::vector<std::shared_ptr<TSound>> sounds;
        std::vector<std::shared_ptr<TSoundInstance>> playing;
        for (int i = 0; i < kSounds; ++i) {
            sounds.push_back(
                i % 2 == 0 ? LoadedSound("bench/music.ogg", false) : LoadedSound("bench/effect.ogg", true));
            playing.push_back(sounds.back()->Play(true, 0.0f));
        }
        const double begin = ThreadCpuSeconds();
        for (std::uint32_t pass = 0; pass < passes; ++pass) {
            manager.ServiceSounds();
            device->Advance(kPassFrames, false);
        }
        engineSeconds = std::min(engineSeconds, ThreadCpuSeconds() - begin);
        manager.StopGroup(-1);

        std::vector<TReadyStream> streams(kSounds, TReadyStream{Tune(1.5)});
        std::vector<float> accumulator(std::size_t(kPassFrames) * 2);
        std::vector<std::int16_t> output(accumulator.size());
        std::vector<char> block(TSoundSpooler::kHalfSize);
        std::vector<std::unique_ptr<TBareDecoder>> decoders;
        for (std::size_t i = 0; i < countingBuilder.counts.size(); ++i) {
            decoders.push_back(std::make_unique<TBareDecoder>());
        }
        const double decodeBegin = ThreadCpuSeconds();
        for (std::size_t i = 0; i < decoders.size(); ++i) {
            DecodeMusic(*decoders[i], countingBuilder.counts[i], block);
        }
        const double mixBegin = ThreadCpuSeconds();
        for (std::uint32_t pass = 0; pass < passes; ++pass) {
            MixBaseline(streams, accumulator, output);
        }
        baselineSeconds = std::min(baselineSeconds, ThreadCpuSeconds() - decodeBegin);
        decodeSeconds = std::min(decodeSeconds, mixBegin - decodeBegin);
    }
    TSoundManagerData::SetOutputFactory(nullptr);
    RegisterOggDataSource();
    state.counters["cpu_percent"] = 100.0 * engineSeconds / kOutputSeconds;
    state.counters["baseline_percent"] = 100.0 * baselineSeconds / kOutputSeconds;
    state.counters["decode_percent"] = 100.0 * decodeSeconds / kOutputSeconds;
    state.counters["ratio"] = engineSeconds / baselineSeconds;
}
BENCHMARK(BM_MixThirtyTwoSounds)->Unit(benchmark::kMillisecond)->Iterations(6);

// Effects played, stopped and retired one after another, on the output that the factory makes
// (none when it gives null).
class EffectPlayer {
public:
    explicit EffectPlayer(bool withOutput)
    {
        TSoundManagerData::SetOutputFactory([withOutput] {
            return withOutput ? std::unique_ptr<TSoundOutputDevice>(std::make_unique<TVirtualSoundDevice>(kPassFrames))
                              : std::unique_ptr<TSoundOutputDevice>();
        });
        m_manager = std::make_unique<TSoundManager>(false);
        m_effect = LoadedSound("bench/effect.ogg", true);
    }
    ~EffectPlayer()
    {
        m_manager.reset();
        TSoundManagerData::SetOutputFactory(nullptr);
    }
    EffectPlayer(const EffectPlayer&) = delete;
    EffectPlayer& operator=(const EffectPlayer&) = delete;

    void PlayOne()
    {
        const std::shared_ptr<TSoundInstance> instance = m_effect->Play(false, 0.0f);
        if (instance != nullptr) {
            instance->Stop(0.0f);
        }
        m_manager->ServiceSounds();
    }

private:
    std::unique_ptr<TSoundManager> m_manager;
    std::shared_ptr<TSound> m_effect;
};

void BM_PlaySoundEffect(benchmark::State& state)
{
    const VeltTest::ScopedMemoryFile effect("bench/effect.ogg", EffectFile().data(), EffectFile().size());
    RegisterOggDataSource();
    double withOutput = 0.0;
    double without = 0.0;
    {
        EffectPlayer player(true);
        for (auto _ : state) {
            player.PlayOne();
        }
        auto play = [&player] { player.PlayOne(); };
        withOutput = BlockCpuSeconds(play, state.iterations());
    }
    {
        EffectPlayer player(false);
        auto play = [&player] { player.PlayOne(); };
        without = BlockCpuSeconds(play, state.iterations());
    }
    state.counters["us_per_effect"] = withOutput / double(state.iterations()) * 1e6;
    state.counters["ratio"] = withOutput / without;
}
BENCHMARK(BM_PlaySoundEffect)->Unit(benchmark::kMicrosecond);

std::uint64_t DecodeThroughEngine(std::vector<char>& buffer)
{
    TOggDataSource source;
    if (!source.Open("bench/music.ogg", false)) {
        return 0;
    }
    std::uint64_t total = 0;
    std::uint32_t got = 0;
    while ((got = source.Read(buffer.data(), std::uint32_t(total), std::uint32_t(buffer.size()))) > 0) {
        total += got;
    }
    return total;
}

void BM_OggDecode(benchmark::State& state)
{
    const VeltTest::ScopedMemoryFile music("bench/music.ogg", MusicFile().data(), MusicFile().size());
    std::vector<char> buffer(262144);
    double bestEngine = 1e9;
    double bestBare = 1e9;
    for (auto _ : state) {
        double begin = ThreadCpuSeconds();
        benchmark::DoNotOptimize(DecodeThroughEngine(buffer));
        bestEngine = std::min(bestEngine, ThreadCpuSeconds() - begin);
        state.PauseTiming();
        begin = ThreadCpuSeconds();
        benchmark::DoNotOptimize(DecodeBare(buffer));
        bestBare = std::min(bestBare, ThreadCpuSeconds() - begin);
        state.ResumeTiming();
    }
    state.counters["bare_ms"] = bestBare * 1000.0;
    state.counters["engine_ms"] = bestEngine * 1000.0;
    state.counters["ratio"] = bestEngine / bestBare;
}
BENCHMARK(BM_OggDecode)->Unit(benchmark::kMillisecond)->Iterations(8);

} // namespace
