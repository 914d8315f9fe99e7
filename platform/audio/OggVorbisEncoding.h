#pragma once

#include <cstdint>
#include <vector>

namespace Velt {

// Encodes interleaved 16-bit PCM (1 or 2 channels) as one Ogg Vorbis stream with
// libvorbisenc at a variable bit rate of the given quality (-0.1 to 1.0). Empty when the
// encoder refuses the format. Used by the sample-sound tool and by tests that need files.
std::vector<std::uint8_t> EncodeOggVorbis(
    const std::vector<std::int16_t>& samples, int channels, int samplesPerSecond, float quality);

} // namespace Velt
