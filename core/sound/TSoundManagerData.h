#pragma once

#include <functional>
#include <memory>

namespace Velt {

class TSoundOutputDevice;

// Opens the process's sound output once, through the installed output factory, sets its
// primary format to 2 channels, 44,100 Hz, 16 bits and publishes it (GetSoundOutputDevice).
// Without a factory, or when the factory finds no device, the error is logged and nothing is
// published: sounds then play without output. Owned by the sound manager; created and
// deleted on the main thread while the sound thread is not running.
class TSoundManagerData {
public:
    using TOutputFactory = std::function<std::unique_ptr<TSoundOutputDevice>()>;

    static constexpr int kChannels = 2;
    static constexpr int kSamplesPerSecond = 44100;
    static constexpr int kBitsPerSample = 16;

    TSoundManagerData();
    // Unpublishes and releases the device.
    ~TSoundManagerData();
    TSoundManagerData(const TSoundManagerData&) = delete;
    TSoundManagerData& operator=(const TSoundManagerData&) = delete;

    // What later TSoundManagerData objects open; the platform installs its output at
    // start-up, tests a virtual one. An empty factory means no output.
    static void SetOutputFactory(TOutputFactory factory);

private:
    std::unique_ptr<TSoundOutputDevice> m_device;
};

// The published output device, or null while there is none.
TSoundOutputDevice* GetSoundOutputDevice();

} // namespace Velt
