/*
 * Checks the saved game's word format in both directions. A ProgressRecord is written as a list of
 * words, a version pair followed by keyword sections and a closing end, and such lists are read
 * back into fresh records. Reading takes words off the front of the list, so what remains in it is
 * part of the result. Expected records start from the defaults, which also shows that the reader
 * leaves alone what the text does not mention. The last test switches the process's numeric locale
 * and has to put it back.
 */
#include "WordListTexts.h"

#include "game/framework/root/CLocaleFloat.h"
#include "game/framework/root/ProgressRecord.h"
#include "game/framework/root/SavedGame.h"

#include "testing/LogCapture.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// The tests address the result by fixed index, which works because every section is written with
// its full number of values, whatever they are.
std::vector<std::string> WrittenWords(const ProgressRecord& record)
{
    WordList words;
    WriteSavedGame(record, words);
    return Texts(words);
}

// Compares just the fields the format carries. LevelCash, PlayLevel, IsReplay and LevelStartMode
// are left out because they are not written.
void ExpectSavedFieldsEqual(const ProgressRecord& expected, const ProgressRecord& actual)
{
    EXPECT_EQ(expected.Current_Level, actual.Current_Level);
    EXPECT_EQ(expected.Money_Available, actual.Money_Available);
    EXPECT_EQ(expected.ShowTutorials, actual.ShowTutorials);
    EXPECT_EQ(expected.ShowHighlight, actual.ShowHighlight);
    EXPECT_EQ(expected.UseHardMode, actual.UseHardMode);
    EXPECT_EQ(expected.UseClick, actual.UseClick);
    EXPECT_TRUE(expected.LevelData == actual.LevelData);
    EXPECT_EQ(expected.Upgrades, actual.Upgrades);
    EXPECT_EQ(expected.Trophies, actual.Trophies);
    EXPECT_EQ(expected.IntMetrics, actual.IntMetrics);
    EXPECT_EQ(expected.FloatMetrics, actual.FloatMetrics);
}

TEST(SavedGame, WritesEverySectionInOrder)
{
    ProgressRecord record;
    record.Current_Level = 7;
    record.Money_Available = -20;
    record.ShowTutorials = false;
    record.UseClick = false;
    // Level flags are written as 1 and 0, unlike the settings above, which use the words true and
    // false.
    record.LevelData[0] = {true, false, 1250, 800, 960, 2};
    record.LevelData[47] = {false, true, 5, 6, 7, 8};
    record.Upgrades[32] = 2;
    record.Trophies[0] = 1;
    record.IntMetrics[39] = -4;
    record.FloatMetrics[0] = 12.5f;

    const std::vector<std::string> words = WrittenWords(record);
    // 14 words of version and settings, 1 + 48 * 6 for the levels, 1 + 33 upgrades, 1 + 24
    // trophies, 1 + 40 integer counters, 2 for the float counter and the closing end make 406. A
    // change to an array's size moves every index after it.
    ASSERT_EQ(406u, words.size());
    // The section keywords and sample values at their places.
    const std::vector<std::pair<std::size_t, std::string>> expected = {{0, "Settings_Version"}, {1, "9"},
        {2, "Current_Level"}, {3, "7"}, {4, "Money_Available"}, {5, "-20"}, {6, "ShowTutorials"},
        {7, "false"}, {8, "ShowHighlight"}, {9, "true"}, {10, "UseHardMode"}, {11, "false"}, {12, "UseClick"},
        {13, "false"}, {14, "LevelData"}, {15, "1"}, {16, "0"}, {17, "1250"}, {18, "800"}, {19, "960"},
        {20, "2"}, {15 + 47 * 6, "0"}, {16 + 47 * 6, "1"}, {20 + 47 * 6, "8"}, {303, "Upgrades"}, {304, "3"},
        {336, "2"}, {337, "Trophies"}, {338, "1"}, {361, "4"}, {362, "IntMetrics"}, {363, "0"}, {402, "-4"},
        {403, "FloatMetrics"}, {404, "12.5"}, {405, "end"}};
    // Words 304 and 361 are the first upgrade and the last trophy, which the test never set, so
    // they show that defaults are written too.
    for (const auto& place : expected) {
        EXPECT_EQ(place.second, words[place.first]) << "word " << place.first;
    }
}

TEST(SavedGame, WritesTheFloatCounterAsPercentG)
{
    const std::pair<float, std::string> cases[] = {{12.5f, "12.5"}, {0.0f, "0"}, {8.0f, "8"}, {0.1f, "0.1"},
        {123456789.0f, "1.23457e+08"}, {0.00001f, "1e-05"}, {-3.25f, "-3.25"}};
    for (const auto& c : cases) {
        ProgressRecord record;
        record.FloatMetrics[0] = c.first;
        EXPECT_EQ(c.second, WrittenWords(record)[404]) << c.first;
        // Compared with the value of the text and not with the original float, since "%g" loses
        // digits: 123456789 comes back as 123457000.
        EXPECT_FLOAT_EQ(std::stof(c.second), ReadFloatInCLocale(c.second.c_str()));
    }
}

