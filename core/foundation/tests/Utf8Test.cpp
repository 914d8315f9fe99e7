#include "core/foundation/Utf8.h"

#include <gtest/gtest.h>

#include <string>

using namespace Velt;

TEST(Utf8, EncodesByRangeAndRefusesNonCharacters)
{
    struct Case {
        unsigned int codePoint;
        std::string bytes; // empty: refused
    };
    const Case cases[] = {
        {0x41, "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0xE9, "\xC3\xA9"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0x20AC, "\xE2\x82\xAC"},
        {0xD800, "\xED\xA0\x80"}, // surrogates are encoded like any three-byte value
        {0xFFFD, "\xEF\xBF\xBD"},
        {0xFEFF, ""},
        {0xFFFE, ""},
        {0xFFFF, ""},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x1D11E, "\xF0\x9D\x84\x9E"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0x110000, ""},
        {0xFFFFFFFF, ""},
    };
    for (const Case& c : cases) {
        char out[4] = {};
        const int written = EncodeUtf8Char(c.codePoint, out);
        EXPECT_EQ(c.bytes, std::string(out, written)) << std::hex << c.codePoint;
        if (written > 0) {
            const std::string terminated(out, written);
            EXPECT_EQ(c.codePoint, DecodeUtf8Char(terminated.c_str())) << std::hex << c.codePoint;
        }
    }
}

TEST(Utf8, DecodingMalformedInputGivesZeroOrTheStrayByte)
{
    struct Case {
        const char* text;
        unsigned int expected;
    };
    const Case cases[] = {
        {"", 0},
        {"\xC3", 0},         // cut short by the terminating NUL
        {"\xE2\x82", 0},     // three-byte sequence with one continuation byte
        {"\xF0\x9D\x84", 0}, // four-byte sequence cut short
        {"\xC3"
         "A",
            0}, // a following byte below 0x80
        {"\xE2"
         "A\x82",
            0},
        {"\x80", 0x80}, // a stray continuation byte stands for itself
        {"\xBF"
         "A",
            0xBF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, DecodeUtf8Char(c.text)) << c.text;
    }
}

TEST(Utf8, CountsAndOffsetsStepByLeadBytesAndStopAtTheEnd)
{
    struct Case {
        const char* text;
        int chars;
        int offsetOf2;
        int offsetPastEnd;
    };
    const Case cases[] = {
        {"", 0, 0, 0}, {"h\xC3\xA9llo", 5, 3, 6},
        {"\x80\x80\x80", 3, 2, 3}, // stray continuation bytes count one each
        {"a\xE2\x82", 2, 3, 3},    // a truncated tail never steps past the NUL
        {"\xF0\x9D\x84\x9E"
         "b",
            2, 5, 5},
        {"\xF8\x80\x80\x80\x80", 2, 5, 5}, // lead bytes from 0xF0 up announce four bytes
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.chars, Utf8CharCount(c.text)) << c.text;
        EXPECT_EQ(c.offsetOf2, Utf8ByteOffset(c.text, 2)) << c.text;
        EXPECT_EQ(c.offsetPastEnd, Utf8ByteOffset(c.text, 100)) << c.text;
    }
    EXPECT_EQ(0, Utf8CharCount(nullptr));
    EXPECT_EQ(0, Utf8ByteOffset("abc", -1));
}

TEST(Utf8, LowerAsciiCharAndIsAsciiDigit)
{
    EXPECT_EQ(unsigned('a'), LowerAsciiChar('A'));
    EXPECT_EQ(unsigned('z'), LowerAsciiChar('Z'));
    EXPECT_EQ(unsigned('q'), LowerAsciiChar('q'));
    EXPECT_EQ(unsigned('['), LowerAsciiChar('['));
    EXPECT_EQ(unsigned('@'), LowerAsciiChar('@'));
    EXPECT_EQ(0u, LowerAsciiChar(0xC9)); // not folded: only code points below 128
    EXPECT_EQ(0u, LowerAsciiChar(0x80));

    for (unsigned int c = 0; c < 128; ++c) {
        EXPECT_EQ(c >= '0' && c <= '9', IsAsciiDigit(c)) << c;
    }
    EXPECT_FALSE(IsAsciiDigit(0x660));  // ARABIC-INDIC DIGIT ZERO
    EXPECT_FALSE(IsAsciiDigit(0xFF10)); // FULLWIDTH DIGIT ZERO
}
