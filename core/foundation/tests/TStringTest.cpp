/*
 * Exercises a UTF-8 string whose indexes count characters and whose copies share one text record
 * until an edit, or an indexed read on a foreign thread, gives a handle its own. Tables of inputs
 * run through one operation at a time, and the expected values are literals or come from walking
 * the bytes with the Utf8 helpers. The record also holds a position cache, so several tests first
 * read a character to place that cache, then edit, then read again; the order of those calls is
 * part of the test. The last tests move handles between engine threads and compare buffer
 * addresses to tell sharing from copying.
 */
#include "StringTestHelpers.h"

#include "core/foundation/TString.h"
#include "core/foundation/TThread.h"
#include "core/foundation/Utf8.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

using namespace Velt;

namespace {

using namespace StringTest;

// Length as maintained through edits must match a fresh count of the text.
void ExpectConsistentLength(const TString& s)
{
    // The character count stops at the first NUL and so does the std::string in the next check, so
    // this helper suits texts without embedded NULs. It also needs text whose count adds up
    // through edits, which a lead byte that swallows appended characters breaks.
    EXPECT_EQ(Utf8CharCount(s.c_str()), s.Length()) << s.c_str();
    EXPECT_EQ(static_cast<int>(std::string(s.c_str()).size()), s.ByteLength()) << s.c_str();
}

} // namespace

TEST(TString, NullAndEmptyStringsAreTheSameEmptyText)
{
    const TString null;
    const TString empty("");
    // The cast picks the const char* constructor, so this checks that a null pointer is accepted
    // and gives the same empty text as the other two.
    const TString fromNullPointer(static_cast<const char*>(nullptr));
    for (const TString* s : {&null, &empty, &fromNullPointer}) {
        EXPECT_EQ(0, s->Length());
        EXPECT_EQ(0, s->ByteLength());
        EXPECT_STREQ("", s->c_str());
        EXPECT_TRUE(s->IsEmpty());
        EXPECT_TRUE(s->IsAscii());
        // Reading past the end yields 0 instead of failing, and on an empty text index 0 is
        // already past the end.
        EXPECT_EQ(0u, s->CharAt(0));
        EXPECT_EQ(-1, s->Find("a"));
        EXPECT_EQ(-1, s->FindChar('a'));
        EXPECT_TRUE(s->Mid(0).IsEmpty());
    }
    EXPECT_TRUE(null == empty);
    EXPECT_FALSE(null != empty);
    EXPECT_EQ(0, null.Compare(empty));
    EXPECT_EQ(0, empty.Compare(null, kNoCase));
    // Neither text sorts before the other, so an ordered container such as std::map treats a null
    // and an empty string as the same key.
    EXPECT_FALSE(null < empty);
    EXPECT_FALSE(empty < null);
}

TEST(TString, LengthsAndCharAtCountCharacters)
{
    // é takes two bytes, C3 A9, so the five characters fill six bytes and every index after 1
    // differs from its byte offset.
    const TString s("h\xC3\xA9llo"); // héllo
    EXPECT_EQ(5, s.Length());
    EXPECT_EQ(6, s.ByteLength());
    EXPECT_FALSE(s.IsAscii());
    EXPECT_TRUE(TString("plain ascii").IsAscii());

    struct Case {
        int index;
        unsigned int expected;
    };
    // Negative indexes count back from the end and clamp to the first character, while indexes
    // past the end give 0. With five characters, -4 becomes 1 and reads é (0xE9); -6 becomes -1
    // and clamps to 0, reading 'h'. INT_MIN and INT_MAX check that this arithmetic does not
    // overflow.
    const Case cases[] = {{0, 'h'}, {1, 0xE9}, {2, 'l'}, {4, 'o'}, {5, 0}, {100, 0}, {INT_MAX, 0}, {-1, 'o'},
        {-4, 0xE9}, {-5, 'h'}, {-6, 'h'}, {INT_MIN, 'h'}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, s.CharAt(c.index)) << c.index;
    }
}

TEST(TString, CharAtInAnyOrderAgreesWithAForwardWalk)
{
    // Exercises the position cache in every direction (forward, short steps back, jumps to
    // the start) on valid text and on malformed text, where a byte that looks like a lead
    // or a continuation may belong to a neighbouring sequence.
    const char* const texts[] = {
        "a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E"
        "b\xC3\xA9z",
        "te\xB3xy",           // a stray continuation byte after ASCII
        "\xC3\xC3\x80\x80zz", // a lead swallowing another lead
        "\xE2"
        "A\x80\xE2\x82zzz", // leads announcing more than follows
        "\x80\x80\x80\xF0\x80\x80\x80\x80\x80q",
    };
    // Steps up, back down, repeats an index and jumps. The first text has seven characters, so 6
    // is its last; the second has five bytes, so 5 and 6 lie past its end and must read as 0.
    const int order[] = {0, 1, 2, 3, 4, 5, 6, 6, 5, 4, 3, 2, 1, 0, 6, 1, 5, 2, 4, 3, 3, 0, 5, 4};
    for (const char* text : texts) {
        std::vector<unsigned int> expected;
        // The forward walk is the reference: the sequence length at each position decides where
        // the next character starts, even in malformed text. CharAt must agree with it whichever
        // position it starts looking from.
        for (const char* p = text; *p != '\0'; p += Utf8SequenceBytes(p)) {
            expected.push_back(DecodeUtf8Char(p));
        }
        const TString s(text);
        // A wrong count stops the test here, since the lookups below would otherwise fail for the
        // same reason and hide it.
        ASSERT_EQ(static_cast<int>(expected.size()), s.Length());
        for (int index : order) {
            const unsigned int want = index < static_cast<int>(expected.size()) ? expected[index] : 0;
            EXPECT_EQ(want, s.CharAt(index)) << text << " @" << index;
        }
    }
}

