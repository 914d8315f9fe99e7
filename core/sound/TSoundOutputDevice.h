#pragma once

#include <cstdint>
#include <memory>

namespace Velt {

class TSoundOutputBuffer;

// The sound output of the process: its primary format and the streaming buffers of the
// playing sounds. Created and deleted on the main thread by TSoundManagerData; buffers are
// created on the main thread. A buffer may outlive its device.
class TSoundOutputDevice {
public:
    TSoundOutputDevice() = default;
    TSoundOutputDevice(const TSoundOutputDevice&) = delete;
    TSoundOutputDevice& operator=(const TSoundOutputDevice&) = delete;
    virtual ~TSoundOutputDevice();

    // The format everything is mixed to; false when the output cannot take it.
    virtual bool SetPrimaryFormat(int channels, int samplesPerSecond, int bitsPerSample) = 0;
    // A stopped 16-bit buffer of bytes bytes (zeroed, volume 0, play cursor 0), or null
    // when the format is not supported.
    virtual std::unique_ptr<TSoundOutputBuffer> CreateBuffer(
        int channels, int samplesPerSecond, std::uint32_t bytes)
        = 0;
};

} // namespace Velt
