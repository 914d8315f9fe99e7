// Searches, positions and comparisons of ASCII and valid UTF-8 text take byte-level fast
// paths; malformed text takes the character walks. These tests hold both to one reference:
// a table run on ASCII text, on the same text with multi-byte characters in place of some
// letters, and on a malformed twin; and random texts, needles and edits checked against a
// plain character-by-character search.
#include "StringTestHelpers.h"

#include "core/foundation/TString.h"
#include "core/foundation/Utf8.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace Velt;

namespace {

using namespace StringTest;

// Puts a multi-byte character in place of each of the letters x, y and z, which keeps every
// character position.
std::string WithMultiByte(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case 'x':
            out += "\xC3\xA9"; // é
            break;
        case 'y':
            out += "\xE2\x82\xAC"; // €
            break;
        case 'z':
            out += "\xF0\x9D\x84\x9E"; // 𝄞
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The same text with a NUL byte kept after it: characters are counted up to the NUL, so every
// search answers as for the text alone, but through the general character walks.
TString MalformedTwin(const std::string& text)
{
    return TString((text + '\0').c_str(), static_cast<int>(text.size()) + 1);
}

unsigned char Fold(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

// Byte offsets of the characters of a text, as the walkers step.
std::vector<int> CharOffsets(const std::string& text)
{
    std::vector<int> offsets;
    for (const char* p = text.c_str(); *p != '\0'; p += Utf8SequenceBytes(p)) {
        offsets.push_back(static_cast<int>(p - text.c_str()));
    }
    return offsets;
}

int ResolveStart(int start, bool backward, int length)
{
    if (start == N) {
        return backward ? length - 1 : 0;
    }
    if (start < 0) {
        start = std::max(0, start + length);
    }
    return std::min(start, length);
}

// Find as documented, one candidate character at a time.
int ReferenceFind(const std::string& text, const std::string& needle, unsigned int flags, int start)
{
    const std::vector<int> offsets = CharOffsets(text);
    const int length = static_cast<int>(offsets.size());
    const int needleLength = Utf8CharCount(needle.c_str());
    if (length == 0) {
        return -1;
    }
    const bool backward = (flags & kBackward) != 0;
    int from = ResolveStart(start, backward, length);
    if (from >= length) {
        if (!backward) {
            return -1;
        }
        from = length - 1;
    }
    auto matchesAt = [&](int index) {
        const size_t offset = static_cast<size_t>(offsets[index]);
        if (offset + needle.size() > text.size()) {
            return false;
        }
        for (size_t i = 0; i < needle.size(); ++i) {
            const auto a = static_cast<unsigned char>(text[offset + i]);
            const auto b = static_cast<unsigned char>(needle[i]);
            if ((flags & kNoCase) != 0 ? Fold(a) != Fold(b) : a != b) {
                return false;
            }
        }
        return true;
    };
    const int after = (flags & kAfter) != 0 ? needleLength : 0;
    if ((flags & kAnchored) != 0) {
        return matchesAt(from) ? from + after : -1;
    }
    const int last = length - needleLength;
    if (backward) {
        for (int index = std::min(from, last); index >= 0; --index) {
            if (matchesAt(index)) {
                return index + after;
            }
        }
        return -1;
    }
    for (int index = from; index <= last; ++index) {
        if (matchesAt(index)) {
            return index + after;
        }
    }
    return -1;
}

// FindChar as documented: decode each candidate, fold ASCII for the no-case search.
int ReferenceFindChar(const std::string& text, unsigned int codePoint, unsigned int flags, int start)
{
    const std::vector<int> offsets = CharOffsets(text);
    const int length = static_cast<int>(offsets.size());
    if (length == 0) {
        return -1;
    }
    const bool backward = (flags & kBackward) != 0;
    int from = ResolveStart(start, backward, length);
    if (from >= length) {
        if (!backward) {
            return -1;
        }
        from = length - 1;
    }
    const bool noCase = (flags & kNoCase) != 0 && codePoint < 128;
    const unsigned int wanted = noCase ? LowerAsciiChar(codePoint) : codePoint;
    auto matchesAt = [&](int index) {
        unsigned int c = DecodeUtf8Char(text.c_str() + offsets[index]);
        return (noCase && c < 128 ? LowerAsciiChar(c) : c) == wanted;
    };
    const int after = (flags & kAfter) != 0 ? 1 : 0;
    if ((flags & kAnchored) != 0) {
        return matchesAt(from) ? from + after : -1;
    }
    for (int index = from; backward ? index >= 0 : index < length; index += backward ? -1 : 1) {
        if (matchesAt(index)) {
            return index + after;
        }
    }
    return -1;
}

} // namespace

TEST(TStringSearch, TableAnswersAlikeOnAsciiMultiByteAndMalformedText)
{
    struct Case {
        const char* text;
        const char* needle;
        unsigned int flags;
        int start;
        int expected;
    };
    // x, y and z become multi-byte characters in the second run.
    const Case cases[] = {
        {"axbyczaxbycz", "by", 0, N, 2},
        {"axbyczaxbycz", "by", kAfter, N, 4},
        {"axbyczaxbycz", "by", 0, 3, 8},
        {"axbyczaxbycz", "by", kBackward, N, 8},
        {"axbyczaxbycz", "by", kBackward, 7, 2},
        {"axbyczaxbycz", "by", kBackward | kAfter, N, 10},
        {"axbyczaxbycz", "Cz", kNoCase, N, 4},
        {"axbyczaxbycz", "Cz", kNoCase | kBackward, -1, 10},
        {"axbyczaxbycz", "BY", 0, N, -1},
        {"axbyczaxbycz", "cz", 0, N, 4},
        {"axbyczaxbycz", "cz", 0, 5, 10},
        {"axbyczaxbycz", "cz", 0, 11, -1}, // the match would run past the end
        {"axbyczaxbycz", "z", 0, -1, 11},
        {"axbyczaxbycz", "axbycz", kBackward, N, 6},
        {"axbyczaxbycz", "axbycz", kBackward, 5, 0},
        {"axbyczaxbycz", "axbyczaxbyczq", 0, N, -1},
        {"axbyczaxbycz", "yc", kAnchored, 3, 3},
        {"axbyczaxbycz", "yc", kAnchored, 2, -1},
        {"axbyczaxbycz", "yc", kAnchored | kBackward | kAfter, 9, 11},
        {"axbyczaxbycz", "q", 0, N, -1},
        {"axbyczaxbycz", "q", kBackward, N, -1},
        {"axbyczaxbycz", "a", 0, 1000, -1},
        {"axbyczaxbycz", "a", kBackward, 1000, 6},
        {"axbyczaxbycz", "a", 0, -1000, 0},
        {"ZZZzzz", "zz", kBackward, N, 4},
        {"ZZZzzz", "zz", 0, 1, 3},
    };
    for (const Case& c : cases) {
        const std::string ascii = c.text;
        const std::string multiByte = WithMultiByte(c.text);
        const std::string needle = WithMultiByte(c.needle);
        const int asciiResult = TString(ascii.c_str()).Find(c.needle, c.flags, c.start);
        const int multiByteResult = TString(multiByte.c_str()).Find(needle.c_str(), c.flags, c.start);
        const int malformedResult = MalformedTwin(multiByte).Find(needle.c_str(), c.flags, c.start);
        const std::string what = std::string(c.text) + " / " + c.needle + " flags " + std::to_string(c.flags)
            + " start " + std::to_string(c.start);
        EXPECT_EQ(c.expected, asciiResult) << what;
        EXPECT_EQ(c.expected, multiByteResult) << what;
        EXPECT_EQ(c.expected, malformedResult) << what;
    }
}

TEST(TStringSearch, ComparisonAndEqualityFollowTheBytes)
{
    const char* const texts[] = {
        "", "a", "A", "ab", "abc", "abd", "ABC", "axbyc", "axbyd", "Axbyc", "ay", "az", "[", "_", "x", "zz"};
    for (const char* a : texts) {
        for (const char* b : texts) {
            for (bool multiByte : {false, true}) {
                const std::string left = multiByte ? WithMultiByte(a) : a;
                const std::string right = multiByte ? WithMultiByte(b) : b;
                const int sign = (left > right) - (left < right); // std::string compares unsigned bytes
                std::string leftFolded;
                std::string rightFolded;
                for (char c : left) {
                    leftFolded += static_cast<char>(Fold(static_cast<unsigned char>(c)));
                }
                for (char c : right) {
                    rightFolded += static_cast<char>(Fold(static_cast<unsigned char>(c)));
                }
                const int foldedSign = (leftFolded > rightFolded) - (leftFolded < rightFolded);
                const TString l(left.c_str());
                const TString r(right.c_str());
                const int result = l.Compare(r);
                const int foldedResult = l.Compare(r, kNoCase);
                EXPECT_EQ(sign, (result > 0) - (result < 0)) << left << " vs " << right;
                EXPECT_EQ(foldedSign, (foldedResult > 0) - (foldedResult < 0)) << left << " vs " << right;
                EXPECT_EQ(sign == 0, l == r) << left << " vs " << right;
                EXPECT_EQ(sign != 0, l != r) << left << " vs " << right;
                EXPECT_EQ(sign < 0, l < r) << left << " vs " << right;
            }
        }
    }
}

TEST(TStringSearch, CharacterPositionsOfAsciiAndMultiByteText)
{
    for (bool multiByte : {false, true}) {
        const std::string text = multiByte ? WithMultiByte("xaybzcxaybzc") : "xaybzcxaybzc";
        const TString s(text.c_str());
        EXPECT_EQ(12, s.Length());
        EXPECT_EQ(!multiByte, s.IsAscii());
        // Jump about so the position cache moves both ways.
        for (int index : {11, 3, 7, 0, 12, 5, 4, 10, 1}) {
            const std::vector<int> offsets = CharOffsets(text);
            const unsigned int expected = index < 12 ? DecodeUtf8Char(text.c_str() + offsets[index]) : 0;
            EXPECT_EQ(expected, s.CharAt(index)) << multiByte << " @" << index;
            const std::string tail = index < 12 ? text.substr(static_cast<size_t>(offsets[index])) : "";
            EXPECT_EQ(tail, Str(s.Mid(index))) << multiByte << " @" << index;
        }
        EXPECT_EQ(multiByte ? WithMultiByte("aybzcx") : "aybzcx", Str(s.Mid(1, 6)));
        EXPECT_EQ(4, s.FindChar(multiByte ? 0x1D11E : 'z'));
        EXPECT_EQ(10, s.FindChar(multiByte ? 0x1D11E : 'z', kBackward));
        EXPECT_EQ(8, s.FindChar(multiByte ? 0x20AC : 'y', 0, 4));
        EXPECT_EQ(-1, s.FindChar(0xFEFF));
        EXPECT_EQ(-1, s.FindChar(0x110000));
    }
    // The non-characters that EncodeUtf8Char refuses can still be found in a text.
    const TString nonCharacters("a\xEF\xBB\xBF"
                                "b\xEF\xBF\xBF");
    EXPECT_EQ(1, nonCharacters.FindChar(0xFEFF));
    EXPECT_EQ(3, nonCharacters.FindChar(0xFFFF));
    // Overlong forms decode to the code point they spell, and are found through the walks.
    EXPECT_EQ(1, TString("x\xC1\x81").FindChar('A'));
}

TEST(TStringSearch, RandomTextsAnswerLikeTheReference)
{
    // Pieces of text: ASCII letters in both cases, multi-byte characters, and now and then a
    // malformed piece, so that both the fast paths and the walks are held to the reference.
    const char* const pieces[]
        = {"a", "b", "A", "B", "n", "\xC3\xA9", "\xC3\x89", "\xE2\x82\xAC", "\xF0\x9D\x84\x9E", "ab",
            "\xE2\x82\xAC"
            "a"};
    const char* const malformed[] = {"\x80", "\xC3", "\xE2\x82", "\xC1\x81", "\xF8\x88\x80\x80"};
    std::mt19937 random(20240611);
    auto pick = [&](int count) { return static_cast<int>(random() % static_cast<unsigned int>(count)); };
    auto makeText = [&](int maxPieces, bool allowMalformed) {
        std::string text;
        const int count = pick(maxPieces + 1);
        for (int i = 0; i < count; ++i) {
            text += allowMalformed && pick(12) == 0 ? malformed[pick(5)] : pieces[pick(11)];
        }
        return text;
    };
    for (int round = 0; round < 3000; ++round) {
        const bool allowMalformed = round % 3 == 0;
        const bool longer = round % 5 == 0; // long enough for many word-sized steps
        const std::string text = makeText(longer ? 90 : 24, allowMalformed);
        std::string needle = makeText(longer ? 9 : 3, allowMalformed);
        if (needle.empty()) {
            needle = "a";
        }
        const unsigned int flags = static_cast<unsigned int>(pick(32)) & ~kAll;
        const int length = Utf8CharCount(text.c_str());
        const int start = pick(4) == 0 ? N : pick(length + 5) - 2 - (pick(3) == 0 ? length : 0);
        const TString s(text.c_str());
        s.CharAt(pick(length + 1)); // somewhere for the position cache
        const std::string what = "text '" + text + "' needle '" + needle + "' flags " + std::to_string(flags)
            + " start " + std::to_string(start);
        ASSERT_EQ(ReferenceFind(text, needle, flags, start), s.Find(needle.c_str(), flags, start)) << what;
        const unsigned int codePoint = DecodeUtf8Char(needle.c_str());
        ASSERT_EQ(ReferenceFindChar(text, codePoint, flags, start), s.FindChar(codePoint, flags, start))
            << what;
    }
}

TEST(TStringSearch, EditsKeepLengthsAndSearchesRight)
{
    // Every edit either keeps what it knows about the text or forgets it; afterwards the
    // lengths, positions and searches must still agree with a fresh look at the text.
    const char* const pieces[]
        = {"a", "B", "n", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9D\x84\x9E", "\x80", "\xC3"};
    std::mt19937 random(77);
    auto pick = [&](int count) { return static_cast<int>(random() % static_cast<unsigned int>(count)); };
    auto makePiece = [&](bool valid) {
        std::string text;
        for (int i = pick(4); i > 0; --i) {
            text += pieces[pick(valid ? 6 : 8)];
        }
        return text;
    };
    for (int round = 0; round < 300; ++round) {
        TString s(makePiece(true).c_str());
        s.Length(); // classified from the start, so that the edits have something to keep
        const bool valid = round % 2 == 0;
        for (int step = 0; step < 12; ++step) {
            const std::string piece = makePiece(valid);
            const int where = pick(s.Length() + 2) - 1;
            switch (pick(8)) {
            case 0:
                s += TString(piece.c_str());
                break;
            case 1:
                s.Insert(where, piece.c_str());
                break;
            case 2:
                s.Erase(where, pick(4) - 1);
                break;
            case 3:
                s.Replace(
                    piece.empty() ? "a" : piece.c_str(), makePiece(valid).c_str(), pick(2) == 0 ? kAll : 0);
                break;
            case 4:
                s.AppendChar(pick(2) == 0 ? 'q' : 0x20AC);
                break;
            case 5:
                s = s.Mid(where, pick(6) - 1);
                break;
            case 6:
                s.MakeLower();
                break;
            default:
                s.Append(piece.c_str(), static_cast<int>(piece.size()));
                break;
            }
            const std::string text = Str(s);
            if (!valid) {
                continue; // counts kept through edits of malformed text need not match a fresh count
            }
            ASSERT_EQ(Utf8CharCount(text.c_str()), s.Length()) << text;
            const TString fresh(text.c_str());
            for (int index = -1; index <= s.Length(); ++index) {
                ASSERT_EQ(fresh.CharAt(index), s.CharAt(index)) << text << " @" << index;
            }
            ASSERT_EQ(fresh.IsAscii(), s.IsAscii()) << text;
            for (const char* needle : {"a", "n", "\xE2\x82\xAC", "\xC3\xA9n"}) {
                ASSERT_EQ(ReferenceFind(text, needle, 0, N), s.Find(needle)) << text << " / " << needle;
                ASSERT_EQ(ReferenceFind(text, needle, kBackward, N), s.Find(needle, kBackward))
                    << text << " / " << needle;
            }
        }
    }
}