TEST(TString, EditsOfMalformedTextStayInsideTheText)
{
    // Found by fuzzing: a backward cache walk that misread a stray continuation byte made
    // Replace splice past the end of the text.
    TString text("te\xB3");
    text.Mid(2); // parks the position cache at the end
    TString edited(text);
    // Index -1 is the stray byte, and an anchored search tries that one position, where "e\xB3"
    // does not match. The edit must therefore leave the text alone.
    edited.Replace(TString("e\xB3"), "x", TStringSearchFlags(kNoCase, kAnchored), -1);
    EXPECT_EQ("te\xB3", Str(edited));
    // Without the anchor the search finds the needle at index 1 and replaces both of its
    // characters, so three characters become two.
    edited.Replace(TString("e\xB3"), "x", kAll);
    EXPECT_EQ("tx", Str(edited));
    EXPECT_EQ(2, edited.Length());

    // Counts add up through edits, so a lead byte that swallows the appended text leaves a
    // length above the characters really there; searches must still stop at the end.
    TString swallowing("\xE2");
    // The lone lead counts as one character and each append adds one, giving 3. Walked from the
    // start, however, E2 announces three bytes and takes 'a' and 'b' with it, so only one
    // character is there to be reached.
    swallowing.AppendChar('a').AppendChar('b');
    // This second handle is what makes MakeLower detach; it has to stay alive until that call.
    const TString shared(swallowing);
    swallowing.MakeLower(); // detaching gives a record of exactly the text's size
    EXPECT_EQ(3, swallowing.Length());
    EXPECT_EQ(-1, swallowing.Find("b"));
    EXPECT_EQ(-1, swallowing.Find("b", kBackward));
    EXPECT_EQ(-1, swallowing.FindChar('b'));
    // Index 2 is below the kept length of 3 but beyond the single character a walk can reach, so
    // the lookup has to stop at the terminator rather than trust the length.
    EXPECT_EQ(0u, swallowing.CharAt(2));
    EXPECT_TRUE(swallowing.Mid(1).IsEmpty());
}

TEST(TString, MidNormalisesStartAndCount)
{
    const TString s("abcdef");
    struct Case {
        int start;
        int count;
        const char* expected;
    };
    // A count of -1 takes the rest, yet -2 gives nothing. A negative start counts from the end and
    // clamps to 0: with six characters, -3 starts at 3, and -100 starts at 0. For {2, INT_MAX} the
    // sum of start and count would overflow an int, so the count has to be limited to the four
    // characters left.
    const Case cases[] = {
        {-3, -1, "def"},
        {2, 100, "cdef"},
        {6, -1, ""},
        {0, 0, ""},
        {1, -2, ""},
        {-100, 2, "ab"},
        {INT_MAX, 1, ""},
        {2, INT_MAX, "cdef"},
        {INT_MIN, 1, "a"},
        {0, -1, "abcdef"},
        {5, 1, "f"},
    };
    for (const Case& c : cases) {
        const TString part = s.Mid(c.start, c.count);
        EXPECT_EQ(c.expected, Str(part)) << c.start << "," << c.count;
        ExpectConsistentLength(part);
    }
    const TString utf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E"
                       "b");
    // Skips the one-byte 'a' and takes characters of two, three and four bytes, so three
    // characters must come out as nine bytes.
    EXPECT_EQ("\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E", Str(utf8.Mid(1, 3)));
    EXPECT_EQ(3, utf8.Mid(1, 3).Length());
}

namespace {

// The characters of a valid text one string each, for checking positions against.
std::vector<std::string> SplitCharacters(const std::string& text)
{
    std::vector<std::string> characters;
    // Each step moves by the length its lead byte announces, so a truncated sequence at the end
    // would carry the pointer past the terminator. Callers must pass well-formed text.
    for (const char* p = text.c_str(); *p != '\0'; p += Utf8SequenceBytes(p)) {
        characters.emplace_back(p, static_cast<size_t>(Utf8SequenceBytes(p)));
    }
    return characters;
}

std::string JoinCharacters(const std::vector<std::string>& characters, size_t start, size_t count)
{
    std::string joined;
    // The second condition cuts the range at the end, so a start at or past the end gives "" and a
    // count larger than what is left is harmless.
    for (size_t i = start; i < start + count && i < characters.size(); ++i) {
        joined += characters[i];
    }
    return joined;
}

} // namespace

TEST(TString, FarJumpsInALongTextFindTheRightCharactersBeforeAndAfterEdits)
{
    // Long mixed text read at positions far apart, back and forth, so that lookups start from
    // the kept character positions rather than from a walk; after every kind of edit the
    // text is read the same way again, where positions kept from before would be wrong.
    std::string text;
    // Three rounds add two, three and one characters in 3, 5 and 4 bytes, so 120 rounds make 240
    // characters in 480 bytes, and character and byte offsets drift steadily apart.
    for (int i = 0; i < 120; ++i) {
        // "bc" stands in a literal of its own because a hex escape runs on over every following
        // hex digit; "\xAC" directly followed by "bc" would be read as one oversized escape.
        text += i % 3 == 0 ? "a\xC3\xA9"
                           : (i % 3 == 1 ? "\xE2\x82\xAC"
                                           "bc"
                                         : "\xF0\x9D\x84\x9E");
    }
    TString s(text.c_str());
    // The edits build on each other, since they all work on the same string. The length goes 240
    // unedited, 243 after the insert, 238 after the erase, 238 after the one-for-one replace, 239
    // after the prefix and 240 after the append.
    const std::function<void(TString&)> edits[] = {
        [](TString&) {},
        [](TString& t) { t.Insert(1, TString("\xC3\xB6\xC3\xB6x")); },
        [](TString& t) { t.Erase(3, 5); },
        [](TString& t) { t.Replace(TString("\xE2\x82\xAC"), TString("E"), kAll); },
        [](TString& t) { t = TString("\xE2\x82\xAC") + t; },
        [](TString& t) { t.AppendChar(0x1F600); },
    };
    const int order[] = {200, 3, 150, 17, 260, 90, 91, 40, 239, 0, 120, 64, 31, 32, 33, 250, 1};
    for (const auto& edit : edits) {
        edit(s);
        // Splits the text afresh after each edit, so the expected characters owe nothing to
        // positions kept from before it.
        const std::vector<std::string> characters = SplitCharacters(Str(s));
        ASSERT_EQ(static_cast<int>(characters.size()), s.Length());
        for (int index : order) {
            // The modulo brings indexes beyond the current length back into range: with 240
            // characters, 260 reads index 20.
            const size_t at = static_cast<size_t>(index) % characters.size();
            EXPECT_EQ(DecodeUtf8Char(characters[at].c_str()), s.CharAt(static_cast<int>(at))) << at;
            EXPECT_EQ(JoinCharacters(characters, at, 5), Str(s.Mid(static_cast<int>(at), 5))) << at;
        }
    }
}

