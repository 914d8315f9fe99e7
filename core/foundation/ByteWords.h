#pragma once

#include <cstdint>
#include <cstring>

namespace Velt {
namespace ByteWords {

// Eight bytes at a time, for the scans over text: the loads are unaligned-safe and the masks
// mark bytes with 0x80 in the byte's own position, so they work in either byte order.
constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
constexpr std::uint64_t kLowSevenBits = 0x7F7F7F7F7F7F7F7Full;

// The eight bytes at p as one word.
inline std::uint64_t LoadWord(const unsigned char* p)
{
    std::uint64_t word;
    std::memcpy(&word, p, sizeof(word));
    return word;
}

// 0x80 in every byte of word that is zero, 0 in the others.
inline std::uint64_t ZeroBytes(std::uint64_t word)
{
    return ~(((word & kLowSevenBits) + kLowSevenBits) | word | kLowSevenBits);
}

} // namespace ByteWords
} // namespace Velt
