#pragma once

#include <cstdint>
#include <vector>

namespace Velt {

// Encodes interleaved 16-bit PCM (1 to 8 channels) as one Ogg Vorbis stream with
// libvorbisenc at a variable bit rate of the given quality (-0.1 to 1.0). Empty when the
// encoder refuses the format. Used by the sample-sound tool and by tests that need files.
// Streams with different serial numbers put one after the other make a chained file.
std::vector<std::uint8_t> EncodeOggVorbis(const std::vector<std::int16_t>& samples, int channels,
    int samplesPerSecond, float quality, int serialNumber = 0x5647);

} // namespace Velt
