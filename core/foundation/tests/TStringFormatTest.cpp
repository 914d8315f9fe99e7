/*
 * Holds TString formatting to tables of expected text and to the output of printf itself. Most
 * tests build rows of format calls and hand them to one comparing helper; a random test generates
 * conversion specs and compares each result with snprintf. One test steps the format walker by
 * hand to pin the positions and argument numbers behind those results. Values that change from run
 * to run, such as addresses, are compared with text made from the same pointer.
 */
#include "StringTestHelpers.h"

#include "core/foundation/TString.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

using namespace Velt;

namespace {

using StringTest::Str;

struct Row {
    // Carries the row's own source line, since a failure inside the shared helper would otherwise
    // report only the helper's line.
    int line;
    TString actual;
    std::string expected;
};

// The whole list is built before this is entered, so every format call in a table has already run
// when the first row is compared.
void ExpectRows(std::initializer_list<Row> rows)
{
    for (const Row& row : rows) {
        EXPECT_EQ(row.expected, Str(row.actual)) << "row at line " << row.line;
    }
}

enum Plain { kPlainTwo = 2 };
enum class Scoped { kSeven = 7 };

struct Object {
    int value = 7;
};

} // namespace

TEST(TStringFormat, ConversionsLiteralsAndTrailingPercent)
{
    // Conversions beyond the last argument go back to the first, so "%x %x" with 255 gives "ff
    // ff". In the "50% off %d" row, "% o" prints 8 as octal 10, "ff " follows as literal text, and
    // "%d" takes the 8 again. A '%' with nothing to convert is kept as it stands.
    ExpectRows({
        {__LINE__, TString::Format("%d%%", 5), "5%"},
        {__LINE__, TString::Format("%d items of %d%", 3, 4), "3 items of 4%"},
        {__LINE__, TString::Format("100%", 1), "100%"},
        {__LINE__, TString::Format("%", 1), "%"},
        {__LINE__, TString::Format("%%%", 1), "%%"},
        {__LINE__, TString::Format("%%d", 1), "%d"},
        {__LINE__, TString::Format("%%%d", 1), "%1"},
        {__LINE__, TString::Format("no conversions %% here", 1), "no conversions % here"},
        // The first conversion runs from '%' to the next conversion letter: "% o".
        {__LINE__, TString::Format("50% off %d", 8), "5010ff 8"},
        {__LINE__, TString::Format("%x %x", 255), "ff ff"},
        {__LINE__, TString::Format("%8x|%-4X|%#o", 255u, 255u, 8), "      ff|FF  |010"},
        {__LINE__, TString::Format("%+d % d %05d", 3, 3, 3), "+3  3 00003"},
        {__LINE__, TString::Format("%i/%u", -3, 3000000000u), "-3/3000000000"},
        {__LINE__, TString::Format("\xC3\xA9%d\xC3\xBC", 1),
            "\xC3\xA9"
            "1\xC3\xBC"},
        {__LINE__, TString::Format("image%d", 12), "image12"},
        {__LINE__, TString::Format("%s%d.cms", "comic", 3), "comic3.cms"},
        {__LINE__, TString::Format("%s='%s'", "key", "value"), "key='value'"},
        {__LINE__, TString::Format("World Pos:  (%g, %g)\n", 1.5f, -2.0f), "World Pos:  (1.5, -2)\n"},
        {__LINE__,
            TString::Format("<outline color='%2x%2x%2x' size=%d>%s</outline>", 255u, 16u, 1u, 2u, "Hi"),
            "<outline color='ff10 1' size=2>Hi</outline>"},
    });
    // With no arguments, "%%" still shrinks to one '%', but "%d" stays in the text because there
    // is nothing to put in its place.
    EXPECT_EQ("100% sure %d", Str(TString::FormatNoArgs("100%% sure %d")));
    EXPECT_EQ("plain", Str(TString::FormatNoArgs("plain")));
    EXPECT_TRUE(TString::FormatNoArgs("").IsEmpty());
}

TEST(TStringFormat, ArgumentSelectionAndNumberedReferences)
{
    // Plain conversions take arguments in turn, while "%2%" names one directly and prints it as
    // text. In "%d %2% %d" with 1 and 2, the counter is still at 2 after the reference, which
    // gives "1 2 2".
    ExpectRows({
        {__LINE__, TString::Format("%2% before %1%", "a", "b"), "b before a"},
        {__LINE__, TString::Format("%1%%1%", 7), "77"},
        {__LINE__, TString::Format("%3% %2% %1%", "a", "b", "c"), "c b a"},
        {__LINE__, TString::Format("%9%|%0%", "first", "second"), "first|first"}, // out of range: argument 1
        {__LINE__, TString::Format("%d %d %d %d %d %d", 1, 2, 3, 4, 5), "1 2 3 4 5 1"},
        {__LINE__, TString::Format("%d %2% %d", 1, 2), "1 2 2"}, // references do not move the counter
        {__LINE__, TString::Format("%5% %4%", 1, 2, 3, 4, 5), "5 4"},
        {__LINE__, TString::Format("%1% of %2%", 3, 4.5f), "3 of 4.500000"},
        {__LINE__, TString::Format("%2%", 1, true), "[true]"},
        {__LINE__, TString::Format("%1x%", 255), "ff%"}, // a digit not followed by '%' is a width
        {__LINE__, TString::Format("%5s|%-5s|%.2s", 42, "ab", TString("abcdef")), "   42|ab   |ab"},
    });
}

