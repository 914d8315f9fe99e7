#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Velt {

// Base64 with the standard alphabet (A-Z, a-z, 0-9, '+', '/') and '=' padding, no line
// breaks: the text form of the data cipher and the decoding of its key text.
class TBase64 {
public:
    // Four characters for every three bytes (the last group padded with '=').
    static std::string Encode(const std::uint8_t* data, std::size_t size);

    // Text whose length is not a multiple of 4 is padded with '=' first; each '=' in the
    // last group shortens the output by one byte. A character outside the alphabet (or an
    // '=' before the last group) counts as the value 0, so any input decodes safely.
    static std::vector<std::uint8_t> Decode(const char* text, std::size_t length);

    static std::size_t EncodedLength(std::size_t size) { return (size + 2) / 3 * 4; }
};

} // namespace Velt