TEST(SavedGame, ARandomRecordReadsBackItsSavedFieldsOnly)
{
    // The fixed seed makes every run use the same records, so a failure can be repeated.
    std::mt19937 random(20261213);
    // Covers the whole 32-bit range. The minimum is spelled as a subtraction because 2147483648
    // does not fit an int before the minus sign is applied.
    std::uniform_int_distribution<std::int32_t> anyInt(-2147483647 - 1, 2147483647);
    const auto coin = [&random] { return (random() & 1u) != 0; };
    for (int round = 0; round < 20; ++round) {
        ProgressRecord saved;
        saved.Current_Level = anyInt(random);
        saved.Money_Available = anyInt(random);
        saved.ShowTutorials = coin();
        saved.ShowHighlight = coin();
        saved.UseHardMode = coin();
        saved.UseClick = coin();
        for (LevelData& level : saved.LevelData) {
            level = {coin(), coin(), anyInt(random), anyInt(random), anyInt(random), anyInt(random)};
        }
        for (std::int32_t& value : saved.Upgrades) {
            value = anyInt(random);
        }
        for (std::int32_t& value : saved.Trophies) {
            value = anyInt(random);
        }
        for (std::int32_t& value : saved.IntMetrics) {
            value = anyInt(random);
        }
        // "%g" keeps six significant digits: a value with at most six reads back exactly.
        saved.FloatMetrics[0] = float(anyInt(random) % 1000000) / 100.0f;
        // These four fields are not saved. They get values other than their defaults so that the
        // checks after loading can tell a default from a value that was carried over.
        saved.LevelCash = 99;
        saved.PlayLevel = 12;
        saved.IsReplay = true;
        saved.LevelStartMode = 2;

        WordList words;
        WriteSavedGame(saved, words);
        ProgressRecord loaded;
        ASSERT_TRUE(ReadSavedGame(words, loaded));
        // A full read uses up every word, the closing end included.
        EXPECT_TRUE(words.empty());
        ExpectSavedFieldsEqual(saved, loaded);
        EXPECT_EQ(0, loaded.LevelCash);
        EXPECT_EQ(-1, loaded.PlayLevel);
        EXPECT_FALSE(loaded.IsReplay);
        EXPECT_EQ(0, loaded.LevelStartMode);
    }
}

// What a saved game text changes in a new player's record.
struct ReadCase {
    const char* name;
    const char* text;
    // The result expected of ReadSavedGame: true once the version pair is accepted, even if the
    // rest of the text is cut short or partly unknown.
    bool versionMatches;
    // Applied to a default record to build the expected one. Null means that the loaded record
    // must still equal the defaults.
    void (*expect)(ProgressRecord& record);
};

// Numbers are read leniently: 12abc gives 12, x gives 0 and a number below the 32-bit range gives
// the smallest int. Keywords and the word true must match in case.
const ReadCase kReadCases[] = {
    {"an older version loads nothing", "Settings_Version 8 Current_Level 5 end", false, nullptr},
    {"the version keyword in lower case loads nothing", "settings_version 9 Current_Level 5 end", false,
        nullptr},
    {"a lone version keyword loads nothing", "Settings_Version", false, nullptr},
    {"nothing at all", "", false, nullptr},
    {"upgrades without trophies keep the trophy defaults",
        "Settings_Version 9 Upgrades 1 2 1 2 1 2 1 2 1 2 1 2 1 2 1 "
        "2 1 2 1 2 1 2 1 2 1 2 1 2 1 2 1 2 2 end",
        true,
        [](ProgressRecord& r) {
            // All 33 upgrades are given, so the word after them is end and the trophies are never
            // touched.
            r.Upgrades = {1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2,
                1, 2, 1, 2, 2};
        }},
    {"a flag is true only for the word true",
        "Settings_Version 9 ShowTutorials TRUE UseHardMode true UseClick 1 end", true,
        [](ProgressRecord& r) {
            r.ShowTutorials = false;
            r.UseHardMode = true;
            r.UseClick = false;
        }},
    {"unknown words are dropped one at a time and a repeated keyword overwrites",
        "Settings_Version 9 Bonus 17 Current_Level 4 Money_Available 12abc Current_Level 6 end", true,
        [](ProgressRecord& r) {
            r.Current_Level = 6;
            r.Money_Available = 12;
        }},
    {"numbers are kept as read", "Settings_Version 9 Money_Available -99999999999 Current_Level x end", true,
        [](ProgressRecord& r) {
            r.Money_Available = -2147483647 - 1;
            r.Current_Level = 0;
        }},
    {"a text cut before end keeps what it read", "Settings_Version 9 Current_Level 3 Money_Available 77",
        true,
        [](ProgressRecord& r) {
            r.Current_Level = 3;
            r.Money_Available = 77;
        }},
    {"a keyword without its value changes nothing", "Settings_Version 9 Current_Level 3 Money_Available",
        true, [](ProgressRecord& r) { r.Current_Level = 3; }},
    {"a text cut inside a section keeps the values before the cut", "Settings_Version 9 Trophies 1 2 3", true,
        [](ProgressRecord& r) {
            r.Trophies[0] = 1;
            r.Trophies[1] = 2;
            r.Trophies[2] = 3;
        }},
    {"a text cut inside a level record keeps the words it has",
        "Settings_Version 9 LevelData 0 0 1 1 1 1 1 1 500", true,
        [](ProgressRecord& r) {
            // The first six numbers fill level 0, whose flags are 0 and so stay false. The
            // remaining 1 1 500 reach only the first three fields of level 1, and the other three
            // stay 0.
            r.LevelData[0].bestCash = 1;
            r.LevelData[0].goal = 1;
            r.LevelData[0].expertGoal = 1;
            r.LevelData[0].runaways = 1;
            r.LevelData[1] = {true, true, 500, 0, 0, 0};
        }},
    {"the float counter", "Settings_Version 9 FloatMetrics 45.5 end", true,
        [](ProgressRecord& r) { r.FloatMetrics[0] = 45.5f; }},
};