TEST(TStringFormat, EachArgumentTypeInEachKind)
{
    // The same text is held as char* and as const char* because the two are formatted differently
    // for floating-point conversions.
    char buffer[] = "2.5";
    const char* constText = "2.5";
    Object object;
    const Object* objectPointer = &object;
    const Object* nullObject = nullptr;
    const std::string address = Str(TString::Printf("%p", static_cast<const void*>(objectPointer)));
    // Integer conversions keep the low 32 bits of a long: 0x100000005 gives 5, and 5000000000 -
    // 4294967296 = 705032704. Floats are clamped to the int range instead, with NaN giving 0. "%c"
    // encodes a code point as UTF-8 and writes nothing for -1 or 0xFEFF. 1234.5 lies exactly
    // halfway at three decimals and rounds to the even digit, hence 1.234e+03.
    ExpectRows({
        // int
        {__LINE__, TString::Format("%s|%c|%d|%.1f", 65, 65, 65, 65), "65|A|65|65.0"},
        {__LINE__, TString::Format("%c", -1), ""},
        {__LINE__, TString::Format("%c", 0xFEFF), ""},
        {__LINE__, TString::Format("%c", 0x20AC), "\xE2\x82\xAC"},
        // unsigned int
        {__LINE__, TString::Format("%s|%c|%x|%.0f", 7u, 66u, 4294967295u, 4294967295u),
            "7|B|ffffffff|4294967295"},
        // char: sign-extended
        {__LINE__, TString::Format("%s|%c|%d|%.1f", 'A', 'A', 'A', 'A'), "65|A|65|65.0"},
        {__LINE__, TString::Format("%s|%c|%d", char(-1), char(-1), char(-1)), "-1||-1"},
        // bool
        {__LINE__, TString::Format("%s|%s|%c|%c|%d", true, false, true, false, true), "[true]|[false]|T|F|1"},
        {__LINE__, TString::Format("%.1f|%x", false, false), "0.0|0"},
        // float
        {__LINE__, TString::Format("%s|%c|%d|%.2f", 2.9f, 2.9f, -2.9f, 2.9f), "2.900000|\x02|-2|2.90"},
        {__LINE__, TString::Format("%d|%d|%d", 1e20f, -1e20f, std::nanf("")), "2147483647|-2147483648|0"},
        {__LINE__, TString::Format("%.3e|%G", 1234.5, 0.0001), "1.234e+03|0.0001"},
        // long and unsigned long: text keeps the value, integer conversions are 32 bits
        {__LINE__, TString::Format("%s|%ld|%d", 0x100000005L, 0x100000005L, -5L), "4294967301|5|-5"},
        {__LINE__, TString::Format("%s|%lu|%c", 5000000000UL, 5000000000UL, 65UL), "5000000000|705032704|A"},
        // const char*
        {__LINE__, TString::Format("%s|%c|%Lf", constText, "\xC3\xA9x", constText), "2.5|\xC3\xA9|2.500000"},
        {__LINE__,
            TString::Format("%s|%c", static_cast<const char*>(nullptr), static_cast<const char*>(nullptr)),
            "|"},
        // char*: the long-double kind reads the address, not the text
        {__LINE__, TString::Format("%s|%c", buffer, buffer), "2.5|2"},
        // TString
        {__LINE__,
            TString::Format("%d|%.2f|%c|%s", TString("12abc"), TString("3.14159"),
                TString("\xE2\x82\xAC"
                        "x"),
                TString("t")),
            "12|3.14|\xE2\x82\xAC|t"},
        {__LINE__, TString::Format("%5s|%s|", TString("ab"), TString()), "   ab||"},
        // object pointer
        {__LINE__, TString::Format("%c|%s", objectPointer, nullObject), "#|[null]"},
        {__LINE__, TString::Format("%p", objectPointer), address},
        // enumerations format as int
        {__LINE__, TString::Format("%d|%s|%d", kPlainTwo, kPlainTwo, Scoped::kSeven), "2|2|7"},
    });

    const double bufferAddress = static_cast<double>(reinterpret_cast<std::uintptr_t>(buffer));
    EXPECT_EQ(Str(TString::Printf("%f", bufferAddress)), Str(TString::Format("%Lf", buffer)));
    // For const char* the two kinds are the other way round: "%f" prints the address, while "%Lf"
    // parsed the text "2.5" in the table above.
    EXPECT_EQ(Str(TString::Printf("%f", static_cast<double>(reinterpret_cast<std::uintptr_t>(constText)))),
        Str(TString::Format("%f", constText)));
    // An object pointer as text is its address in lower-case hex inside brackets, with no "0x".
    const std::string pointerText = Str(TString::Format("%s", objectPointer));
    EXPECT_EQ(Str(TString::Printf(
                  "[%lx]", static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(objectPointer)))),
        pointerText);
}