namespace {

// A valid text of the given number of characters, cycling through the given ones.
std::string CharacterCycle(int chars, const std::vector<std::string>& cycle)
{
    // Cuts the cycle off wherever the count is reached, so a text shorter than one cycle holds
    // only its first characters.
    std::string text;
    for (int i = 0; i < chars; ++i) {
        text += cycle[static_cast<size_t>(i) % cycle.size()];
    }
    return text;
}

// The first piece or character of s that differs from the characters, read from starts that
// jump back and forth; "" when all agree.
std::string FirstWrongPiece(const TString& s, const std::vector<std::string>& characters)
{
    const int length = static_cast<int>(characters.size());
    const int counts[] = {0, 1, 3, 15, 16, 17, 40, -1};
    for (int k = 0; k <= length; ++k) {
        // Stepping by 7 modulo length + 1 jumps about yet reaches each start once, including the
        // one at the end, as long as 7 does not divide length + 1. For 16 characters the starts
        // run 0, 7, 14, 4, 11, 1 and so on. A length such as 20 would revisit 0, 7 and 14 and skip
        // the rest; none of the lengths used below does that.
        const int start = (k * 7) % (length + 1);
        const std::string where = "@" + std::to_string(start);
        const unsigned int expected
            = start < length ? DecodeUtf8Char(characters[static_cast<size_t>(start)].c_str()) : 0;
        // Reading a character first also places the position cache at this start before the pieces
        // are taken from it.
        if (s.CharAt(start) != expected) {
            return "CharAt" + where;
        }
        for (int count : counts) {
            // -1 asks Mid for everything to the end; the full character count stands in for it
            // here, because JoinCharacters stops at the end by itself.
            const size_t wanted = count < 0 ? characters.size() : static_cast<size_t>(count);
            const std::string piece = JoinCharacters(characters, static_cast<size_t>(start), wanted);
            const TString got = s.Mid(start, count);
            // The length is checked apart from the bytes, since a piece can carry the right text
            // and still have been given a wrong character count.
            if (Str(got) != piece || got.Length() != Utf8CharCount(piece.c_str())) {
                return "Mid" + where + "," + std::to_string(count) + ": " + Str(got);
            }
        }
    }
    return "";
}

} // namespace

TEST(TString, PiecesOfValidTextOfEveryShapeHoldTheirCharacters)
{
    // Lengths around the 16 characters that a group of kept positions covers, characters as
    // wide as four bytes, and a text that is ASCII but for its end; each text is read through
    // its only handle and again while a copy shares it, the two ways that Mid takes.
    const std::string wide = "\xF0\x9D\x84\x9E";
    // The third cycle is fifteen ASCII characters and an é. Texts of up to 15 characters are
    // therefore pure ASCII, the one of 16 has its only multi-byte character last, and from 17 on
    // ASCII follows it.
    const std::vector<std::vector<std::string>> cycles = {
        {"a", "\xC3\xA9", "\xE2\x82\xAC", wide},
        {wide},
        {"x", "y", "z", "w", "v", "u", "t", "s", "r", "q", "p", "o", "n", "m", "l", "\xC3\xA9"},
    };
    for (const auto& cycle : cycles) {
        for (int chars : {1, 2, 15, 16, 17, 31, 32, 33, 47, 100}) {
            const std::string text = CharacterCycle(chars, cycle);
            const std::vector<std::string> characters = SplitCharacters(text);
            const TString s(text.c_str());
            EXPECT_EQ("", FirstWrongPiece(s, characters)) << "alone: " << text;
            // Holding this copy is what changes the second pass: s no longer owns its record alone
            // while it is read.
            const TString copy(s);
            EXPECT_EQ("", FirstWrongPiece(s, characters)) << "shared: " << text;
        }
    }
}

