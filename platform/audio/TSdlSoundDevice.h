#pragma once

#include "core/sound/TSoundOutputDevice.h"

#include <cstdint>
#include <memory>

namespace Velt {

class TSoundMixer;

// The sound output on an SDL2 audio device: a software mixer (TSoundMixer) whose Mix the
// audio callback calls for 44,100 Hz stereo 16-bit output. The callback takes only the
// mixer's mutex. Opened and closed on the main thread.
class TSdlSoundDevice : public TSoundOutputDevice {
public:
    // The output of the default device, or null when SDL has no audio device: its audio
    // cannot start, the driver is "dummy" (nothing would be heard), or the device does not
    // open. Usable as TSoundManagerData's output factory.
    static std::unique_ptr<TSoundOutputDevice> Open();

    // Closes the device (the callback has returned for good) and SDL's audio.
    ~TSdlSoundDevice() override;

    bool SetPrimaryFormat(int channels, int samplesPerSecond, int bitsPerSample) override;
    std::unique_ptr<TSoundOutputBuffer> CreateBuffer(
        int channels, int samplesPerSecond, std::uint32_t bytes) override;

private:
    TSdlSoundDevice(std::uint32_t deviceId, std::shared_ptr<TSoundMixer> mixer);

    static void Callback(void* mixer, std::uint8_t* stream, int length);

    std::uint32_t m_deviceId;
    std::shared_ptr<TSoundMixer> m_mixer;
};

} // namespace Velt
