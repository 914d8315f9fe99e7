// Reads arbitrary bytes as the words of a saved game (any order of keywords, repeated or
// unknown ones, missing values, huge or negative numbers). The reader may only take words
// from the front of the list; the record it leaves must write a complete saved game that
// reads back to the same words; and every counter, trophy and record operation afterwards
// stays inside its table.
#include "WordBlockChecks.h"

#include "game/framework/app/WordList.h"
#include "game/framework/root/GameProgress.h"
#include "game/framework/root/SavedGame.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void RequireWrittenGameReadsBack(const ProgressRecord& record)
{
    WordList written;
    WriteSavedGame(record, written);
    if (written.size() != 406 || written.back() != "end") {
        std::abort();
    }
    WordList reading = written;
    ProgressRecord copy;
    if (!ReadSavedGame(reading, copy) || !reading.empty()) {
        std::abort();
    }
    WordList rewritten;
    WriteSavedGame(copy, rewritten);
    if (rewritten != written) {
        std::abort();
    }
}

void ExerciseOperations(GameProgress& progress)
{
    progress.CheckTrophies();
    for (int index = -1; index <= ProgressRecord::kIntMetricCount; ++index) {
        progress.IncrementMetric(index);
        progress.GetIntMetric(index);
    }
    progress.SetFloatMetric(progress.GetFloatMetric());
    for (int index = -1; index <= ProgressRecord::kLevelCount; ++index) {
        progress.SetLevelData(index, progress.GetLevelData(index));
        progress.GetUpgradeState(index);
        progress.SetUpgradeBought(index);
        progress.GetTrophyState(index);
        progress.SetTrophyState(index, index % 5);
    }
    progress.AddMoney(progress.GetRecord().Money_Available);
    progress.AddMoney(-2147483647 - 1);
    progress.AdvanceLevel();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 16) {
        return 0;
    }
    WordList words{"Settings_Version", "9"};
    AppendWords(reinterpret_cast<const char*>(data), int(size), words);
    const WordList given = words;

    GameProgress progress{GameProgress::AwardListener()};
    ReadSavedGame(words, progress.GetRecord());
    RequireWordListTail(words, given);
    RequireWrittenGameReadsBack(progress.GetRecord());

    ExerciseOperations(progress);
    RequireWrittenGameReadsBack(progress.GetRecord());
    return 0;
}
