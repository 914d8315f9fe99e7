#include "game/shop/mode/GameMode1.h"

#include "core/foundation/TSettingKeys.h"
#include "core/foundation/TSettings.h"
#include "core/ui/TWindowManager.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameText.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/world/GSActor.h"
#include "game/framework/world/PaperAnimation.h"
#include "game/shop/customers/Customer.h"
#include "game/shop/mode/LevelWordReader.h"
#include "game/shop/pets/Cat.h"

using namespace Velt;

namespace GameModeCommands {

// "save_level" writes here, inside the common data folder, one word per line.
constexpr const char* kSavedLevelFile = "default.lvl";
constexpr const char* kSavedLevelSeparator = "\n";

// "show" adds the cash only in cheat mode and for exactly this phrase.
constexpr const char* kCashPhraseSetting = "cashcheatphrase";
constexpr const char* kDefaultCashPhrase = "na egp egfkl";
constexpr int kCheatCash = 10000;

// The animal that walks past the window.
constexpr float kWalkerSecondsPerFrame = 0.063f;
constexpr float kWalkerSeconds = 8.0f;

// The floor tile from which "SpawnWalker" sends its pet running.
constexpr const char* kRunnerStart = "runner_start";

struct Command {
    const char* keyword;
    void (*run)(GameMode1& mode, const TString& arguments);
};

void Quit(const GameMode1& mode)
{
    if (GameBase* game = GameBase::GetInstance()) {
        game->GetRecord().LevelStartMode = 0;
        // Everything not yet saved is dropped: the saved game is read again.
        game->ResetGameState();
        game->LoadSettings();
    }
    TWindowManager* manager = GetWindowManager();
    if (manager != nullptr && mode.GetParent() != nullptr) {
        manager->DoPopModal(mode.GetParent()->GetIdText());
    }
}

void Talk(GameMode1& mode, const TString& arguments)
{
    TString message;
    const TString name = SplitFirstWord(arguments, message);
    if (const std::shared_ptr<GSActor> actor = mode.FindActor(name)) {
        actor->HandleMessage(message);
    }
}

void LoadPlayLevel()
{
    if (GameBase* game = GameBase::GetInstance()) {
        game->LoadLevel(game->GetPlayLevel(), false);
    }
}

// The level being played, started over: a replayed day stays a replay, so that its record
// and the report's buttons stay with the replayed level and not the story's current one.
void ReloadPlayLevel()
{
    if (GameBase* game = GameBase::GetInstance()) {
        game->LoadLevel(game->GetPlayLevel(), game->GetRecord().IsReplay);
    }
}

void LoadReplayLevel(const TString& level)
{
    if (GameBase* game = GameBase::GetInstance()) {
        game->LoadLevel(level.ToInt(), true);
    }
}

void SaveLevelFile(const GameMode1& mode)
{
    WordList words;
    mode.SaveLevel(words);
    WriteWordsToFile(words, kSavedLevelFile, kSavedLevelSeparator);
}

std::shared_ptr<Customer> SpawnCustomer(GameMode1& mode, const TString& record)
{
    WordList words = SplitWords(record);
    LevelWordReader reader(words, "SpawnCustomer");
    return mode.GetCustomers().CreateCustomer(reader);
}

void SpawnWalker(GameMode1& mode, const TString& record)
{
    const TileRef start = mode.GetFloorGrids().GetLegend(kRunnerStart);
    if (start.floor.expired()) {
        return;
    }
    const std::shared_ptr<Customer> customer = SpawnCustomer(mode, record);
    if (const std::shared_ptr<Cat> pet = customer->GetPet()) {
        pet->PlaceOnFloor(start);
        return;
    }
    // A customer without a pet would only stand in the shop.
    CustomerManager& customers = mode.GetCustomers();
    customers.RemoveAt(int(customers.GetCustomers().size()) - 1);
}

const char* WalkAnimation(const TString& kind)
{
    if (kind == "Dog") {
        return "cats/misc/dog_walk.xml";
    }
    if (kind == "Skunk") {
        return "cats/misc/skunk_walk.xml";
    }
    return "cats/misc/rabbit_walk.xml";
}

// The value of a test: its third word; empty when it has fewer.
TString TestValue(const TString& test)
{
    const WordList words = SplitWords(test);
    return words.size() > 2 ? words[2] : TString();
}

// The developer shortcut to a result: the first cash test's value is earned, the clock
// jumps to the first end test's value and the shop is emptied of pets, so that the next
// tick ends the day. Without either test nothing happens.
void FinishWithGoal(GameMode1& mode, const std::vector<TString>& cashTests)
{
    const std::vector<TString>& endTests = mode.GetTests().GetEndTests();
    if (cashTests.empty() || endTests.empty()) {
        return;
    }
    if (GameBase* game = GameBase::GetInstance()) {
        game->AddLevelCash(TestValue(cashTests.front()).ToInt());
    }
    mode.SetLevelTime(TestValue(endTests.front()).ToFloat());
    mode.GetCats().Clear();
}

void FinishAsExpert(GameMode1& mode, const TString& /*arguments*/)
{
    FinishWithGoal(mode, mode.GetTests().GetBonusTests());
}

void FinishAsNormal(GameMode1& mode, const TString& /*arguments*/)
{
    FinishWithGoal(mode, mode.GetTests().GetWinTests());
}

void ShowCash(const TString& phrase)
{
    if (!IsSettingEnabled(TSettingKeys::kCheatMode)
        || phrase != GetSetting(kCashPhraseSetting, kDefaultCashPhrase)) {
        return;
    }
    if (GameBase* game = GameBase::GetInstance()) {
        game->AddLevelCash(kCheatCash);
    }
}

} // namespace GameModeCommands