TEST(SavedGame, ReadsTextsOfEveryShape)
{
    VeltTest::LogCapture log;
    for (const ReadCase& c : kReadCases) {
        WordList words;
        AppendWords(c.text, int(std::string(c.text).size()), words);
        ProgressRecord loaded;
        EXPECT_EQ(c.versionMatches, ReadSavedGame(words, loaded)) << c.name;
        // Built afresh for each case, and compared even when the version is refused, so a reader
        // that changed the record before checking the version would be caught.
        ProgressRecord expected;
        if (c.expect != nullptr) {
            c.expect(expected);
        }
        SCOPED_TRACE(c.name);
        ExpectSavedFieldsEqual(expected, loaded);
    }
}

TEST(SavedGame, ALevelFlagOfTwoReadsTrueAndIsWrittenAsOne)
{
    // Any number other than 0 sets a flag, negative ones too. Writing turns it into 1, so the
    // original number does not survive a load and save.
    WordList words = Words({"Settings_Version", "9", "LevelData", "2", "-3", "10", "20", "30", "4"});
    ProgressRecord record;
    ASSERT_TRUE(ReadSavedGame(words, record));
    EXPECT_TRUE(record.LevelData[0] == (LevelData{true, true, 10, 20, 30, 4}));
    const std::vector<std::string> written = WrittenWords(record);
    EXPECT_EQ("1", written[15]);
    EXPECT_EQ("1", written[16]);
}

TEST(SavedGame, StopsAtEndAndLeavesWhatFollows)
{
    WordList words = Words({"Settings_Version", "9", "Current_Level", "2", "end", "Current_Level", "9"});
    ProgressRecord record;
    ASSERT_TRUE(ReadSavedGame(words, record));
    EXPECT_EQ(2, record.Current_Level);
    // The end word itself is taken, but the words behind it stay in the list for the caller, and
    // the second Current_Level does not overwrite the 2.
    EXPECT_EQ((std::vector<std::string>{"Current_Level", "9"}), Texts(words));
}

// Selects a locale with a decimal comma for LC_NUMERIC: an installed one, else one that
// localedef compiles into the folder, which LOCPATH then names. False when neither works.
bool SelectCommaLocale(const std::string& folder)
{
    // setlocale returns null for a locale that is not installed and then leaves the current one in
    // force, so the names can be tried in turn.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            return true;
        }
    }
    // The quotes keep a folder path with spaces together as one argument. The output is discarded
    // because a missing tool or locale source only leads to a skipped test.
    const std::string command = "localedef -i de_DE -f UTF-8 '" + folder + "/de_DE.UTF-8' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        return false;
    }
    // The C library looks at LOCPATH when setlocale is called, so it has to be set before that
    // call. It can go right afterwards, as the selected locale stays in force.
    setenv("LOCPATH", folder.c_str(), 1);
    const bool selected = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    unsetenv("LOCPATH");
    return selected;
}

TEST(SavedGame, TheFloatTextIgnoresTheProcessLocale)
{
    VeltTest::TempFolder folder;
    // Copied into a string because a later setlocale call may overwrite the text the pointer
    // refers to.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (!SelectCommaLocale(folder.Path())) {
        GTEST_SKIP() << "no locale with a decimal comma can be selected";
    }
    // The locale is in force: the C library itself now writes and reads a comma.
    EXPECT_EQ("12,5", std::string(TString::Format("%g", 12.5f).c_str()));

    ProgressRecord record;
    record.FloatMetrics[0] = 12.5f;
    EXPECT_EQ("12.5", WrittenWords(record)[404]);
    EXPECT_FLOAT_EQ(12.5f, ReadFloatInCLocale("12.5"));
    // Reading stops at the comma even though the process locale would take it as the decimal
    // point, so only the 12 counts.
    EXPECT_FLOAT_EQ(12.0f, ReadFloatInCLocale("12,5"));
    EXPECT_FLOAT_EQ(-0.25f, ReadFloatInCLocale("-.25e0"));
    // The locale belongs to the whole process: left in place, it would put commas into the numbers
    // of tests that run later. The checks above are EXPECTs, so a failure still reaches this line.
    std::setlocale(LC_NUMERIC, previous.c_str());
}

} // namespace