TEST(TString, FindHonoursEveryFlagAndStart)
{
    struct Case {
        const char* text;
        const char* needle;
        unsigned int flags;
        int start;
        int expected;
    };
    // A forward search tries matches at or after the start; a backward one tries the start and
    // lower indexes, so "abc" from 2 in "abcabc" gives 0. kAnchored tests the start alone, so 2
    // fails where 3 matches. kAfter adds the needle's characters to the result: a match at 3
    // returns 6, which may equal the length. Results count characters, not bytes, so "bc" after a
    // two-byte À is at 1.
    const Case cases[] = {
        {"abcb", "b", 0, N, 1},
        {"abcb", "b", kAfter, N, 2},
        {"abcb", "b", kBackward, N, 3},
        {"abcb", "b", kBackward | kAfter, N, 4},
        {"abc", "B", kNoCase, N, 1},
        {"abc", "B", 0, N, -1},
        {"ABC", "bc", kNoCase | kAfter, N, 3},
        {"\xC3\xA9", "\xC3\x89", kNoCase, N, -1}, // é vs É: non-ASCII letters are not folded
        {"abcabc", "abc", 0, 1, 3},
        {"abcabc", "abc", 0, -3, 3},
        {"abcabc", "abc", 0, -1000, 0},
        {"abcabc", "abc", 0, 1000, -1},
        {"abcabc", "abc", 0, INT_MAX, -1},
        {"abcabc", "abc", kBackward, N, 3},
        {"abcabc", "abc", kBackward, 2, 0},
        {"abcabc", "abc", kBackward, 1000, 3}, // past the end: starts at the last character
        {"abcabc", "abc", kBackward, -1, 3},
        {"abcabc", "abc", kAnchored, 3, 3},
        {"abcabc", "abc", kAnchored, 2, -1},
        {"abcabc", "abc", kAnchored, N, 0},
        {"abcabc", "abc", kAnchored | kBackward, 3, 3},
        {"abcabc", "abc", kAnchored | kBackward, 4, -1},
        {"abcabc", "abc", kAnchored | kAfter, 3, 6},
        {"ab", "abc", 0, N, -1},
        {"ab", "abc", kBackward, N, -1},
        {"ab", "\xE2\x82\xAC", 0, N, -1}, // a needle longer in bytes than what is left
        {"ab", "b\xE2\x82\xAC", kBackward, N, -1},
        {"a\xC3\xB1oa\xC3\xB1o", "\xC3\xB1o", 0, N, 1},
        {"a\xC3\xB1oa\xC3\xB1o", "\xC3\xB1o", kAfter, N, 3},
        {"a\xC3\xB1oa\xC3\xB1o", "\xC3\xB1o", kBackward, N, 4},
        {"\xC3\x80"
         "bc\xC3\xA0"
         "BC",
            "bc", kNoCase, N, 1},
        {"\xC3\x80"
         "bc\xC3\xA0"
         "BC",
            "bc", kNoCase | kBackward, N, 4},
        {"\xC3\x80"
         "bc\xC3\xA0"
         "BC",
            "BC", 0, 2, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, TString(c.text).Find(c.needle, c.flags, c.start))
            << c.text << " / " << c.needle << " flags " << c.flags << " start " << c.start;
    }
}

TEST(TString, FindCharHonoursEveryFlagAndStart)
{
    struct Case {
        // Held as std::string rather than const char* so that a case can contain a NUL.
        std::string text;
        unsigned int c;
        unsigned int flags;
        int start;
        int expected;
    };
    // A forward start at or past the end finds nothing, but a backward one is pulled in to the
    // last character, so 99 still finds 'o' at 4. In "€!€!" the start -2 becomes 2, which is the
    // second €, and the match is at 3.
    const Case cases[] = {
        // ASCII text: byte offsets are the character indexes.
        {"hello", 'h', 0, N, 0},
        {"hello", 'o', 0, N, 4},
        {"hello", 'o', kAfter, N, 5},
        {"hello", 'o', 0, 4, 4},
        {"hello", 'o', 0, -1, 4},
        {"hello", 'h', 0, -99, 0},
        {"hello", 'h', 0, 1, -1},
        {"hello", 'o', 0, 5, -1},
        {"hello", 'o', 0, 99, -1},
        {"hello", 'x', 0, N, -1},
        {"hello", 'L', kNoCase | kAfter, 3, 4},
        {"a1b1", '1', kNoCase, 2, 3},
        {"", 'a', 0, N, -1},
        {"", 'a', 0, 0, -1},
        // Characters end at an embedded NUL, as Length counts them.
        {std::string("ab\0cd", 5), 'b', 0, N, 1},
        {std::string("ab\0cd", 5), 'c', 0, N, -1},
        // Multi-byte text: the index counts the characters before the match.
        {"\xE2\x82\xAC\xE2\x82\xAC!", '!', 0, N, 2},
        {"\xE2\x82\xAC!\xE2\x82\xAC!", '!', kAfter, 2, 4},
        {"\xE2\x82\xAC!\xE2\x82\xAC!", '!', 0, -2, 3},
        {"h\xC3\xA9llo", 0xE9, 0, N, 1},
        {"h\xC3\xA9llo", 'l', 0, N, 2},
        {"h\xC3\xA9llo", 'l', kAfter, N, 3},
        {"h\xC3\xA9llo", 'l', kBackward, N, 3},
        {"h\xC3\xA9llo", 'l', kBackward | kAfter, N, 4},
        {"h\xC3\xA9llo", 'L', kNoCase, N, 2},
        {"h\xC3\xA9llo", 'L', 0, N, -1},
        {"h\xC3\xA9llo", 0xC9, kNoCase, N, -1}, // É does not find é
        {"h\xC3\xA9llo", 'l', kAnchored, 2, 2},
        {"h\xC3\xA9llo", 'l', kAnchored, 1, -1},
        {"h\xC3\xA9llo", 'l', 0, -2, 3},
        {"h\xC3\xA9llo", 'h', kBackward, -2, 0},
        {"h\xC3\xA9llo", 'o', kBackward, 99, 4},
        {"h\xC3\xA9llo", 'o', 0, 5, -1},
        {"h\xC3\xA9llo", 'x', 0, N, -1},
        {"h\xC3\xA9llo", 'x', kBackward, N, -1},
    };
    for (const Case& c : cases) {
        // The size is passed along because a plain pointer would end at the embedded NUL, and 'c'
        // behind it would then be missing for the wrong reason.
        const TString text(c.text.data(), static_cast<int>(c.text.size()));
        EXPECT_EQ(c.expected, text.FindChar(c.c, c.flags, c.start))
            << c.text << " / " << c.c << " flags " << c.flags << " start " << c.start;
    }
}

