// Reads arbitrary bytes as the level manifest and, after a first zero byte, as a level file,
// and starts the manifest's last level in the shop as the game does: the level file is
// served under that level's name in the easy difficulty's folder, the record's current level
// names it, and a new shop game mode asks for it on its first tick and then runs the day
// for a second, over the game's own stations, staff and floors. Manifests of any words, of
// none, with repeated names and names that are paths; level files that are missing, empty,
// without "Level_File", without their "end", or with any sections.
//
// Aborts when the level list is not the manifest's words in order, when a level start
// changes the list, when a level that cannot start (no file, or a first word other than
// "Level_File") changes the level being played, the replay flag or the level's cash, or
// when the level the game mode built does not write a level file ending in "end".
#include "LevelFileChecks.h"
#include "ShopFuzzEnvironment.h"

#include "game/framework/app/WordList.h"
#include "game/framework/root/LevelList.h"
#include "game/shop/mode/GameMode1.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

using Velt::TString;

namespace {

constexpr std::size_t kLargestInput = 1 << 16;
constexpr int kTicks = 50;

void RequireManifestRead(const char* manifest, std::size_t size, const GameBase& game)
{
    WordList words;
    AppendWords(manifest, int(size), words);
    const std::vector<TString>& files = game.GetLevels().GetLevelFiles();
    if (!std::equal(files.begin(), files.end(), words.begin(), words.end())) {
        std::abort();
    }
}

bool LevelFileStarts(const char* level, std::size_t size)
{
    WordList words;
    AppendWords(level, int(size), words);
    return !words.empty() && words.front() == LevelList::kFileKeyword;
}

void RequireRecordKept(const ProgressRecord& before, const ProgressRecord& after)
{
    if (after.PlayLevel != before.PlayLevel || after.IsReplay != before.IsReplay
        || after.LevelCash != before.LevelCash) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kLargestInput) {
        return 0;
    }
    ShopFuzz::ShopFuzzEnvironment& environment = ShopFuzz::Environment();
    environment.StartInput();
    GameBase& game = *environment.game;
    const char* const bytes = reinterpret_cast<const char*>(data);
    const char* const split = static_cast<const char*>(std::memchr(bytes, '\0', size));
    const std::size_t manifestSize = split != nullptr ? std::size_t(split - bytes) : size;
    environment.Serve(LevelList::kManifest, bytes, manifestSize);
    game.ReadLevelManifest();
    RequireManifestRead(bytes, manifestSize, game);
    const std::vector<TString> files = game.GetLevels().GetLevelFiles();

    const int level = int(files.size()) - 1;
    const char* const levelFile = split != nullptr ? split + 1 : nullptr;
    const std::size_t levelSize = split != nullptr ? size - manifestSize - 1 : 0;
    if (levelFile != nullptr && level >= 0) {
        environment.Serve(game.MakeDifficultyPath(LevelList::kFolder, files.back()), levelFile, levelSize);
    }
    game.GetRecord().Current_Level = level;
    const ProgressRecord before = game.GetRecord();
    {
        GameMode1 mode;
        environment.TickThenDraw(mode, kTicks);
        if (levelFile == nullptr || level < 0 || !LevelFileStarts(levelFile, levelSize)) {
            RequireRecordKept(before, game.GetRecord());
        }
        RequireLevelWritten(mode);
    }
    if (game.GetLevels().GetLevelFiles() != files) {
        std::abort();
    }
    environment.EndInput();
    return 0;
}
