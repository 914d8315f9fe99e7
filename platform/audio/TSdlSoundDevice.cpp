/*
 * Opens SDL's default audio output and lets its callback pull sound from a TSoundMixer. Open
 * starts the audio subsystem, builds the mixer, opens the device and unpauses it; when a step
 * fails, it undoes the earlier ones and returns null. After that, the main side creates buffers in
 * the mixer while SDL's audio thread calls Callback, so the mixer is what the two share.
 */
#include "platform/audio/TSdlSoundDevice.h"

#include "core/foundation/Log.h"
#include "core/foundation/TFatalProblem.h"
#include "core/sound/TSoundOutputBuffer.h"
#include "platform/audio/TSoundMixer.h"

#include <SDL.h>

#include <cstring>
#include <new>

namespace Velt {

namespace {

constexpr Uint16 kCallbackFrames = 1024;

} // namespace

std::unique_ptr<TSoundOutputDevice> TSdlSoundDevice::Open()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogMessage(TString::Printf("SDL audio could not start: %s", SDL_GetError()));
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    // SDL's dummy driver discards all sound, so it counts as having no device.
    if (driver == nullptr || std::strcmp(driver, "dummy") == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto mixer = std::make_shared<TSoundMixer>(kCallbackFrames);
    SDL_AudioSpec wanted{};
    wanted.freq = TSoundMixer::kOutputRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = TSoundMixer::kOutputChannels;
    wanted.samples = kCallbackFrames;
    wanted.callback = &TSdlSoundDevice::Callback;
    // SDL keeps only this raw pointer. The shared pointer passed to the device object keeps the
    // mixer alive for the callback.
    wanted.userdata = mixer.get();
    SDL_AudioSpec obtained{};
    // The zero for allowed changes makes SDL convert to the hardware's format itself, so the
    // callback gets the wanted format and obtained needs no check.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (id == 0) {
        LogMessage(TString::Printf("SDL audio device could not be opened: %s", SDL_GetError()));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused; the callback starts to run from here on.
    SDL_PauseAudioDevice(id, 0);
    return std::unique_ptr<TSoundOutputDevice>(new TSdlSoundDevice(id, std::move(mixer)));
}

TSdlSoundDevice::TSdlSoundDevice(std::uint32_t deviceId, std::shared_ptr<TSoundMixer> mixer)
    : m_deviceId(deviceId), m_mixer(std::move(mixer))
{}

TSdlSoundDevice::~TSdlSoundDevice()
{
    // Closing ends the callbacks. It has to happen before m_mixer is released, which follows when
    // the members are destroyed after this body.
    SDL_CloseAudioDevice(m_deviceId);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Changes nothing; the result only tells whether the asked format is the one in use.
bool TSdlSoundDevice::SetPrimaryFormat(int channels, int samplesPerSecond, int bitsPerSample)
{
    // The device was opened in the one format that the mixer produces.
    return channels == TSoundMixer::kOutputChannels && samplesPerSecond == TSoundMixer::kOutputRate
        && bitsPerSample == 16;
}

std::unique_ptr<TSoundOutputBuffer> TSdlSoundDevice::CreateBuffer(
    int channels, int samplesPerSecond, std::uint32_t bytes)
{
    return m_mixer->CreateBuffer(channels, samplesPerSecond, bytes);
}

void TSdlSoundDevice::Callback(void* mixer, std::uint8_t* stream, int length)
{
    // SDL gives the length in bytes, and a frame has 2 bytes per channel: in stereo, 4096 bytes
    // are 1024 frames.
    const std::uint32_t frames = std::uint32_t(length) / (TSoundMixer::kOutputChannels * 2u);
    // SDL's audio thread is no place for an exception to leave: the block stays silent and
    // the shortage goes to the main thread.
    try {
        static_cast<TSoundMixer*>(mixer)->Mix(reinterpret_cast<std::int16_t*>(stream), frames);
    } catch (const std::bad_alloc&) {
        // Mix may have written part of the block before it threw, so all of it is cleared; zero is
        // silence in signed 16-bit samples.
        std::memset(stream, 0, std::size_t(length));
        TFatalProblem::ReportMemoryShortage("mix the sound");
    }
}

} // namespace Velt
