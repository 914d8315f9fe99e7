// Prepares the user folder of a whole-program test with a returning player: the profile
// "Maria", made the current one, whose saved game has levels 1 to 4 passed (level 3 with its
// expert goal), level 5 next, 1234 in cash, the first trophy in silver and the tutorials
// switched off, written the way the game writes it (preferences database, saved-game words).
// The options "seed_levels" and "seed_money" change how many levels are passed and the cash;
// "seed_tutorials=1" leaves the tutorials on; "seed_damaged_save=1" then overwrites the saved
// game with words no saved game holds; "seed_cut_prefs=1" cuts the preferences file to half
// its length at the end, as a disk's failure may leave it; "seed_read_only=1" leaves the preferences file
// read-only at the end (and immutable, for a run as root, which write permissions do not
// stop: "chattr -i" undoes it); "seed_upgrades=4,8,13,25" has those upgrades bought. It runs
// from the game's own folder with the game's settings, which name the user folder and the
// preferences' key, and draws nothing.
//
//   vg_scenes --scene=seed-saved-game --frames=2 [options=seed_levels=2&seed_money=3000&seed_tutorials=1]
//
// The run ends with exit code 1 when the saved game does not read back as written.

#include "SceneProgram.h"

#include "core/foundation/Log.h"
#include "core/foundation/TColor.h"
#include "core/foundation/TSettings.h"
#include "core/foundation/files/FileLayer.h"
#include "core/services/TPrefsDB.h"
#include "core/ui/TWindowManager.h"
#include "core/ui/TWindowScript.h"
#include "game/framework/app/GameApplication.h"
#include "game/framework/entry/GameCallbacks.h"
#include "game/framework/root/GameBase.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace SeedSavedGame {

using namespace Velt;

constexpr long kNoCapture = 0;
constexpr int kLevelsPassed = 4;
constexpr int kExpertLevel = 2;
constexpr int kMoney = 1234;
constexpr int kSilver = 2;

// The player to write, from the options of the command line.
struct SeedPlayer {
    int levelsPassed = kLevelsPassed;
    int money = kMoney;
    bool tutorials = false;
    bool damagedSave = false;
    bool readOnly = false;
    bool cutPrefs = false;
    std::vector<int> upgrades;
};

// The numbers of a setting that holds a comma-separated list such as "4,8,13,25"; empty
// items are skipped.
std::vector<int> SettingNumbers(const char* key)
{
    std::vector<int> numbers;
    std::stringstream list(GetSetting(key, "").c_str());
    for (std::string number; std::getline(list, number, ',');) {
        if (!number.empty()) {
            numbers.push_back(std::atoi(number.c_str()));
        }
    }
    return numbers;
}

int SettingNumber(const char* key, int fallback)
{
    const TString text = GetSetting(key, "");
    return text.IsEmpty() ? fallback : std::atoi(text.c_str());
}

SeedPlayer PlayerFromOptions()
{
    SeedPlayer player;
    player.levelsPassed = std::max(1, SettingNumber("seed_levels", kLevelsPassed));
    player.money = std::max(0, SettingNumber("seed_money", kMoney));
    player.tutorials = SettingNumber("seed_tutorials", 0) != 0;
    player.damagedSave = SettingNumber("seed_damaged_save", 0) != 0;
    player.readOnly = SettingNumber("seed_read_only", 0) != 0;
    player.cutPrefs = SettingNumber("seed_cut_prefs", 0) != 0;
    player.upgrades = SettingNumbers("seed_upgrades");
    return player;
}

const TColor kBackdrop(0.0f, 0.0f, 0.0f, 1.0f);

void Report(const std::string& verdict)
{
    std::printf("saved game: %s\n", verdict.c_str());
    LogMessage(TString::Format("saved game: %s", verdict.c_str()));
}

void WriteRecord(GameBase& game, const SeedPlayer& player)
{
    game.ResetGameState();
    ProgressRecord& record = game.GetRecord();
    record.Current_Level = player.levelsPassed - 1;
    record.Money_Available = player.money;
    record.ShowTutorials = player.tutorials;
    for (int level = 0; level < player.levelsPassed; ++level) {
        LevelData data;
        data.completed = true;
        data.expertCompleted = level == kExpertLevel;
        data.bestCash = 100 + 25 * level;
        game.SetLevelData(level, data);
    }
    for (int upgrade : player.upgrades) {
        game.SetUpgradeBought(upgrade);
    }
    game.SetTrophyState(0, kSilver);
    game.SaveSettings();
}

bool ReadsBack(GameBase& game, const SeedPlayer& player)
{
    game.ResetGameState();
    game.LoadSettings();
    const ProgressRecord& record = game.GetRecord();
    return record.Current_Level == player.levelsPassed - 1 && record.Money_Available == player.money
        && game.GetLevelData(player.levelsPassed - 1).completed && game.GetTrophyState(0) == kSilver;
}

// Stores words that no saved game begins with in place of the player's saved game.
void DamageSavedGame(GameBase& game)
{
    GameApplication::GetInstance()->GetPrefs().SetString(game.MakeDifficultyPath("", "gamesettings"),
        "these words are no saved game", TPrefsDB::kCurrentUser, true);
}

void CutPrefsToHalf()
{
    const std::string path = ResolveFilePath("user:prefsdb.dat", false).c_str();
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error) {
        std::filesystem::resize_file(path, size / 2, error);
    }
}

// The preferences file read-only: no write permission, and immutable where that can be set.
void MakePrefsReadOnly()
{
    const TString path = ResolveFilePath("user:prefsdb.dat", false);
    ::chmod(path.c_str(), 0444);
    const int handle = ::open(path.c_str(), O_RDONLY);
    int flags = 0;
    if (handle >= 0 && ::ioctl(handle, FS_IOC_GETFLAGS, &flags) == 0) {
        flags |= FS_IMMUTABLE_FL;
        ::ioctl(handle, FS_IOC_SETFLAGS, &flags);
    }
    if (handle >= 0) {
        ::close(handle);
    }
}

bool BuildScene()
{
    SceneProgram::SetCloseExitCode(1);
    TWindowManager* manager = GetWindowManager();
    if (manager == nullptr || manager->GetScript() == nullptr) {
        Report("no window script");
        return true;
    }
    GameApplication* application = CreateGameApplication(manager->GetScript()->GetLuaState());
    application->CreateNewUser("Maria");
    const SeedPlayer player = PlayerFromOptions();
    {
        GameBase game;
        WriteRecord(game, player);
        const bool written = ReadsBack(game, player);
        Report(written ? "Maria at level " + std::to_string(player.levelsPassed + 1) : "did not read back");
        SceneProgram::SetCloseExitCode(written ? 0 : 1);
        if (player.damagedSave) {
            DamageSavedGame(game);
        }
    }
    DestroyGameApplication();
    if (player.cutPrefs) {
        CutPrefsToHalf();
    }
    if (player.readOnly) {
        MakePrefsReadOnly();
    }
    return true;
}

// The game's own settings name the user folder and the key of the preferences.
SceneEntry Entry()
{
    SceneEntry entry{kNoCapture, {&BuildScene, kBackdrop, nullptr, nullptr, nullptr, nullptr}};
    entry.configure = &RegisterGameSettings;
    return entry;
}

} // namespace SeedSavedGame