TEST(TStringFormat, ConversionSpecsNeverMakePrintfReadTheWrongArgument)
{
    int target = 7;
    // A dropped star takes no argument: "%.*f" acts as "%.f", so 2.5 prints as "2", and "%1$d" is
    // a "%d" of width 1 that takes the third argument, 9. "%n" prints nothing but does use up its
    // argument, which is why "a%nb%d" with 5 and 6 gives "ab6".
    ExpectRows({
        // Size prefixes are dropped: printf always gets the 32-bit or double value it expects.
        {__LINE__, TString::Format("%lld|%hhd|%I64d|%qd|%zd", 300, 300, 300, 300, 300),
            "300|300|300|300|300"},
        {__LINE__, TString::Format("%Lf|%lf", 1.5f, 1.5f), "1.500000|1.500000"},
        {__LINE__, TString::Format("%ls|%ws|%-4ls|", "wide", "wide", "w"), "wide|wide|w   |"},
        // Stars, positions and stray letters would pull in arguments that were never passed.
        {__LINE__, TString::Format("%*d|%.*f|%1$d", 5, 2.5f, 9), "5|2|9"},
        {__LINE__, TString::Format("%Sd|%ad|%Cd|%md", 1, 2, 3, 4), "1|2|3|4"},
        // 'n' never writes through its argument.
        {__LINE__, TString::Format("a%nb", &target), "ab"},
        {__LINE__, TString::Format("a%nb%d", 5, 6), "ab6"},
    });
    // The pointer was passed to "%n" in the table, so a write through it would have changed the 7.
    EXPECT_EQ(7, target);
}

TEST(TStringFormat, HugeWidthsAreCutAndLongResultsAreExact)
{
    // The width is cut to 4096, so the single digit is right-aligned at byte index 4095 behind
    // 4095 spaces.
    const TString wide = TString::Format("%999999999d", 1);
    EXPECT_EQ(4096, wide.ByteLength());
    EXPECT_EQ('1', wide.c_str()[4095]);
    EXPECT_EQ(4096, TString::Format("%.999999999f", 1.0f).ByteLength() - 2); // "1." and 4096 digits

    std::string longText(10000, 'z');
    longText += "\xE2\x82\xAC";
    const TString formatted = TString::Format("<%s>", TString(longText.c_str()));
    EXPECT_EQ("<" + longText + ">", Str(formatted));
    // Length counts characters: 10000 letters, one euro sign and two brackets make 10003, although
    // the text takes 10005 bytes.
    EXPECT_EQ(10003, formatted.Length());
}

