/*
 * Encodes, decodes, measures, checks and steps through UTF-8 text. Two families of walkers share
 * the file. Those on NUL-terminated text trust only the lead byte's announced length and stop at
 * the terminator, so they accept malformed input. Those on a pair of pointers find characters by
 * counting bytes that are not continuation bytes, eight at a time, which is right only for text
 * that Utf8Classify has found to be kAscii or kValid. The functions keep no state between calls.
 */
#include "core/foundation/Utf8.h"

#include "core/foundation/ByteWords.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Velt {

namespace {

using ByteWords::kHighBits;
using ByteWords::LoadWord;
using ByteWords::ZeroBytes;

// 0x80 in every byte of word that is a continuation byte (10xxxxxx).
std::uint64_t ContinuationBytes(std::uint64_t word)
{
    // The shift brings each byte's bit 6 under its bit 7, so a mark stays only where bit 7 is set
    // and bit 6 clear: 0xA9 (10101001) is marked, 0xC3 (11000011) is not. Bits carried in from the
    // neighbouring byte land in bit 0 and are masked away.
    return word & ~(word << 1) & kHighBits;
}

// Counts the marks by one multiplication that adds every byte into the top one: without a
// popcount instruction in the target's base set, __builtin_popcountll is a library call.
int StartsInWord(std::uint64_t word)
{
    return 8 - static_cast<int>(((ContinuationBytes(word) >> 7) * ByteWords::kOnes) >> 56);
}

bool IsCharStart(unsigned char byte)
{
    return (byte & 0xC0) != 0x80;
}

// The position in memory order of the character start after the first skip ones in the eight
// bytes at p, which hold more than skip starts.
int NthStartInWord(const unsigned char* p, std::uint64_t word, int skip)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    static_cast<void>(word);
    // The post-decrement lets skip reach 0 on the starts passed over, so the next start is the one
    // returned; the caller's promise of enough starts is what ends the loop.
    int k = 0;
    for (;; ++k) {
        if (IsCharStart(p[k]) && skip-- == 0) {
            return k;
        }
    }
#else
    static_cast<void>(p);
    std::uint64_t starts = ~ContinuationBytes(word) & kHighBits;
    for (; skip > 0; --skip) {
        // Clears the lowest mark, which in little-endian order is the earliest start in memory.
        starts &= starts - 1;
    }
    // A mark is bit 7 of its byte, so a start in byte 2 has 23 zero bits below it and 23 / 8 = 2.
    // At least one mark must be left, since counting the trailing zeros of 0 is undefined.
    return __builtin_ctzll(starts) / 8;
#endif
}

int AnnouncedLength(unsigned char lead)
{
    // Continuation bytes (0x80 to 0xBF) fall in here too, so a stray one moves a walker on by one
    // byte.
    if (lead < 0xC0) {
        return 1;
    }
    if (lead < 0xE0) {
        return 2;
    }
    if (lead < 0xF0) {
        return 3;
    }
    return 4;
}

bool IsRefusedCodePoint(unsigned int codePoint)
{
    return codePoint == 0xFFFE || codePoint == 0xFEFF || codePoint == 0xFFFF || codePoint > 0x10FFFF;
}

} // namespace

int EncodeUtf8Char(unsigned int codePoint, char* out)
{
    return IsRefusedCodePoint(codePoint) ? 0 : EncodeUtf8Sequence(codePoint, out);
}

int EncodeUtf8Sequence(unsigned int codePoint, char* out)
{
    if (codePoint > 0x10FFFF) {
        return 0;
    }
    if (codePoint < 0x80) {
        out[0] = static_cast<char>(codePoint);
        return 1;
    }
    if (codePoint < 0x800) {
        out[0] = static_cast<char>(0xC0 | (codePoint >> 6));
        out[1] = static_cast<char>(0x80 | (codePoint & 0x3F));
        return 2;
    }
    if (codePoint < 0x10000) {
        // U+20AC splits into 0x2, 0x02 and 0x2C, which gives the bytes E2 82 AC.
        out[0] = static_cast<char>(0xE0 | (codePoint >> 12));
        out[1] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (codePoint & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (codePoint >> 18));
    out[1] = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (codePoint & 0x3F));
    return 4;
}