TEST(TString, FindFirstOf)
{
    const TString s("hello w\xC3\xB6rld\xE2\x82\xAC");
    // The earliest position in the text decides, not the order within the set: 'o' at 4 wins over
    // the space at 5 although the space is listed first.
    EXPECT_EQ(4, s.FindFirstOf(" o"));
    EXPECT_EQ(5, s.FindFirstOf(" o", 5));
    // Members of the set are whole characters. ö sits at index 7 and € at 11, the last of twelve,
    // so starting at 8 or at -1 gives 11, while a start of 12 is the end and gives -1.
    EXPECT_EQ(7, s.FindFirstOf("\xC3\xB6\xE2\x82\xAC"));
    EXPECT_EQ(11, s.FindFirstOf("\xE2\x82\xAC", 8));
    EXPECT_EQ(11, s.FindFirstOf("\xE2\x82\xAC", -1));
    EXPECT_EQ(-1, s.FindFirstOf("xyz"));
    EXPECT_EQ(-1, s.FindFirstOf(""));
    EXPECT_EQ(-1, s.FindFirstOf("h", 12));
    EXPECT_EQ(-1, TString().FindFirstOf("h"));
}

TEST(TString, EndsWithComparesTheLastBytes)
{
    struct Case {
        const char* text;
        const char* tail;
        bool ends;
    };
    // The comparison ignores character boundaries: the tail 82 AC matches although it is the last
    // two bytes of a €. An empty tail matches any of the texts, and a tail longer than the text
    // does not match.
    const Case cases[] = {
        {"cat.dae", ".dae", true},
        {"cat.DAE", ".dae", false},
        {".dae", ".dae", true},
        {"dae", ".dae", false},
        {"", ".dae", false},
        {"", "", true},
        {"cat", "", true},
        {"w\xC3\xB6rld\xE2\x82\xAC", "\xE2\x82\xAC", true},
        {"w\xC3\xB6rld\xE2\x82\xAC", "\x82\xAC", true},
        {"list]", "]", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.ends, TString(c.text).EndsWith(c.tail)) << c.text << " / " << c.tail;
    }
}

TEST(TString, ReplaceFollowsFlagsAndAlwaysEnds)
{
    struct Case {
        const char* text;
        const char* find;
        const char* replacement;
        unsigned int flags;
        int start;
        const char* expected;
    };
    // With kAll the search goes on beyond the inserted text, so "a" to "aa" terminates and "aaXaa"
    // with "aa" to "a" gives "aXa". Going backward, "aba" has index 2 replaced, then index 0, and
    // stops there. Anchored, each further match must begin right where the last replacement ended:
    // "aaa" becomes "bbb", while "xaa" fails at once. An empty needle changes nothing.
    const Case cases[] = {
        {"aXa", "a", "aa", kAll, N, "aaXaa"},
        {"aaa", "a", "b", 0, N, "baa"},
        {"aaa", "a", "b", kAll, N, "bbb"},
        {"aaa", "a", "b", kAll, 1, "abb"},
        {"aaa", "a", "b", kBackward, N, "aab"},
        {"aaa", "a", "b", kAll | kBackward, N, "bbb"},
        {"a", "a", "aa", kAll | kBackward, N, "aa"}, // must not wrap round to the end
        {"aba", "a", "aa", kAll | kBackward, N, "aabaa"},
        {"AbA", "a", "x", kAll | kNoCase, N, "xbx"},
        {"aXa", "a", "aa", kAll | kAfter, N, "aaXaa"}, // the after-match flag does not shift the edit
        {"xaxa", "a", "", kAll, N, "xx"},
        {"abc", "", "x", kAll, N, "abc"},
        {"", "a", "x", kAll, N, ""},
        {"h\xC3\xA9llo", "\xC3\xA9", "e", 0, N, "hello"},
        {"h\xC3\xA9ll\xC3\xA9", "l", "\xE2\x82\xAC", kAll, N, "h\xC3\xA9\xE2\x82\xAC\xE2\x82\xAC\xC3\xA9"},
        {"aaXaa", "aa", "a", kAll, N, "aXa"},
        {"aaa", "a", "b", kAll | kAnchored, 0, "bbb"},
        {"xaa", "a", "b", kAll | kAnchored, 0, "xaa"},
        {"abab", "ab", "ba", kAll, N, "baba"},
    };
    for (const Case& c : cases) {
        TString s(c.text);
        s.CharAt(-1); // park the position cache at the end, past every edit
        TString& result = s.Replace(c.find, c.replacement, c.flags, c.start);
        // Replace returns the string itself, not a copy, so calls can be chained.
        EXPECT_EQ(&s, &result);
        EXPECT_EQ(c.expected, Str(s)) << c.text << " / " << c.find << " -> " << c.replacement;
        ExpectConsistentLength(s);
        // Reading index 0 makes the cache travel back from the end it was parked at, which shows
        // up a position that the edit left stale. An empty result must read as 0.
        EXPECT_EQ(Utf8CharCount(c.expected) > 0 ? DecodeUtf8Char(c.expected) : 0u, s.CharAt(0));
    }
}

