#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Velt {

// The frequency of the note that many semitones above (below, when negative) A4 (440 Hz).
double NoteFrequency(int semitonesFromA4);

// Encodes mono samples at the synthesiser's rate as Ogg Vorbis (quality 0.4) into
// folder/name; false, with a line on standard error, when that fails.
bool WriteOggFile(const std::string& folder, const char* name, const std::vector<std::int16_t>& samples);

} // namespace Velt
