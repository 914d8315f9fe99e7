#pragma once

// What the shop's tests stand on: the game framework's test engine (platform, window manager,
// recording renderer, virtual sound, files from memory), a game object with a progress
// record the test sets (upgrades, hard mode, counters, play level), seeded random sequences,
// and a check that every process-wide pointer of a level is empty before and after each
// test, so that no test leaks a level into the next.

#include "game/framework/tests/GameFixture.h"

#include "core/foundation/TPlatform.h"
#include "core/foundation/TRand15.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/world/FloorGridManager.h"
#include "game/shop/customers/CustomerManager.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/pets/CatManager.h"
#include "game/shop/staff/EmployeeLine.h"
#include "game/shop/stations/StationManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ShopTest {

// The process-wide pointers that a running level sets; all empty outside a level.
inline std::vector<std::string> LiveLevelPointers()
{
    std::vector<std::string> live;
    if (GameMode1::GetRunning() != nullptr) {
        live.push_back("game mode");
    }
    if (FloorGridManager::GetCurrent() != nullptr) {
        live.push_back("floor-grid manager");
    }
    if (CatManager::GetInstance() != nullptr) {
        live.push_back("pet list");
    }
    if (EmployeeLine::GetCurrent() != nullptr) {
        live.push_back("employee line");
    }
    if (StationManager::GetInstance() != nullptr) {
        live.push_back("station list");
    }
    if (CustomerManager::GetInstance() != nullptr) {
        live.push_back("customer list");
    }
    return live;
}

// Builds a word list from one text, split at white space.
inline WordList Words(const std::string& text)
{
    WordList words;
    AppendWords(text.data(), int(text.size()), words);
    return words;
}

class ShopFixture : public GameTest::GameFixture {
protected:
    ShopFixture()
    {
        EXPECT_EQ(LiveLevelPointers(), std::vector<std::string>()) << "before the test";
        SeedRandom(1);
        AddBoardStrings();
    }

    ~ShopFixture() override
    {
        m_game.reset();
        EXPECT_EQ(LiveLevelPointers(), std::vector<std::string>()) << "after the test";
    }

    // Both random sequences of the game from the seed.
    void SeedRandom(unsigned seed)
    {
        data->GetRandom().Seed(seed);
        Velt::TRand15::GetInstance().Seed(seed);
    }

    // The game object, made on first use; it owns the game-wide asset map and the record.
    GameBase& Game()
    {
        if (m_game == nullptr) {
            m_game = std::make_unique<GameBase>();
        }
        return *m_game;
    }
    ProgressRecord& Record() { return Game().GetRecord(); }
    // The game object's counter (0 for an index outside the counters).
    int Metric(int index) { return Game().GetIntMetric(index); }

    // The log lines since the last look that warn about anything.
    int Warnings() { return WarningsNaming(""); }
    // The log lines since the last look that warn about the named file.
    int WarningsNaming(const std::string& fileName)
    {
        int count = 0;
        for (const std::string& line : log.Take()) {
            count += line.find("Warning:") != std::string::npos && line.find(fileName) != std::string::npos ? 1 : 0;
        }
        return count;
    }
    // Every level builds its board, which looks its labels up; the table has them as the
    // game's does, so that no test sees a missing label.
    void AddBoardStrings()
    {
        AddStrings({{"cur_cash_title", "CASH"}, {"goal_title", "GOAL"}, {"level_title", "LEVEL"},
            {"cats_served", "SERVED"}, {"hurry_up", "Hurry up!"}, {"closed", "CLOSED"},
            {"normal_goal_achived", "Goal reached!"}, {"bonus_title", "BONUS"},
            {"bonus_goal_achived", "Bonus goal reached!"}});
        AddResultsStrings();
        AddTutorialStrings();
    }
    // Every game mode builds its results panel, which looks its labels up at once; the level
    // title of the level before the first (0) is there too, as a level of -1 asks for it.
    void AddResultsStrings()
    {
        std::vector<std::pair<std::string, std::string>> rows = {{"news_level", "Day [1]"},
            {"report_norm_goal", "Goal: [1]"}, {"report_exp_goal", "Expert goal: [1]"}, {"goal_complete", "MET"},
            {"store_comp_earned", "Earned: [1]"}, {"total_cash", "Total: [1]"}, {"total_cash1", "Total now: [1]"},
            {"continue", "Continue"}, {"restart", "Restart"}, {"quit", "Quit"}, {"highscores", "Shop"}};
        for (int level = 0; level <= 48; ++level) {
            rows.emplace_back("level_title_" + std::to_string(level), "Title");
        }
        AddStrings(rows);
    }
    // Every game mode builds its tutorial player, whose buttons look their labels up at once.
    void AddTutorialStrings() { AddStrings({{"ok", "OK"}, {"yes_tut", "Yes"}, {"no_tut", "No"}}); }
    void SetUpgradeBought(int upgrade) { Game().SetUpgradeBought(upgrade); }
    void SetHardMode(bool on) { Record().UseHardMode = on; }
    void SetPlayLevel(int level) { Record().Current_Level = level; }

private:
    std::unique_ptr<GameBase> m_game;
};

} // namespace ShopTest