TEST(TString, InsertEraseAndLengthAfterEdits)
{
    struct InsertCase {
        const char* text;
        int index;
        const char* inserted;
        const char* expected;
    };
    // An index names the character to insert before, so -1 puts the text ahead of the last
    // character, and 100 clamps to the end. In "h€llo" index 2 is byte 4, one byte for 'h' and
    // three for €.
    const InsertCase inserts[] = {
        {"abc", 1, "XY", "aXYbc"},
        {"abc", 0, "XY", "XYabc"},
        {"abc", 3, "XY", "abcXY"},
        {"abc", 100, "XY", "abcXY"},
        {"abc", -1, "XY", "abXYc"},
        {"abc", -100, "XY", "XYabc"},
        {"abc", 1, "", "abc"},
        {"", 5, "XY", "XY"},
        {"h\xE2\x82\xACllo", 2, "\xC3\xA9", "h\xE2\x82\xAC\xC3\xA9llo"},
    };
    for (const InsertCase& c : inserts) {
        TString s(c.text);
        s.CharAt(-1);
        s.Insert(c.index, c.inserted);
        EXPECT_EQ(c.expected, Str(s)) << c.text << " @" << c.index;
        ExpectConsistentLength(s);
        // The byte offset of character 2 in the expected text gives the reference value. For "XY"
        // that offset is the terminator, so both sides are 0.
        EXPECT_EQ(DecodeUtf8Char(c.expected + Utf8ByteOffset(c.expected, 2)), s.CharAt(2));
    }

    struct EraseCase {
        const char* text;
        int start;
        int count;
        const char* expected;
    };
    // Start and count follow the same rules as in Mid. In the last case the range covers € and
    // 'b', four bytes, and the second € moves up to index 1.
    const EraseCase erases[] = {
        {"abcdef", 1, 2, "adef"},
        {"abcdef", -2, -1, "abcd"},
        {"abcdef", 2, 100, "ab"},
        {"abcdef", 2, INT_MAX, "ab"},
        {"abcdef", 6, 1, "abcdef"},
        {"abcdef", 0, 0, "abcdef"},
        {"abcdef", -100, 1, "bcdef"},
        {"abcdef", 0, 6, ""},
        {"", 0, 1, ""},
        {"a\xE2\x82\xAC"
         "b\xE2\x82\xAC"
         "c",
            1, 2,
            "a\xE2\x82\xAC"
            "c"},
    };
    for (const EraseCase& c : erases) {
        TString s(c.text);
        s.CharAt(-1);
        s.Erase(c.start, c.count);
        EXPECT_EQ(c.expected, Str(s)) << c.text << " " << c.start << "," << c.count;
        ExpectConsistentLength(s);
        // For an expected "" the offset of character 1 has to stay on the terminator, so this
        // relies on Utf8ByteOffset not running past the end of the text.
        EXPECT_EQ(DecodeUtf8Char(c.expected + Utf8ByteOffset(c.expected, 1)), s.CharAt(1));
    }
}

TEST(TString, InsertAndAppendOfItself)
{
    TString s("ab");
    // Source and target are the same text, so it must be read as it was before the edit: "ab" goes
    // between 'a' and 'b' and gives "aabb".
    s.Insert(1, s);
    EXPECT_EQ("aabb", Str(s));
    s += s;
    EXPECT_EQ("aabbaabb", Str(s));
    // The pointer leads into the buffer being extended. If the buffer has to grow, the two bytes
    // must be copied before the old memory is released.
    s.Append(s.c_str(), 2);
    EXPECT_EQ("aabbaabbaa", Str(s));
    // The needle is the string under edit, so it must keep its old value until the replacement is
    // complete.
    s.Replace(s, "x");
    EXPECT_EQ("x", Str(s));
}

TEST(TString, AppendCharEncodesOrRefuses)
{
    TString s("a");
    // The highest code point takes four bytes, which brings the text to five bytes but only two
    // characters.
    s.AppendChar(0x10FFFF);
    EXPECT_EQ(5, s.ByteLength());
    EXPECT_EQ(2, s.Length());
    EXPECT_EQ(0x10FFFFu, s.CharAt(1));
    // The byte order mark, a value above 0x10FFFF and 0 are all refused without a change, and a
    // refusal still returns the string, so the chain goes on.
    s.AppendChar(0xFEFF).AppendChar(0x110000).AppendChar(0);
    EXPECT_EQ(5, s.ByteLength());

    EXPECT_TRUE(TString(0xFEFFu).IsEmpty());
    EXPECT_TRUE(TString(0u).IsEmpty());
    EXPECT_EQ("\xE2\x82\xAC", Str(TString(0x20ACu)));
    EXPECT_EQ(1, TString(0x20ACu).Length());

    TString grown;
    for (unsigned int c = 'a'; c <= 'z'; ++c) {
        grown.AppendChar(c);
    }
    EXPECT_EQ("abcdefghijklmnopqrstuvwxyz", Str(grown));
    ExpectConsistentLength(grown);
}

TEST(TString, ConcatenationAndAssignment)
{
    const TString a("h\xC3\xA9");
    const TString b("llo");
    const TString sum = a + b;
    EXPECT_EQ("h\xC3\xA9llo", Str(sum));
    EXPECT_EQ(5, sum.Length());
    EXPECT_EQ("h\xC3\xA9!", Str(a + '!'));
    EXPECT_EQ("x"
              "h\xC3\xA9",
        Str("x" + a));
    EXPECT_EQ("llo", Str(TString() + b));
    EXPECT_EQ("llo", Str(b + TString()));

    TString s("abc");
    const TString& same = s; // through a reference, so that compilers do not flag the self-assignment
    s = same;
    EXPECT_EQ("abc", Str(s));
    // The new text starts one byte into the old one, so it has to be copied before the old buffer
    // is released or overwritten.
    s = s.c_str() + 1; // assignment from text inside its own buffer
    EXPECT_EQ("bc", Str(s));
    s.Assign("xyz123", 3);
    EXPECT_EQ("xyz", Str(s));
    // The explicit size keeps the bytes after the NUL, so the byte length covers all three.
    const TString run("a\0b", 3);
    EXPECT_EQ(3, run.ByteLength());
    EXPECT_EQ(1, run.Length()); // characters are counted up to the first NUL
    TString mixed("MiXed \xC3\x89Z");
    mixed.MakeLower();
    EXPECT_EQ("mixed \xC3\x89z", Str(mixed)); // multi-byte sequences untouched
}

TEST(TString, EditingACopyLeavesTheOriginalUntouched)
{
    // Each edit must really change the sample text, because the loop also checks that the copy
    // ends up different from the original.
    const std::vector<std::function<void(TString&)>> edits = {
        [](TString& s) { s += "!"; },
        [](TString& s) { s.Append("xy", 2); },
        [](TString& s) { s.AppendChar(0x20AC); },
        [](TString& s) { s.Insert(1, "ins"); },
        [](TString& s) { s.Erase(1, 2); },
        [](TString& s) { s.MakeLower(); },
        [](TString& s) { s.Replace("B", "b", kAll); },
        [](TString& s) { s.Assign("other", 5); },
        [](TString& s) { s = "assigned"; },
    };
    for (size_t i = 0; i < edits.size(); ++i) {
        // Made anew in each round, so every edit starts from a record that two handles share.
        const TString original("ABC\xC3\xA9"
                               "B");
        TString copy(original);
        // For const char* EXPECT_EQ compares addresses, not characters, which is what shows that
        // the copy holds the same buffer.
        EXPECT_EQ(original.c_str(), copy.c_str()); // shared until the edit
        edits[i](copy);
        EXPECT_EQ("ABC\xC3\xA9"
                  "B",
            Str(original))
            << "edit " << i;
        EXPECT_EQ(5, original.Length());
        EXPECT_NE(Str(original), Str(copy)) << "edit " << i;
    }
}

