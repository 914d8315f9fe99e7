/*
 * Converts a ProgressRecord to a flat list of words and back. The writer puts the version pair
 * first, then each section as a keyword with its values, then "end"; the reader checks the pair,
 * then takes words off the front and lets each keyword choose the field to fill. No counts are
 * stored: both sides rely on the sizes of the record's arrays, so changing a size changes the
 * format. Fields whose keyword does not turn up keep the value they had before the read.
 */
#include "game/framework/root/SavedGame.h"

#include "core/foundation/Log.h"
#include "game/framework/app/GameText.h"
#include "game/framework/root/CLocaleFloat.h"
#include "game/framework/root/ProgressRecord.h"

#include <cstdint>

using namespace Velt;

namespace {

const char* const kVersionKeyword = "Settings_Version";
// Compared as text and not as a number, so "09" would be refused.
const char* const kVersion = "9";
const char* const kEndKeyword = "end";

const char* FlagWord(bool flag)
{
    return flag ? "true" : "false";
}

// Trophies, for example, become the keyword and 24 numbers; ReadNumbers has to expect the same
// count.
template <std::size_t Count>
void WriteNumbers(const char* keyword, const std::array<std::int32_t, Count>& values, WordList& words)
{
    words.emplace_back(keyword);
    for (const std::int32_t value : values) {
        words.push_back(IntToString(value));
    }
}

// The front word as a number into value; false, value unchanged, when the list is empty.
bool ReadNumber(WordList& words, std::int32_t& value)
{
    TString word;
    if (!TakeWord(words, word)) {
        return false;
    }
    value = word.ToInt(0);
    return true;
}

bool ReadFlag(WordList& words, bool& flag)
{
    TString word;
    if (!TakeWord(words, word)) {
        return false;
    }
    // A word other than "true" reads as false, "1" included.
    flag = word == "true";
    return true;
}

template <std::size_t Count>
bool ReadNumbers(WordList& words, std::array<std::int32_t, Count>& values)
{
    // Values are stored one by one: if the words end after 10 of the 33 upgrades, those ten are
    // new and the other 23 stay as they were.
    for (std::int32_t& value : values) {
        if (!ReadNumber(words, value)) {
            return false;
        }
    }
    return true;
}

bool ReadLevelRecords(WordList& words, ProgressRecord& record)
{
    for (LevelData& level : record.LevelData) {
        // This makes sure of one word before each level; how many words a level takes is decided
        // in LevelData::Load.
        if (words.empty()) {
            return false;
        }
        level.Load(words);
    }
    return true;
}

bool ReadFloatCounter(WordList& words, ProgressRecord& record)
{
    TString word;
    if (!TakeWord(words, word)) {
        return false;
    }
    // Index 0 is the whole array while kFloatMetricCount is 1. A larger count needs a loop here
    // and in WriteSavedGame.
    record.FloatMetrics[0] = ReadFloatInCLocale(word);
    return true;
}

// Reads the values that follow the keyword; false when the words ran out among them. A word
// that is no keyword has no values.
bool ReadSection(const TString& keyword, WordList& words, ProgressRecord& record)
{
    // The keywords repeat the literals in WriteSavedGame, so a new field needs an entry in both.
    // Sections may come in any order, and a repeated one overwrites the earlier values.
    if (keyword == "Current_Level") {
        return ReadNumber(words, record.Current_Level);
    }
    if (keyword == "Money_Available") {
        return ReadNumber(words, record.Money_Available);
    }
    if (keyword == "ShowTutorials") {
        return ReadFlag(words, record.ShowTutorials);
    }
    if (keyword == "ShowHighlight") {
        return ReadFlag(words, record.ShowHighlight);
    }
    if (keyword == "UseHardMode") {
        return ReadFlag(words, record.UseHardMode);
    }
    if (keyword == "UseClick") {
        return ReadFlag(words, record.UseClick);
    }
    if (keyword == "LevelData") {
        return ReadLevelRecords(words, record);
    }
    if (keyword == "Upgrades") {
        return ReadNumbers(words, record.Upgrades);
    }
    if (keyword == "Trophies") {
        return ReadNumbers(words, record.Trophies);
    }
    if (keyword == "IntMetrics") {
        return ReadNumbers(words, record.IntMetrics);
    }
    if (keyword == "FloatMetrics") {
        return ReadFloatCounter(words, record);
    }
    // True lets the loop in ReadSavedGame go on with the next word, so an unknown section such as
    // "Extra 1 2" is passed over in three rounds.
    return true;
}

} // namespace

void WriteSavedGame(const ProgressRecord& record, WordList& words)
{
    // The words are added at the end, so the list has to come in empty for the version pair to
    // stand in front, where the reader looks for it.
    words.emplace_back(kVersionKeyword);
    words.emplace_back(kVersion);
    words.emplace_back("Current_Level");
    words.push_back(IntToString(record.Current_Level));
    words.emplace_back("Money_Available");
    words.push_back(IntToString(record.Money_Available));
    words.emplace_back("ShowTutorials");
    words.emplace_back(FlagWord(record.ShowTutorials));
    words.emplace_back("ShowHighlight");
    words.emplace_back(FlagWord(record.ShowHighlight));
    words.emplace_back("UseHardMode");
    words.emplace_back(FlagWord(record.UseHardMode));
    words.emplace_back("UseClick");
    words.emplace_back(FlagWord(record.UseClick));
    words.emplace_back("LevelData");
    for (const LevelData& level : record.LevelData) {
        level.Save(words);
    }
    WriteNumbers("Upgrades", record.Upgrades, words);
    WriteNumbers("Trophies", record.Trophies, words);
    WriteNumbers("IntMetrics", record.IntMetrics, words);
    words.emplace_back("FloatMetrics");
    words.push_back(FormatFloatInCLocale(record.FloatMetrics[0]));
    words.emplace_back(kEndKeyword);
}

// Looks at the first two words and changes nothing, so the same list can still go to
// ReadSavedGame. The result is a phrase for a message, or null when the list can be read.
const char* WhySavedGameIsUnreadable(const WordList& words)
{
    if (words.empty()) {
        return "it is empty";
    }
    if (words[0] != kVersionKeyword) {
        return "it does not begin with \"Settings_Version\"";
    }
    // The size is tested first because a list of one word has no words[1].
    if (words.size() < 2 || words[1] != kVersion) {
        return "its version is not 9";
    }
    return nullptr;
}

bool ReadSavedGame(WordList& words, ProgressRecord& record)
{
    // A refusal comes before the first change, so both the list and the record are as they were.
    if (WhySavedGameIsUnreadable(words) != nullptr) {
        return false;
    }
    // Drops the version keyword and its number, both known to be there from the check above.
    words.pop_front();
    words.pop_front();
    TString keyword;
    while (TakeWord(words, keyword)) {
        if (keyword == kEndKeyword) {
            // Words after "end" are left in the list unread.
            return true;
        }
        if (!ReadSection(keyword, words, record)) {
            // A section cut short ends up at the same log line as a list without "end". The result
            // is true in both cases, so the caller cannot tell them from a full read.
            break;
        }
    }
    LogMessage("ReadSavedGame: the saved game ends before \"end\"; the values read are kept");
    return true;
}
