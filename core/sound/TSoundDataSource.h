#pragma once

#include <cstdint>

namespace Velt {

// A decoded sound: signed 16-bit little-endian PCM with interleaved channels (a frame is
// 2 x channels bytes), read by byte offset, with its format and length. Sources are held by
// shared pointers; one source is read by one thread at a time (the sound thread, under its
// spooler's lock), so implementations take no lock.
class TSoundDataSource {
public:
    TSoundDataSource() = default;
    TSoundDataSource(const TSoundDataSource&) = delete;
    TSoundDataSource& operator=(const TSoundDataSource&) = delete;
    virtual ~TSoundDataSource();

    // Copies up to count bytes of the stream from offset on into destination; fewer only
    // at the end of the stream (0 beyond it).
    virtual std::uint32_t Read(void* destination, std::uint32_t offset, std::uint32_t count) = 0;
    // The size of the decoded stream in bytes.
    virtual std::uint64_t GetSize() const = 0;
    virtual int GetSampleRate() const = 0;
    virtual int GetChannels() const = 0;
    // Seconds.
    virtual double GetLength() const = 0;
};

} // namespace Velt