TEST(TString, CompareOrdersBytesOrAsciiFolded)
{
    struct Case {
        const char* a;
        const char* b;
        unsigned int flags;
        int sign;
    };
    // Without folding, 'a' (0x61) sorts after 'A' (0x41). Bytes count as unsigned, otherwise C3
    // would be negative and é would sort before 'z'. A text that is a prefix of the other sorts
    // first.
    const Case cases[] = {
        {"a", "b", 0, -1}, {"b", "a", 0, 1}, {"abc", "abc", 0, 0}, {"a", "A", 0, 1}, {"a", "A", kNoCase, 0},
        {"Abc", "abD", kNoCase, -1}, {"ab", "abc", 0, -1}, {"abc", "ab", kNoCase, 1}, {"", "a", 0, -1},
        {"a", "", kNoCase, 1}, {"\xC3\xA9", "z", 0, 1}, // bytes compare unsigned
        {"\xC3\xA9", "\xC3\x89", kNoCase, 1},           // é and É are not folded
        {"[", "a", kNoCase, -1},                        // folded like stricmp: '[' (0x5B) below 'a'
    };
    for (const Case& c : cases) {
        const int result = TString(c.a).Compare(c.b, c.flags);
        // Reduces the result to -1, 0 or 1, since only the sign of Compare is being checked.
        EXPECT_EQ(c.sign, (result > 0) - (result < 0)) << c.a << " vs " << c.b << " flags " << c.flags;
    }
    EXPECT_TRUE(TString("abc") == "abc");
    EXPECT_FALSE(TString("abc") == "ABC");
    EXPECT_TRUE(TString("abc") != "abd");
    EXPECT_TRUE(TString("abc") < "abd");

    std::map<TString, int> ordered = {{"b", 2}, {"a", 1}, {"B", 0}, {"", -1}};
    std::string keys;
    for (const auto& entry : ordered) {
        keys += Str(entry.first) + ",";
    }
    // Byte order puts the empty key first, which leaves the leading comma, then 'B' (0x42) ahead
    // of 'a' (0x61).
    EXPECT_EQ(",B,a,b,", keys);
}

TEST(TString, NumberConversionsFromACharacterIndex)
{
    EXPECT_EQ(12, TString("12abc").ToInt());
    EXPECT_EQ(42, TString("x42").ToInt(1));
    // Index 1 is byte 2 here, behind the two-byte é; taken as a byte offset it would land inside
    // that character.
    EXPECT_EQ(12,
        TString("\xC3\xA9"
                "12")
            .ToInt(1));
    EXPECT_EQ(12, TString("ab12").ToInt(-2));
    EXPECT_EQ(0, TString("42").ToInt(2));
    EXPECT_EQ(0, TString().ToInt());
    EXPECT_EQ(-7, TString("  -7").ToInt());
    // Values beyond the range of int stop at its limits instead of wrapping round.
    EXPECT_EQ(INT_MAX, TString("99999999999").ToInt());
    EXPECT_EQ(INT_MIN, TString("-99999999999").ToInt());
    EXPECT_EQ(255L, TString("ff").ToLong(0, 16));
    // Base 0 takes the base from the prefix. From index 1 the text reads "010", whose leading 0
    // means octal, hence 8.
    EXPECT_EQ(8L, TString("x010").ToLong(1, 0));
    EXPECT_FLOAT_EQ(3.5f, TString("3.5").ToFloat());
    EXPECT_FLOAT_EQ(0.25f, TString("v=.25").ToFloat(2));
    // The largest float is about 3.4e38, so 1e39 becomes infinity. An overflowing number may give
    // that, though the word "inf" may not.
    EXPECT_TRUE(std::isinf(TString("1e39").ToFloat()));
    EXPECT_EQ(0.0f, TString("abc").ToFloat(5));
}

TEST(TString, ToFloatReadsOnlyALeadingDecimalNumber)
{
    // Level, story and saved-game words: a word that does not begin with a decimal number
    // reads as 0, whatever else the C library would make of it.
    struct Case {
        const char* text;
        float expected;
    };
    // Reading stops at the first character that cannot continue a decimal number. "0x1A" yields
    // its leading 0, where strtof would give 26, and "1x10" yields 1. An exponent without digits
    // is dropped, so "1e+" is 1, and a sign or point with no digit at all gives 0.
    const Case cases[] = {
        {"nan", 0.0f},
        {"-nan", 0.0f},
        {"inf", 0.0f},
        {"-INFINITY", 0.0f},
        {"0x1A", 0.0f},
        {"0x1p4", 0.0f},
        {"-0X10", 0.0f},
        {"1x10", 1.0f},
        {"2.5nan", 2.5f},
        {" \t+7.25e1xyz", 72.5f},
        {"1e", 1.0f},
        {"1e+", 1.0f},
        {"3.", 3.0f},
        {".5", 0.5f},
        {".", 0.0f},
        {"-", 0.0f},
        {"+.e5", 0.0f},
        {"-1.5E-1", -0.15f},
        {"00012.50", 12.5f},
    };
    for (const Case& c : cases) {
        const float value = TString(c.text).ToFloat();
        EXPECT_FALSE(std::isnan(value)) << c.text;
        EXPECT_FLOAT_EQ(c.expected, value) << c.text;
    }
    // A number of 103 characters, whose last digit is far below float precision, so the result
    // must be exactly that of a short "1.".
    const std::string longNumber = "1." + std::string(100, '0') + "1";
    EXPECT_FLOAT_EQ(1.0f, TString(longNumber.c_str()).ToFloat());
    // Beyond the range of double as well as float, so the result is infinite even when the
    // conversion goes through a double.
    EXPECT_TRUE(std::isinf(TString("-1e400").ToFloat()));
}

