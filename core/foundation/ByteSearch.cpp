#include "core/foundation/ByteSearch.h"

#include "core/foundation/ByteWords.h"

#include <cstdint>
#include <cstring>

namespace Velt {

namespace {

using ByteWords::kOnes;
using ByteWords::LoadWord;
using ByteWords::ZeroBytes;

// Positions of the lowest and the highest marked byte of a non-zero ZeroBytes mask, counted
// in memory order.
int FirstMarked(std::uint64_t mask)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    return __builtin_clzll(mask) / 8;
#else
    return __builtin_ctzll(mask) / 8;
#endif
}

int LastMarked(std::uint64_t mask)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    return 7 - __builtin_ctzll(mask) / 8;
#else
    return 7 - __builtin_clzll(mask) / 8;
#endif
}

unsigned char LowerByte(unsigned char byte)
{
    return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

bool IsLowerLetter(unsigned char byte)
{
    return byte >= 'a' && byte <= 'z';
}

// The mask of one byte in memory order k, for clearing a mark that has been tried.
std::uint64_t MarkOf(int k)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    return 0x80ull << (56 - 8 * k);
#else
    return 0x80ull << (8 * k);
#endif
}

// Picks the starts where a match may lie by the needle's first and last bytes, eight starts
// at a time, so that most starts cost no comparison. With noCase a letter's two cases, which
// differ only in bit 0x20, are told apart by nothing but that bit: setting it in every byte
// finds both.
class EndsFilter {
public:
    EndsFilter(const unsigned char* needle, int needleLength, bool noCase)
        : m_lastOffset(needleLength - 1),
          m_first(noCase ? LowerByte(needle[0]) : needle[0]),
          m_last(noCase ? LowerByte(needle[needleLength - 1]) : needle[needleLength - 1]),
          m_firstCase(noCase && IsLowerLetter(m_first) ? 0x20 : 0),
          m_lastCase(noCase && IsLowerLetter(m_last) ? 0x20 : 0)
    {}

    // Marks (0x80 in memory order) among the eight starts at p. Reads p[0] to
    // p[7 + needleLength - 1].
    std::uint64_t Marks(const unsigned char* p) const
    {
        const std::uint64_t firsts = ZeroBytes((LoadWord(p) | m_firstCase * kOnes) ^ m_first * kOnes);
        const std::uint64_t lasts
            = ZeroBytes((LoadWord(p + m_lastOffset) | m_lastCase * kOnes) ^ m_last * kOnes);
        return firsts & lasts;
    }

    bool Fits(const unsigned char* p) const
    {
        return (p[0] | m_firstCase) == m_first && (p[m_lastOffset] | m_lastCase) == m_last;
    }

private:
    int m_lastOffset;
    std::uint64_t m_first;
    std::uint64_t m_last;
    std::uint64_t m_firstCase;
    std::uint64_t m_lastCase;
};

bool EqualBytes(const unsigned char* a, const unsigned char* b, int count, bool noCase)
{
    if (!noCase) {
        return std::memcmp(a, b, static_cast<size_t>(count)) == 0;
    }
    for (int i = 0; i < count; ++i) {
        if (LowerByte(a[i]) != LowerByte(b[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

const char* FindBytes(const char* text, int length, const char* needle, int needleLength, bool noCase)
{
    if (needleLength <= 0 || needleLength > length) {
        return needleLength == 0 && length >= 0 ? text : nullptr;
    }
    const auto* const bytes = reinterpret_cast<const unsigned char*>(text);
    const auto* const wanted = reinterpret_cast<const unsigned char*>(needle);
    if (needleLength == 1 && !noCase) {
        return static_cast<const char*>(std::memchr(text, wanted[0], static_cast<size_t>(length)));
    }
    const EndsFilter filter(wanted, needleLength, noCase);
    const unsigned char* const startsEnd = bytes + (length - needleLength) + 1;
    const unsigned char* p = bytes;
    for (; startsEnd - p >= 8; p += 8) {
        for (std::uint64_t marks = filter.Marks(p); marks != 0;) {
            const int k = FirstMarked(marks);
            if (EqualBytes(p + k + 1, wanted + 1, needleLength - 1, noCase)) {
                return reinterpret_cast<const char*>(p + k);
            }
            marks &= ~MarkOf(k);
        }
    }
    for (; p < startsEnd; ++p) {
        if (filter.Fits(p) && EqualBytes(p + 1, wanted + 1, needleLength - 1, noCase)) {
            return reinterpret_cast<const char*>(p);
        }
    }
    return nullptr;
}

const char* FindBytesBackward(
    const char* text, int lastStart, const char* needle, int needleLength, bool noCase)
{
    if (lastStart < 0) {
        return nullptr;
    }
    if (needleLength <= 0) {
        return text + lastStart;
    }
    const auto* const bytes = reinterpret_cast<const unsigned char*>(text);
    const auto* const wanted = reinterpret_cast<const unsigned char*>(needle);
    const EndsFilter filter(wanted, needleLength, noCase);
    const unsigned char* end = bytes + lastStart + 1; // one past the last start to try
    for (; end - bytes >= 8; end -= 8) {
        for (std::uint64_t marks = filter.Marks(end - 8); marks != 0;) {
            const int k = LastMarked(marks);
            if (EqualBytes(end - 8 + k + 1, wanted + 1, needleLength - 1, noCase)) {
                return reinterpret_cast<const char*>(end - 8 + k);
            }
            marks &= ~MarkOf(k);
        }
    }
    while (end > bytes) {
        --end;
        if (filter.Fits(end) && EqualBytes(end + 1, wanted + 1, needleLength - 1, noCase)) {
            return reinterpret_cast<const char*>(end);
        }
    }
    return nullptr;
}

} // namespace Velt
