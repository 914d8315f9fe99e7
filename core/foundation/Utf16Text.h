#pragma once

#include <cstddef>
#include <string>

namespace Velt {

// Text files that other programs write in UTF-16 (spreadsheets, model exporters), read as
// the UTF-8 the engine's parsers expect.

enum class Utf16Order { kNone, kLittleEndian, kBigEndian };

// Whether the bytes are UTF-16: a byte-order mark, or, without one, an XML document whose
// first character '<' stands beside a NUL byte. kNone for everything else (UTF-8, ASCII).
Utf16Order DetectUtf16(const void* bytes, std::size_t size);

// The UTF-8 form of UTF-16 bytes in the given order, without a leading byte-order mark.
// A lone surrogate becomes U+FFFD; an odd last byte is dropped; the text ends at the first
// NUL character, as a C string would.
std::string Utf16ToUtf8(const void* bytes, std::size_t size, Utf16Order order);

} // namespace Velt
