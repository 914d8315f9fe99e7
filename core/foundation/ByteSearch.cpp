#include "core/foundation/ByteSearch.h"

#include <cstdint>
#include <cstring>

namespace Velt {

namespace {

const std::uint64_t kOnes = 0x0101010101010101ull;
const std::uint64_t kLowSevenBits = 0x7F7F7F7F7F7F7F7Full;
const std::uint64_t kCaseBits = 0x2020202020202020ull;

std::uint64_t LoadWord(const unsigned char* p)
{
    std::uint64_t word;
    std::memcpy(&word, p, sizeof(word));
    return word;
}

// 0x80 in every byte of word that is zero, 0 in the others.
std::uint64_t ZeroBytes(std::uint64_t word)
{
    return ~(((word & kLowSevenBits) + kLowSevenBits) | word | kLowSevenBits);
}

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

// Finds the bytes that can start a match: one exact value, or both cases of a letter. A
// letter's two cases differ only in bit 0x20, so setting that bit in every byte finds both.
class FirstByteScanner {
public:
    FirstByteScanner(unsigned char first, bool noCase)
        : m_value(noCase ? LowerByte(first) : first)
        , m_caseBits(noCase && IsLowerLetter(m_value) ? kCaseBits : 0)
        , m_pattern(m_value * kOnes)
    {}

    // The first candidate in [p, end), or null.
    const unsigned char* Forward(const unsigned char* p, const unsigned char* end) const
    {
        if (m_caseBits == 0) {
            return static_cast<const unsigned char*>(std::memchr(p, m_value, static_cast<size_t>(end - p)));
        }
        for (; end - p >= 8; p += 8) {
            const std::uint64_t mask = Marks(LoadWord(p));
            if (mask != 0) {
                return p + FirstMarked(mask);
            }
        }
        for (; p < end; ++p) {
            if (Matches(*p)) {
                return p;
            }
        }
        return nullptr;
    }

    // The last candidate in [begin, end), or null.
    const unsigned char* Backward(const unsigned char* begin, const unsigned char* end) const
    {
        const unsigned char* p = end;
        for (; p - begin >= 8; p -= 8) {
            const std::uint64_t mask = Marks(LoadWord(p - 8));
            if (mask != 0) {
                return p - 8 + LastMarked(mask);
            }
        }
        while (p > begin) {
            --p;
            if (Matches(*p)) {
                return p;
            }
        }
        return nullptr;
    }

private:
    std::uint64_t Marks(std::uint64_t word) const { return ZeroBytes((word | m_caseBits) ^ m_pattern); }
    bool Matches(unsigned char byte) const { return (byte | (m_caseBits & 0xFF)) == m_value; }

    unsigned char m_value;
    std::uint64_t m_caseBits;
    std::uint64_t m_pattern;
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
    const FirstByteScanner scanner(wanted[0], noCase);
    const unsigned char* const startsEnd = bytes + (length - needleLength) + 1;
    for (const unsigned char* p = bytes; p < startsEnd; ++p) {
        p = scanner.Forward(p, startsEnd);
        if (p == nullptr) {
            return nullptr;
        }
        if (EqualBytes(p + 1, wanted + 1, needleLength - 1, noCase)) {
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
    const FirstByteScanner scanner(wanted[0], noCase);
    for (const unsigned char* end = bytes + lastStart + 1; end > bytes;) {
        const unsigned char* p = scanner.Backward(bytes, end);
        if (p == nullptr) {
            return nullptr;
        }
        if (EqualBytes(p + 1, wanted + 1, needleLength - 1, noCase)) {
            return reinterpret_cast<const char*>(p);
        }
        end = p;
    }
    return nullptr;
}

} // namespace Velt
