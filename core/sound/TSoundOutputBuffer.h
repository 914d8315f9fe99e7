#pragma once

#include <cstdint>

namespace Velt {

// One streaming buffer of the sound output: a ring of 16-bit PCM in the buffer's own format
// that the output plays from its play cursor on, looping. Byte offsets and cursors count
// from the start of the ring. Calls come from the main thread and the sound thread, each
// under the owning spooler's lock; an implementation guards what its output side reads.
// Every operation answers false (or status 0) on failure.
class TSoundOutputBuffer {
public:
    // Status bits.
    static constexpr std::uint32_t kStatusPlaying = 0x1;
    static constexpr std::uint32_t kStatusBufferLost = 0x2;
    static constexpr std::uint32_t kStatusLooping = 0x4;
    // Volume in hundredths of a decibel: silence and full volume.
    static constexpr long kVolumeMin = -10000;
    static constexpr long kVolumeMax = 0;

    TSoundOutputBuffer() = default;
    TSoundOutputBuffer(const TSoundOutputBuffer&) = delete;
    TSoundOutputBuffer& operator=(const TSoundOutputBuffer&) = delete;
    virtual ~TSoundOutputBuffer();

    // A writable region for bytes at offset (the region never wraps); its content reaches
    // the ring at Unlock.
    virtual bool Lock(std::uint32_t offset, std::uint32_t bytes, void** region) = 0;
    virtual bool Unlock(void* region, std::uint32_t bytes) = 0;
    // Plays from the play cursor on (where a stop left it); looping wraps at the end.
    virtual bool Play(bool looping) = 0;
    // Stops and keeps the play cursor.
    virtual bool Stop() = 0;
    // The byte offset being played and the first offset that is safe to write.
    virtual bool GetCurrentPosition(std::uint32_t& play, std::uint32_t& write) = 0;
    virtual std::uint32_t GetStatus() = 0;
    virtual bool Restore() = 0;
    virtual bool SetVolume(long hundredthsOfDecibel) = 0;
};

} // namespace Velt