TEST(TString, PrintfUsesTheScratchBufferOrFormatsAgain)
{
    EXPECT_EQ("7 seven", Str(TString::Printf("%d %s", 7, "seven")));
    // With its terminator this text takes 4096 bytes and the next one 4097, so the pair lies on
    // either side of a 4096-byte buffer. A mistake of one in the size check would cut the last
    // character off.
    const std::string fits(4095, 'x');
    EXPECT_EQ(fits, Str(TString::Printf("%s", fits.c_str())));
    const std::string exact(4096, 'y');
    EXPECT_EQ(exact, Str(TString::Printf("%s", exact.c_str())));
    // The width pads 5 to 10000 columns and the bar makes 10001, so the last two characters tell
    // whether the end of a long result survived.
    const TString wide = TString::Printf("%10000d|", 5);
    EXPECT_EQ(10001, wide.ByteLength());
    EXPECT_EQ(10001, wide.Length());
    EXPECT_EQ("5|", Str(wide.Mid(-2)));
    EXPECT_TRUE(TString::Printf("%s", "").IsEmpty());
}

TEST(TString, SearchFlagsConstructors)
{
    EXPECT_EQ(0u, TStringSearchFlags().value);
    EXPECT_EQ(kNoCase | kAll | kBackward | kAfter | kAnchored,
        TStringSearchFlags(kNoCase, kAll, kBackward, kAfter, kAnchored).value);
    EXPECT_EQ(kBackward, TStringSearchFlags(TStringSearchFlags(kNoCase), kBackward).value);
}

// A worker that runs engine code carries its own engine thread number.
class EngineThread {
public:
    explicit EngineThread(std::function<void()> work)
        : m_thread([work] {
              TThread::AssignThreadNumber();
              work();
          })
    {}
    ~EngineThread() { m_thread.join(); }

private:
    std::thread m_thread;
};

// Both tests run the owner on an engine thread too, so that every thread involved has a
// number of its own and the main thread's number is left alone.
TEST(TString, CopiesEditedAndReadOnOtherThreadsStayIndependent)
{
    EngineThread owner([] {
        const TString original("shared h\xC3\xA9llo text");
        const char* const originalText = original.c_str();
        original.CharAt(5); // the owner's cache sits somewhere in the middle
        // Sized before the workers start, so each one writes an element of its own and the vector
        // never reallocates under them. It is declared outside the inner scope and therefore
        // outlives the joins.
        std::vector<std::string> results(4);
        {
            // Held through pointers because EngineThread cannot be moved: its destructor
            // suppresses the implicit move, and std::thread cannot be copied.
            std::vector<std::unique_ptr<EngineThread>> workers;
            for (int w = 0; w < 4; ++w) {
                // The copy is taken on the owner's thread and captured by value, so each worker
                // has a handle of its own on the shared record before it starts.
                TString copy(original);
                workers.push_back(std::make_unique<EngineThread>([copy, w, &results]() mutable {
                    std::string seen;
                    for (int round = 0; round < 200; ++round) {
                        // A new handle is taken and dropped on the worker's thread in each round,
                        // while the other workers and the owner use the same record.
                        TString reader(copy);
                        seen = Str(reader.Mid(7, 6)) + ":" + std::to_string(reader.Find("text", kBackward))
                            + ":" + std::to_string(reader.CharAt(8));
                    }
                    // The edits come after the reading rounds and touch this worker's handle
                    // alone; worker 0 ends with "thread0 héllo text€".
                    copy.Replace("shared", "thread" + ToString(w));
                    copy.AppendChar(0x20AC);
                    results[w] = seen + "|" + Str(copy);
                }));
            }
            // The owner keeps reading its handle while the workers read and edit their copies.
            for (int round = 0; round < 200; ++round) {
                EXPECT_EQ(0xE9u, original.CharAt(8));
                EXPECT_EQ(13, original.Find("text"));
            }
        }
        // The inner scope has joined the workers by now. An unchanged address shows that neither
        // their edits nor the owner's own reads replaced the owner's buffer.
        EXPECT_EQ(originalText, original.c_str());
        EXPECT_EQ("shared h\xC3\xA9llo text", Str(original));
        for (int w = 0; w < 4; ++w) {
            // "héllo " is the six characters from index 7, 13 is where "text" begins, and 233 is é
            // (0xE9) at index 8.
            EXPECT_EQ("h\xC3\xA9llo :13:233|thread" + std::to_string(w) + " h\xC3\xA9llo text\xE2\x82\xAC",
                results[w]);
        }
    });
}

TEST(TString, ReadingASharedCopyOnAForeignThreadDetachesIt)
{
    EngineThread owner([] {
        const TString original("abcdef");
        TString foreign(original);
        const char* before = nullptr;
        const char* after = nullptr;
        {
            // The braces around the worker make its destructor join before the two addresses are
            // compared below.
            EngineThread worker([&] {
                // Taken before the indexed read: asking for the text alone leaves the handle on
                // the shared record, which the comparison with the original confirms.
                before = foreign.c_str();
                EXPECT_EQ(unsigned('d'), foreign.CharAt(3));
                after = foreign.c_str();
            });
        }
        EXPECT_EQ(original.c_str(), before);
        EXPECT_NE(before, after); // the read took a private copy instead of moving the owner's cache
        EXPECT_EQ("abcdef", Str(foreign));

        TString local(original);
        EXPECT_EQ(unsigned('d'), local.CharAt(3));
        EXPECT_EQ(original.c_str(), local.c_str()); // on the owner's thread the record stays shared
    });
}
