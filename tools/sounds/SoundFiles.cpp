/*
 * Turns a track of samples into an Ogg Vorbis file on disk and computes note pitches for the
 * sounds.
 */
#include "tools/sounds/SoundFiles.h"

#include "platform/audio/OggVorbisEncoding.h"
#include "tools/sounds/TSoundSynth.h"

#include <cmath>
#include <cstdio>

namespace Velt {

namespace {

constexpr float kQuality = 0.4f;

} // namespace

double NoteFrequency(int semitonesFromA4)
{
    // Twelve semitones double the frequency: 12 gives 880 Hz, -12 gives 220 Hz.
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

bool WriteOggFile(const std::string& folder, const char* name, const std::vector<std::int16_t>& samples)
{
    const std::vector<std::uint8_t> bytes = EncodeOggVorbis(samples, 1, TSoundSynth::kRate, kQuality);
    const std::string path = folder + "/" + name;
    // An empty encoding counts as failure before opening, so an existing file is not truncated.
    std::FILE* file = bytes.empty() ? nullptr : std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing comes first so that it happens even after a short write.
    return std::fclose(file) == 0 && written;
}

} // namespace Velt
