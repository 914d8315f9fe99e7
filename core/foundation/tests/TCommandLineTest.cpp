/*
 * Checks the parsers of TCommandLine, which search the raw command line for a switch as plain text
 * and hand back what follows it: a word, a folder that may be quoted, a cheat code or a list of
 * options. Most tests just compare the returned value. ApplyOptions instead writes its pairs into
 * the global settings, so the fixture empties those before and after each test.
 */
#include "core/foundation/TCommandLine.h"
#include "core/foundation/TSettings.h"

#include "SettingsTestHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Velt;

namespace {

class TCommandLineTest : public ::testing::Test {
protected:
    void SetUp() override { ClearSettings(); }
    void TearDown() override { ClearSettings(); }
};

using VeltTest::Value;

} // namespace

TEST_F(TCommandLineTest, SwitchesAreFoundAsPlainSubstrings)
{
    // No word boundary is needed after the match, so "--multiple" is found inside "--multiplex".
    // Case does matter, and a null command line has no switches.
    EXPECT_TRUE(TCommandLine::HasSwitch("game.exe --multiplex", "--multiple"));
    EXPECT_TRUE(TCommandLine::HasSwitch("game.exe /x-wnd=1f", "-wnd="));
    EXPECT_FALSE(TCommandLine::HasSwitch("game.exe --MULTIPLE", "--multiple"));
    EXPECT_FALSE(TCommandLine::HasSwitch(nullptr, "--multiple"));

    EXPECT_EQ(TCommandLine::GetSwitchWord("a -url=http://x/y?z=1 -b", "-url="), TString("http://x/y?z=1"));
    EXPECT_EQ(TCommandLine::GetSwitchWord("a -host=browser", "-host="), TString("browser"));
    // A switch with nothing behind it and a missing switch both give an empty string; HasSwitch
    // tells them apart.
    EXPECT_TRUE(TCommandLine::GetSwitchWord("a -host=", "-host=").IsEmpty());
    EXPECT_TRUE(TCommandLine::GetSwitchWord("a b", "-url=").IsEmpty());
}

TEST_F(TCommandLineTest, FolderSwitchMayBeQuoted)
{
    EXPECT_EQ(
        TCommandLine::GetSwitchFolder("x -wd=\"/my games/sudsby\" -y", "-wd="), TString("/my games/sudsby"));
    EXPECT_EQ(TCommandLine::GetSwitchFolder("x -wd=/games/sudsby -y", "-wd="), TString("/games/sudsby"));
    EXPECT_EQ(TCommandLine::GetSwitchFolder("x -wd=\"/unclosed folder", "-wd="), TString("/unclosed folder"));
    EXPECT_TRUE(TCommandLine::GetSwitchFolder("x", "-wd=").IsEmpty());
}

TEST_F(TCommandLineTest, CheatCodeStartsAfterTheSeparator)
{
    EXPECT_EQ(TCommandLine::GetCheatCode("game --cheat ABCD1234 more words"), TString("ABCD1234"));
    // One separator character is skipped, a blank or an '=', and the code then runs to the next
    // blank or the end.
    EXPECT_EQ(TCommandLine::GetCheatCode("game --cheat=XY"), TString("XY"));
    EXPECT_TRUE(TCommandLine::GetCheatCode("game --cheat").IsEmpty());
    EXPECT_TRUE(TCommandLine::GetCheatCode("game --cheat ").IsEmpty());
    EXPECT_TRUE(TCommandLine::GetCheatCode("game").IsEmpty());
}

TEST_F(TCommandLineTest, OptionsAreKeyValuePairs)
{
    struct Case {
        const char* commandLine;
        std::vector<std::pair<const char*, const char*>> expected;
    };
    const Case cases[] = {
        {"game options=a=1&b=2 -x", {{"a", "1"}, {"b", "2"}, {"-x", "<absent>"}}},
        // An '&' anywhere later wins over a blank.
        {"game options=a=1 b=2&c=3", {{"a", "1 b=2"}, {"c", "3"}, {"b", "<absent>"}}},
        {"game options==v", {{"", "v"}}},
        {"game options=flag=", {{"flag", ""}}},
        {"game options=novalue", {{"novalue", "<absent>"}}},
        {"game options= a=1", {{"a", "<absent>"}, {" a", "<absent>"}}},
        {"game options=k=v&&x=y", {{"k", "v"}, {"&x", "y"}}},
        {"game", {{"a", "<absent>"}}},
    };
    for (const Case& c : cases) {
        // Keys such as "a" recur across the cases, so a value left from an earlier one would break
        // a later "<absent>" check.
        ClearSettings();
        TCommandLine::ApplyOptions(c.commandLine);
        for (const auto& pair : c.expected)
            EXPECT_EQ(Value(pair.first), pair.second) << c.commandLine << " key " << pair.first;
    }
    ClearSettings();
    TCommandLine::ApplyOptions("game options=flag=");
    EXPECT_FALSE(IsSettingEnabled("flag"));
}