unsigned int DecodeUtf8Char(const char* text)
{
    const unsigned char lead = static_cast<unsigned char>(text[0]);
    const int length = AnnouncedLength(lead);
    if (length == 1) {
        return lead;
    }
    // Indexed by sequence length; lengths 0 and 1 never reach the table.
    static const unsigned char payloadMask[5] = {0, 0, 0x1F, 0x0F, 0x07};
    unsigned int codePoint = lead & payloadMask[length];
    for (int i = 1; i < length; ++i) {
        // Checking each byte before reading the next keeps the walk inside the text: the
        // terminating NUL is below 0x80 and ends it.
        const unsigned char next = static_cast<unsigned char>(text[i]);
        if (next < 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    return codePoint;
}

int Utf8SequenceBytes(const char* text)
{
    if (text[0] == '\0') {
        return 0;
    }
    const int length = AnnouncedLength(static_cast<unsigned char>(text[0]));
    int bytes = 1;
    // A text ending after E2 82 gives 2 although the lead announces 3, so a caller that adds the
    // result lands on the NUL and not beyond it.
    while (bytes < length && text[bytes] != '\0') {
        ++bytes;
    }
    return bytes;
}

int Utf8CharCount(const char* text)
{
    if (text == nullptr) {
        return 0;
    }
    int count = 0;
    for (int step = Utf8SequenceBytes(text); step > 0; step = Utf8SequenceBytes(text)) {
        text += step;
        ++count;
    }
    return count;
}

int Utf8ByteOffset(const char* text, int chars)
{
    int offset = 0;
    for (int i = 0; i < chars; ++i) {
        // Running out of text is no error: the offset then stays at the terminating NUL.
        const int step = Utf8SequenceBytes(text + offset);
        if (step == 0) {
            break;
        }
        offset += step;
    }
    return offset;
}

unsigned int LowerAsciiChar(unsigned int c)
{
    if (c >= 128) {
        return 0;
    }
    if (c >= 'A' && c <= 'Z') {
        return c + ('a' - 'A');
    }
    return c;
}

bool IsAsciiDigit(unsigned int c)
{
    return c >= '0' && c <= '9';
}

Utf8Form Utf8Classify(const char* bytes, int count, int& chars)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    const unsigned char* const end = p + (count > 0 ? count : 0);
    int continuations = 0;
    while (p < end) {
        // Plain ASCII goes by in whole words. The first word with a high bit is left to the
        // byte-wise code below, and the outer loop tries words again after each character.
        while (end - p >= 8) {
            const std::uint64_t word = LoadWord(p);
            if ((word & kHighBits) != 0) {
                break;
            }
            if (ZeroBytes(word) != 0) {
                return Utf8Form::kIrregular;
            }
            p += 8;
        }
        if (p == end) {
            break;
        }
        const unsigned char lead = *p;
        if (lead < 0x80) {
            if (lead == 0) {
                return Utf8Form::kIrregular;
            }
            ++p;
            continue;
        }
        // 0x80-0xBF continue a sequence, 0xC0 and 0xC1 only start overlong ones, 0xF5 and up
        // only code points above U+10FFFF.
        if (lead < 0xC2 || lead > 0xF4) {
            return Utf8Form::kIrregular;
        }
        const int following = lead < 0xE0 ? 1 : (lead < 0xF0 ? 2 : 3);
        // The sequence takes following + 1 bytes, so this also keeps the reads of p[i] below
        // inside the run.
        if (end - p <= following) {
            return Utf8Form::kIrregular;
        }
        for (int i = 1; i <= following; ++i) {
            if (IsCharStart(p[i])) {
                return Utf8Form::kIrregular;
            }
        }
        // E0 followed by less than A0 would encode a value below U+0800, and F0 followed by less
        // than 90 one below U+10000; both have shorter forms. F4 followed by 90 or more passes
        // U+10FFFF.
        const bool overlong = (lead == 0xE0 && p[1] < 0xA0) || (lead == 0xF0 && p[1] < 0x90);
        if (overlong || (lead == 0xF4 && p[1] >= 0x90)) {
            return Utf8Form::kIrregular;
        }
        continuations += following;
        p += following + 1;
    }
    // Reached only when the whole run passed; on kIrregular chars is left as the caller had it.
    chars = count - continuations;
    return continuations == 0 ? Utf8Form::kAscii : Utf8Form::kValid;
}

bool IsStrictUtf8(const char* bytes, std::size_t count)
{
    if (count == 0)
        return true;
    // Utf8Classify takes an int, so a longer run is refused before the cast could change its
    // length.
    if (count > std::size_t(INT_MAX))
        return false;
    int chars = 0;
    if (Utf8Classify(bytes, int(count), chars) == Utf8Form::kIrregular)
        return false;
    // In a classified run, 0xED is always a lead byte: its second byte 0xA0 or above begins
    // a surrogate.
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i + 1 < count; ++i) {
        if (p[i] == 0xED && p[i + 1] >= 0xA0)
            return false;
    }
    return true;
}