TEST(TStringFormat, IntegerAndTextConversionsWriteWhatPrintfWrites)
{
    // Simple integer and text conversions are written without printf; every combination of
    // flags, width and precision must still give printf's text.
    std::mt19937 random(1234);
    auto pick = [&](int count) { return static_cast<int>(random() % static_cast<unsigned int>(count)); };
    const int values[] = {0, 1, -1, 7, -42, 255, 65535, INT_MAX, INT_MIN, 123456789};
    const char* const texts[] = {"", "a", "hello", "h\xC3\xA9llo w\xC3\xB6rld"};
    for (int round = 0; round < 4000; ++round) {
        std::string spec = "%";
        std::string flags = "-0+ #";
        // Adds at most three flags in random order. Each one is erased once used, so a spec never
        // repeats a flag.
        for (int i = pick(4); i > 0 && !flags.empty(); --i) {
            const size_t at = static_cast<size_t>(pick(static_cast<int>(flags.size())));
            spec += flags[at];
            flags.erase(at, 1);
        }
        if (pick(2) == 0) {
            // Starts at 1 because a width of 0 would be read as the zero flag.
            spec += std::to_string(1 + pick(12));
        }
        if (pick(3) == 0) {
            spec += "." + std::to_string(pick(7));
        }
        const char letter = "diouxXs"[pick(7)];
        spec += letter;
        const std::string format = "<" + spec + ">";
        // Widths stop at 12, precisions at 6 and the longest text is 13 bytes, so every result
        // fits with its brackets.
        char expected[128];
        std::string actual;
        if (letter == 's') {
            const char* text = texts[pick(4)];
            std::snprintf(expected, sizeof(expected), format.c_str(), text);
            actual = Str(TString::Format(format.c_str(), text));
            // Width and precision count bytes here, as they do in snprintf: a precision of 2 on
            // the accented text keeps the 'h' and only the first byte of the next character.
            EXPECT_EQ(expected, Str(TString::Format(format.c_str(), TString(text)))) << format << " " << text;
            // Searches the whole spec, so a width of 10 or a precision of 0 skips this check just
            // as a zero flag does.
            if (spec.find_first_of("0+ #") == std::string::npos) {
                // An int for %s is its decimal text through the same spec.
                const int value = values[pick(10)];
                char digits[16];
                // The expected text takes two steps, number to digits and digits through the "%s"
                // spec, so a precision cuts characters: "%.2s" of 255 is "25".
                std::snprintf(digits, sizeof(digits), "%d", value);
                char padded[128];
                std::snprintf(padded, sizeof(padded), format.c_str(), digits);
                EXPECT_EQ(padded, Str(TString::Format(format.c_str(), value))) << format << " " << value;
            }
        } else if (letter == 'd' || letter == 'i') {
            const int value = values[pick(10)];
            std::snprintf(expected, sizeof(expected), format.c_str(), value);
            actual = Str(TString::Format(format.c_str(), value));
        } else {
            // These letters take an unsigned argument, so the negative table values are tried as
            // large ones: -1 becomes 4294967295.
            const unsigned int value = static_cast<unsigned int>(values[pick(10)]);
            std::snprintf(expected, sizeof(expected), format.c_str(), value);
            actual = Str(TString::Format(format.c_str(), value));
        }
        EXPECT_EQ(expected, actual) << format;
    }
}

TEST(TStringFormat, FormatStateWalksTheFormat)
{
    const TString format("ab%5.2Lfcd%2%");
    FormatState state;
    ASSERT_TRUE(state.Next(format));
    EXPECT_EQ("%5.2Lf", Str(state.spec));
    EXPECT_EQ(kFormatLongDouble, state.kind);
    EXPECT_EQ(1, state.argIndex);
    EXPECT_EQ(2, state.nextArgIndex);
    // Counting from 0, '%' is at 2 and the closing 'f' at 7. specEnd is that letter's own index,
    // and pos is the character after it, where the next step resumes.
    EXPECT_EQ(7, state.specEnd);
    EXPECT_EQ(8, state.pos);
    EXPECT_EQ("ab", Str(state.output));

    ASSERT_TRUE(state.Next(format));
    // A numbered reference is turned into a plain "%s". It sets argIndex to 2 but leaves
    // nextArgIndex alone, so a later "%d" would still take argument 2.
    EXPECT_EQ("%s", Str(state.spec));
    EXPECT_EQ(kFormatText, state.kind);
    EXPECT_EQ(2, state.argIndex);
    EXPECT_EQ(2, state.nextArgIndex);
    EXPECT_EQ("abcd", Str(state.output));
    // Takes the number of arguments passed and gives an index counted from 0. Argument 2 of 2 is
    // index 1; with only one argument it is out of range and falls back to index 0.
    EXPECT_EQ(1, state.SelectedArgument(2));
    EXPECT_EQ(0, state.SelectedArgument(1));

    EXPECT_FALSE(state.Next(format));
    // Next appends only the literal text between conversions. Nothing was added for the two
    // conversions here, so the output is just "ab" and "cd".
    EXPECT_EQ("abcd", Str(state.output));
}

TEST(TStringFormat, ToStringAndHelpers)
{
    EXPECT_EQ("-5", Str(ToString(-5)));
    EXPECT_EQ("3000000000", Str(ToString(3000000000u)));
    EXPECT_EQ("-5000000000", Str(ToString(-5000000000L)));
    // Unlike the 32-bit integer conversions, ToString keeps the full value of a long. This number
    // needs a 64-bit long.
    EXPECT_EQ("18446744073709551615", Str(ToString(ULONG_MAX)));
    EXPECT_EQ("1.500000", Str(ToString(1.5f)));
    EXPECT_EQ("[true]", Str(ToString(true)));
    EXPECT_EQ("[false]", Str(ToString(false)));
    EXPECT_EQ("text", Str(ToString("text")));
    EXPECT_EQ("[null]", Str(ToString(static_cast<const void*>(nullptr))));
    EXPECT_EQ("[ff]", Str(ToString(reinterpret_cast<const void*>(0xFF))));
    EXPECT_FLOAT_EQ(2.5f, ParseFloat("2.5"));
    EXPECT_EQ(0.0f, ParseFloat(nullptr));
    EXPECT_EQ("made", Str(MakeTString("made")));
}
