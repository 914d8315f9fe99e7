// Reads the bytes after the first as the words of a saved game (any order of keywords,
// repeated or unknown ones, missing values, huge or negative numbers). The reader may only
// take words from the front of the list; the record it leaves must write a complete saved
// game that reads back to the same words; and every counter, trophy and record operation
// afterwards stays inside its table. The game's screens are then built over the record read,
// on one game object made for the whole run.
//
// The level progress screen is built on every record read, with the level start mode and the
// replay of the record's level that the first byte chooses: its next level stays in 0..48,
// its selection in 0..47 and below or at the next level through any walk of its buttons.

#include "WordBlockChecks.h"

#include "game/framework/app/WordList.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/root/GameProgress.h"
#include "game/framework/root/SavedGame.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/SpriteRadio.h"
#include "game/screens/progress/Progress.h"
#include "game/screens/progress/TrophyWindow.h"

#include <climits>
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

void RequireSelectionInRange(const Progress& screen)
{
    const int selected = screen.GetSelectedLevel();
    if (selected < 0 || selected >= Progress::kRecordCount || selected > screen.GetNextLevel()
        || !screen.GetLevelButton(selected)->IsChecked()) {
        std::abort();
    }
}

void WalkProgressScreen(Progress& screen)
{
    const int next = screen.GetNextLevel();
    if (next < 0 || next > Progress::kRecordCount) {
        std::abort();
    }
    RequireSelectionInRange(screen);
    for (int step = 0; step <= Progress::kRecordCount; ++step) {
        screen.RunButton(step % 2 == 0 ? screen.GetForwardButton() : screen.GetBackButton());
        screen.RunButton(screen.GetForwardButton());
        RequireSelectionInRange(screen);
    }
    for (int level = 0; level < Progress::kRecordCount; ++level) {
        screen.RunButton(screen.GetLevelButton(level));
        RequireSelectionInRange(screen);
    }
    screen.RunButton(screen.GetPlayButton());
}

// The game object the screens read the record from, made once for the whole run.
GameBase& FuzzGame()
{
    static GameBase* game = new GameBase();
    return *game;
}

// The screen's start: the start mode (0 advance, 1 replay a chosen level, 2 the same level
// again, 3 a mode the screen does not know) in the low two bits, the replay flag in the third.
struct ScreenStart {
    int mode;
    bool replay;
};

ScreenStart ScreenStartOf(std::uint8_t choice)
{
    return {choice & 3, (choice & 4) != 0};
}

void BuildProgressScreen(const ProgressRecord& record, const ScreenStart& start)
{
    ProgressRecord& current = FuzzGame().GetRecord();
    current = record;
    current.LevelStartMode = start.mode;
    current.IsReplay = start.replay;
    current.PlayLevel = record.Current_Level;
    Progress screen;
    WalkProgressScreen(screen);
    FuzzGame().ClearQueue();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > 1 << 16) {
        return 0;
    }
    const ScreenStart start = ScreenStartOf(data[0]);
    WordList words{"Settings_Version", "9"};
    AppendWords(reinterpret_cast<const char*>(data + 1), int(size - 1), words);
    const WordList given = words;

    GameProgress progress{GameProgress::AwardListener()};
    ReadSavedGame(words, progress.GetRecord());
    RequireWordListTail(words, given);
    RequireWrittenGameReadsBack(progress.GetRecord());

    BuildProgressScreen(progress.GetRecord(), start);

    ExerciseOperations(progress);
    RequireWrittenGameReadsBack(progress.GetRecord());

    // The trophy cabinet over the record read, the first trophies at the extremes of a state;
    // every trophy is selected and turned once, and OK (without a window manager) does nothing.
    {
        GameBase& game = FuzzGame();
        game.GetRecord() = progress.GetRecord();
        const int extremes[] = {INT_MIN, -1, 0, 4, 5, INT_MAX};
        for (std::size_t trophy = 0; trophy < sizeof(extremes) / sizeof(extremes[0]); ++trophy) {
            game.GetRecord().Trophies[trophy] = extremes[trophy];
        }
        TrophyWindow cabinet;
        for (int trophy = 0; trophy < TrophyWindow::kTrophyCount; ++trophy) {
            cabinet.RunClick(cabinet.GetRecord(trophy).button);
            cabinet.Animate();
            if (cabinet.GetSelected() != trophy || cabinet.GetSpinAngle() > TrophyWindow::kFullTurn) {
                std::abort();
            }
        }
        cabinet.RunClick(cabinet.GetOkButton());
    }
    return 0;
}