int Utf8CountStarts(const char* begin, const char* end)
{
    const auto* p = reinterpret_cast<const unsigned char*>(begin);
    const auto* const stop = reinterpret_cast<const unsigned char*>(end);
    int continuations = 0;
    while (stop - p >= 8) {
        // Each byte lane adds up its own marks, at most one a word: 31 words keep the eight
        // lanes' sum below 256, so that one multiplication adds them up.
        const unsigned char* const batchEnd = p + 8 * std::min<std::ptrdiff_t>((stop - p) / 8, 31);
        std::uint64_t lanes = 0;
        for (; p < batchEnd; p += 8) {
            lanes += ContinuationBytes(LoadWord(p)) >> 7;
        }
        continuations += static_cast<int>((lanes * ByteWords::kOnes) >> 56);
    }
    // Bytes walked minus continuation bytes: 16 bytes holding 5 continuations contain 11 starts.
    // The last 0 to 7 bytes are counted singly below.
    int starts = static_cast<int>(p - reinterpret_cast<const unsigned char*>(begin)) - continuations;
    for (; p < stop; ++p) {
        starts += IsCharStart(*p) ? 1 : 0;
    }
    return starts;
}

const char* Utf8SkipForward(const char* from, const char* end, int chars)
{
    const auto* p = reinterpret_cast<const unsigned char*>(from);
    const auto* const stop = reinterpret_cast<const unsigned char*>(end);
    int remaining = chars;
    while (stop - p >= 8) {
        const std::uint64_t word = LoadWord(p);
        const int starts = StartsInWord(word);
        // Strictly greater, because the target is the start after the ones skipped. With remaining
        // 8 and a word of eight ASCII letters, the target is the first start beyond this word, so
        // the word is consumed and remaining becomes 0.
        if (starts > remaining) {
            return reinterpret_cast<const char*>(p + NthStartInWord(p, word, remaining));
        }
        remaining -= starts;
        p += 8;
    }
    for (; p < stop; ++p) {
        if (IsCharStart(*p)) {
            if (remaining == 0) {
                return reinterpret_cast<const char*>(p);
            }
            --remaining;
        }
    }
    return end;
}

const char* Utf8SkipBackward(const char* begin, const char* from, int chars)
{
    if (chars <= 0) {
        return from;
    }
    const auto* const first = reinterpret_cast<const unsigned char*>(begin);
    const auto* p = reinterpret_cast<const unsigned char*>(from);
    int remaining = chars;
    while (p - first >= 8) {
        const int starts = StartsInWord(LoadWord(p - 8));
        // Unlike the forward walk, equality stops here: the target is itself the last start
        // counted, so a word holding exactly remaining starts contains it. The byte loop below
        // then finds it.
        if (starts >= remaining) {
            break;
        }
        remaining -= starts;
        p -= 8;
    }
    while (p > first) {
        --p;
        if (IsCharStart(*p) && --remaining == 0) {
            return reinterpret_cast<const char*>(p);
        }
    }
    return begin;
}

} // namespace Velt