void GameMode1::OnGameMessage(TString command)
{
    namespace Commands = GameModeCommands;
    // Tested in this order; the first keyword that matches runs.
    static const Commands::Command kCommands[] = {
        {"quit", [](GameMode1& mode, const TString&) { Commands::Quit(mode); }},
        {"talk", &Commands::Talk},
        {"load_next_level", [](GameMode1&, const TString&) { Commands::LoadPlayLevel(); }},
        {"load_prev_level", [](GameMode1&, const TString& level) { Commands::LoadReplayLevel(level); }},
        {"reload_level", [](GameMode1&, const TString&) { Commands::ReloadPlayLevel(); }},
        {"save_level", [](GameMode1& mode, const TString&) { Commands::SaveLevelFile(mode); }},
        {"SpawnCustomer",
            [](GameMode1& mode, const TString& record) { Commands::SpawnCustomer(mode, record); }},
        {"SpawnPreWalker",
            [](GameMode1& mode, const TString& kind) {
                if (mode.mWalker == nullptr) {
                    mode.mWalker = std::make_shared<PaperAnimation>();
                }
                mode.mWalker->Play(Commands::kWalkerSecondsPerFrame, Commands::kWalkerSeconds,
                    GetGameAnimatedTexture(Commands::WalkAnimation(kind)));
                mode.mWalkerTimeLeft = Commands::kWalkerSeconds;
            }},
        {"SpawnWalker", &Commands::SpawnWalker},
        {"exp", &Commands::FinishAsExpert},
        {"expert", &Commands::FinishAsExpert},
        {"win", &Commands::FinishAsNormal},
        {"normal", &Commands::FinishAsNormal},
        {"show", [](GameMode1&, const TString& phrase) { Commands::ShowCash(phrase); }},
        {"Tutorial", [](GameMode1& mode, const TString& file) { mode.mTutorial.Load(file); }},
    };
    TString arguments;
    const TString keyword = SplitFirstWord(command, arguments);
    for (const Commands::Command& entry : kCommands) {
        if (keyword == entry.keyword) {
            entry.run(*this, arguments);
            return;
        }
    }
}
