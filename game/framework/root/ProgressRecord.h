#pragma once

#include "core/foundation/TString.h"
#include "game/framework/app/LevelData.h"

#include <array>
#include <cstdint>

// Everything one player has achieved on one difficulty, as the game object keeps it. The
// fields carry the names that the saved game uses as its keywords; the arrays have fixed
// sizes, so an index inside them is always valid and no load can change a count.
//
// Upgrade states: 1 buyable, 2 bought, 3 not offered yet. Trophy grades: 1 bronze,
// 2 silver, 3 gold, 4 locked; 0 is shown as locked and becomes bronze at the next trophy
// evaluation. Saved values are kept as read, so any other number may appear and is simply
// compared. A record made by default holds the new-player defaults. Plain value; main
// thread only.
struct ProgressRecord {
    static constexpr int kLevelCount = 48;
    static constexpr int kUpgradeCount = 33;
    static constexpr int kTrophyCount = 24;
    static constexpr int kIntMetricCount = 40;
    static constexpr int kFloatMetricCount = 1;

    static constexpr std::int32_t kUpgradeBuyable = 1;
    static constexpr std::int32_t kUpgradeBought = 2;
    static constexpr std::int32_t kUpgradeNotOffered = 3;
    static constexpr std::int32_t kTrophyBronze = 1;
    static constexpr std::int32_t kTrophySilver = 2;
    static constexpr std::int32_t kTrophyGold = 3;
    static constexpr std::int32_t kTrophyLocked = 4;

    // Saved.
    std::int32_t Current_Level = -1;
    std::int32_t Money_Available = 0;
    bool ShowTutorials = true;
    bool ShowHighlight = true;
    bool UseHardMode = false;
    bool UseClick = true;
    std::array<::LevelData, kLevelCount> LevelData{};
    std::array<std::int32_t, kUpgradeCount> Upgrades = Filled<kUpgradeCount>(kUpgradeNotOffered);
    std::array<std::int32_t, kTrophyCount> Trophies = Filled<kTrophyCount>(kTrophyLocked);
    std::array<std::int32_t, kIntMetricCount> IntMetrics{};
    std::array<float, kFloatMetricCount> FloatMetrics{};

    // Not saved.
    std::int32_t PlayLevel = -1;
    bool IsReplay = false;
    // 0 the next level of the story, 1 a replay of PlayLevel, 2 the level just played again.
    std::int32_t LevelStartMode = 0;
    static constexpr std::int32_t kStartAgain = 2;
    std::int32_t LevelCash = 0;
    // 0 easy, 1 normal, 2 hard, 3 expert.
    std::int32_t Difficulty = 0;
    Velt::TString StoryScript;
    std::int32_t StoryValue = 0;

private:
    template <std::size_t Count>
    static std::array<std::int32_t, Count> Filled(std::int32_t value)
    {
        std::array<std::int32_t, Count> values{};
        values.fill(value);
        return values;
    }
};
