// Reads arbitrary bytes as the progress before a newspaper page and the data file that holds
// the goals: the first line's words are the current level, the replayed level, the level
// start mode, the replay flag and the hard-mode flag (numbers; a missing or unreadable one is
// 0, one outside the int range is cut to it), the rest a data-object file, the only one of
// the database, whose "easy_goals" (when it has it) gives the goals. The page is built,
// ticked for a second, drawn, and its start button run. Levels at the ends of the int range,
// goals of any type, size and sign, and pages of minigame levels come from the seeds
// (fuzz/seeds/news_goals) and the game's own goals file.
//
// Aborts when the page announces a level below 1, shows a negative goal where the file's
// goals are not negative, shows goals on a minigame page, or when its start button does not
// queue exactly one screen, the shop's or the minigame host's.
#include "ShopFuzzEnvironment.h"

#include "core/foundation/TPoint.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/screens/news/NewsBlurb.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

using Velt::TString;

namespace {

constexpr std::size_t kLargestInput = 1 << 14;
constexpr int kTicks = 50;
const char kManifest[] = "fuzz.dat";

struct PageStart {
    int currentLevel = 0;
    int playLevel = 0;
    int startMode = 0;
    bool replay = false;
    bool hardMode = false;
};

int ToInt(long long value)
{
    return value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : int(value);
}

PageStart ReadPageStart(const std::string& line)
{
    std::istringstream words(line);
    long long values[5] = {};
    for (long long& value : values) {
        std::string word;
        if (!(words >> word)) {
            break;
        }
        value = std::strtoll(word.c_str(), nullptr, 10);
    }
    return {ToInt(values[0]), ToInt(values[1]), ToInt(values[2]), values[3] != 0, values[4] != 0};
}

void SetRecord(ProgressRecord& record, const PageStart& start)
{
    record.Current_Level = start.currentLevel;
    record.PlayLevel = start.playLevel;
    record.LevelStartMode = start.startMode;
    record.IsReplay = start.replay;
    record.UseHardMode = start.hardMode;
}

bool ShowsMinus(const TextPackage& text)
{
    return std::strchr(text.GetText().c_str(), '-') != nullptr;
}

void RequireGoalsShown(const NewsBlurb& page, const Database& database)
{
    if (page.GetLevelNumber() < 1) {
        std::abort();
    }
    const TextPackage& normal = *page.GetNormalGoal();
    const TextPackage& expert = *page.GetExpertGoal();
    if (page.IsMinigamePage() && (normal.IsVisible() || expert.IsVisible())) {
        std::abort();
    }
    const std::shared_ptr<DataObject> goals = database.GetObject("easy_goals");
    const TString field = TString::Format("Level_%d", page.GetLevelNumber());
    if (goals == nullptr || !goals->HasPoint(field)) {
        return;
    }
    const Velt::TPoint goal = goals->GetPoint(field);
    if ((goal.x >= 0 && ShowsMinus(normal)) || (goal.y >= 0 && ShowsMinus(expert))) {
        std::abort();
    }
}

void RequireOneScreenQueued(const GameBase& game)
{
    const auto& queue = game.GetQueue();
    if (queue.size() != 1
        || (queue.front() != "scripts/gamemode1.lua" && queue.front() != "scripts/minigame_platform.lua")) {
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
    const char* const bytes = reinterpret_cast<const char*>(data);
    const char* const lineEnd = static_cast<const char*>(std::memchr(bytes, '\n', size));
    const std::size_t lineSize = lineEnd != nullptr ? std::size_t(lineEnd - bytes) : size;
    SetRecord(environment.game->GetRecord(), ReadPageStart(std::string(bytes, lineSize)));
    const std::size_t fileStart = lineEnd != nullptr ? lineSize + 1 : size;
    environment.Serve("database/manifest.dat", kManifest, sizeof(kManifest) - 1);
    environment.Serve("database/fuzz.dat", bytes + fileStart, size - fileStart);
    {
        Database database;
        database.ReadManifest();
        while (database.HasFilesToLoad()) {
            database.LoadFile();
        }
        NewsBlurb page;
        RequireGoalsShown(page, database);
        environment.TickThenDraw(page, kTicks);
        page.RunButton(page.GetStartButton());
        RequireOneScreenQueued(*environment.game);
    }
    environment.EndInput();
    return 0;
}
