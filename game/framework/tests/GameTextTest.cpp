/*
 * Checks the framework's text helpers and its per-frame clock against fixed inputs and expected
 * results. Tests that need a string table, a clock or files run on the GameFixture, which they
 * steer through AddStrings, data->now and AddFile. The pure string helpers run as plain tests
 * without it. Most tests loop over a small table of cases and print the input on failure, so a new
 * case is usually one more row.
 */
#include "game/framework/app/FrameTimer.h"
#include "game/framework/app/GameText.h"

#include "GameFixture.h"

using namespace Velt;

namespace {

// GoogleTest does not let TEST and TEST_F share a suite name, so fixture tests use GameTextTest
// and the plain ones GameText.
class GameTextTest : public GameTest::GameFixture {};

TEST_F(GameTextTest, FormatCashPutsTheAmountAtTheFirstNumberMarkOfTheCashText)
{
    struct Case {
        const char* cashText; // null: the label is missing
        int amount;
        const char* expected;
    };
    // A text without the mark, such as "cash", is dropped and the bare number shown. The lowest
    // int is written as a subtraction because 2147483648 does not fit an int before the minus is
    // applied.
    const Case cases[] = {
        {"$[1]", 1250, "$1250"},
        {"$[1]", -150, "$-150"},
        {"[1] coins, [1] left", 7, "7 coins, [1] left"},
        {"cash", 42, "42"},
        {"$[1]", -2147483647 - 1, "$-2147483648"},
        {nullptr, -150, "-150"},
    };
    for (const Case& c : cases) {
        // Empties the table between cases. Otherwise the last case would still find "$[1]" from
        // the one before and give "$-150" instead of "-150".
        platform->GetStringTable()->Reload("no-such-table.xml");
        if (c.cashText != nullptr) {
            AddStrings({{"_cashstr_", c.cashText}});
        }
        EXPECT_STREQ(c.expected, FormatCash(c.amount).c_str()) << (c.cashText ? c.cashText : "missing");
    }
}

TEST_F(GameTextTest, AMissingLabelShowsFramedInsteadOfFailing)
{
    AddStrings({{"greeting", "Hello"}});
    EXPECT_STREQ("Hello", GetLocalizedString("greeting").c_str());
    EXPECT_STREQ("???farewell???", GetLocalizedString("farewell").c_str());
    // With the platform gone there is no string table to ask, so even a label that was found above
    // must come back framed.
    platform.reset();
    EXPECT_STREQ("???greeting???", GetLocalizedString("greeting").c_str());
}

TEST_F(GameTextTest, ClampedFrameTimeStartsAt20MsAndCapsAt50Ms)
{
    struct Step {
        std::uint32_t advance;
        float seconds;
    };
    // Advances are in milliseconds. The first call has no earlier tick and gives 0.02. The 300 ms
    // step is capped, and its excess is dropped: if 250 ms were carried over, the later 49 ms step
    // would be capped too instead of giving 0.049.
    const Step steps[] = {{0, 0.02f}, {10, 0.01f}, {300, 0.05f}, {50, 0.05f}, {49, 0.049f}, {0, 0.0f}};
    FrameTimer timer;
    for (const Step& step : steps) {
        data->now += step.advance;
        EXPECT_FLOAT_EQ(step.seconds, ClampedFrameTime(timer)) << step.advance;
    }
    EXPECT_TRUE(timer.started);

    // The millisecond counter wraps between two ticks: still the small difference.
    FrameTimer wrapping;
    // From 0xFFFFFFF0 to 4 is 16 + 4 = 20 ms in unsigned 32-bit arithmetic, hence 0.02. The first
    // call only starts the timer.
    data->now = 0xFFFFFFF0u;
    ClampedFrameTime(wrapping);
    data->now = 0x00000004u;
    EXPECT_FLOAT_EQ(0.02f, ClampedFrameTime(wrapping));
    // A clock that went backwards is a huge unsigned step: capped.
    data->now = 0;
    EXPECT_FLOAT_EQ(0.05f, ClampedFrameTime(wrapping));
}

TEST(GameText, NumberTexts)
{
    EXPECT_STREQ("-42", IntToString(-42).c_str());
    EXPECT_STREQ("1.500000", FloatToString(1.5f).c_str());
    // The largest unsigned value would print as -1 if it passed through a signed int.
    EXPECT_STREQ("4294967295", ::ToString(4294967295u).c_str());
}

TEST(GameText, ReplaceFirstChangesOnlyTheFirstOccurrence)
{
    TString text("[1] of [1]");
    EXPECT_TRUE(ReplaceFirst(text, "[1]", "3"));
    EXPECT_STREQ("3 of [1]", text.c_str());
    EXPECT_FALSE(ReplaceFirst(text, "[2]", "x"));
    EXPECT_STREQ("3 of [1]", text.c_str());
    // An empty mark counts as not found, rather than matching at the start of the text.
    EXPECT_FALSE(ReplaceFirst(text, "", "x"));
}

TEST(GameText, SplitFirstWordAndWords)
{
    struct Case {
        const char* text;
        const char* word;
        const char* rest;
    };
    const Case cases[] = {
        {"  gotoCat  now please", "gotoCat", "now please"},
        {"quit", "quit", ""},
        {"load\t\r\n", "load", ""},
        {" \t ", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        // Filled beforehand so that a call which leaves the rest untouched, instead of emptying
        // it, fails.
        TString rest("stale");
        EXPECT_STREQ(c.word, SplitFirstWord(c.text, rest).c_str()) << c.text;
        EXPECT_STREQ(c.rest, rest.c_str()) << c.text;
    }
    // Taking the words one by one into the text itself.
    TString text("  first second\tthird  ");
    // Input and output are the same string here, so the word must be taken out before the rest
    // overwrites it.
    EXPECT_STREQ("first", SplitFirstWord(text, text).c_str());
    EXPECT_STREQ("second", SplitFirstWord(text, text).c_str());
    EXPECT_STREQ("third", SplitFirstWord(text, text).c_str());
    EXPECT_STREQ("", text.c_str());
    EXPECT_EQ(1u, SplitWords("single").size());
    EXPECT_TRUE(SplitWords("").empty());
    const WordList words = SplitWords("a\xC3\xA9"
                                      "b  c");
    ASSERT_EQ(3u, words.size());
    EXPECT_STREQ("b", words[1].c_str());
}

TEST(GameText, CapitalizeFirstLowersAsciiCapitalsOnlyAndCapitalisesTheFirstCharacter)
{
    struct Case {
        const char* typed;
        const char* name;
    };
    // Only A to Z are lowered after the first character, so "ŁUKASZ ŚWIĘTY" keeps its Ś and Ę. The
    // first character is a whole UTF-8 sequence, not a byte: ÿ is C3 BF and its capital C5 B8, so
    // both bytes change.
    const Case cases[] = {
        {"wHISKERS", "Whiskers"},
        {"TOM", "Tom"},
        {"", ""},
        {"42cats", "42cats"},
        {"123", "123"},
        {"\xC3\x89mile Zo\xC3\xAB", "\xC3\x89mile zo\xC3\xAB"}, // Émile Zoë
        {"\xC3\xA9MILE", "\xC3\x89mile"}, // éMILE: Émile
        {"\xC3\x9F", "\xC3\x9F"}, // ß has no one-character capital
        {"\xC5\x82UKASZ", "\xC5\x81ukasz"}, // łUKASZ: Łukasz
        {"\xC3\xBFVES", "\xC5\xB8ves"}, // ÿVES: Ÿves
        {"\xD0\xB8\xD0\x92\xD0\x90\xD0\x9D", "\xD0\x98\xD0\x92\xD0\x90\xD0\x9D"}, // иВАН: ИВАН
        {"\xCE\xAC\xCE\xA1\xCE\x97\xCE\xA3", "\xCE\x86\xCE\xA1\xCE\x97\xCE\xA3"}, // άΡΗΣ: ΆΡΗΣ
        {"Zo\xC3\xAB-\xC3\x9Cnal 7", "Zo\xC3\xAB-\xC3\x9Cnal 7"}, // Zoë-Ünal 7 keeps its Ü
        {"\xC5\x81UKASZ \xC5\x9AWI\xC4\x98TY", "\xC5\x81ukasz \xC5\x9Awi\xC4\x98ty"}, // ŁUKASZ ŚWIĘTY
        {"\xE7\x8C\xAB", "\xE7\x8C\xAB"}, // 猫: no case
        {"_under", "_under"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.name, CapitalizeFirst(c.typed).c_str()) << c.typed;
    }
}

TEST(GameText, TrimmedNameDropsWhiteSpaceAtBothEnds)
{
    struct Case {
        const char* typed;
        const char* name;
    };
    // The no-break space is the two bytes C2 A0 and has to be trimmed as a pair. Spaces inside a
    // name stay.
    const Case cases[] = {
        {" bob", "bob"},
        {"bob \t", "bob"},
        {"  Mary Ann  ", "Mary Ann"},
        {"   ", ""},
        {"", ""},
        {"\xC2\xA0Zo\xC3\xAB\xC2\xA0", "Zo\xC3\xAB"}, // no-break spaces around Zoë
        {"\xC3\xA9 ", "\xC3\xA9"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.name, TrimmedName(c.typed).c_str()) << c.typed;
    }
}

TEST_F(GameTextTest, ReadFileTokenReadsUpToADelimiterOrTheEnd)
{
    AddFile("tutorials/one.tut", "first line\r\nsecond;third");
    TFile* file = OpenFile("tutorials/one.tut", 0);
    ASSERT_NE(nullptr, file);
    // An empty delimiter text still stops at line ends. The CR is consumed with the first token
    // and the LF then ends an empty one, so an empty token alone does not mean the end of the
    // file.
    EXPECT_STREQ("first line", ReadFileToken(file, "").c_str());
    EXPECT_STREQ("", ReadFileToken(file, "").c_str()); // the LF after the CR
    EXPECT_STREQ("second", ReadFileToken(file, ";").c_str());
    EXPECT_STREQ("third", ReadFileToken(file, ";").c_str());
    EXPECT_TRUE(ReadFileToken(file, ";").IsEmpty());
    CloseFile(file);
}

} // namespace
