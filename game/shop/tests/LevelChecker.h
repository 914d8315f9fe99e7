#pragma once

// The designer's checks of one level of the manifest, on the level as the game mode loaded
// it: the loading wrote no line about a missing picture, model or sound or any other warning;
// every word of the file has its place in the grammar and every data object and file it
// names exists; its goal tests are those of the data object "easy_goals" for its number; every
// want of every pet it brings is a service of one of its stations (a manned station only when
// the level has employees; nothing that only a bought upgrade builds); every timed event lies
// inside the day and every customer comes before closing time; its goals fit the day's
// ceiling, the most its customers can pay (every want done, the best health bonus, the pay
// upgrades given by then): the pass goal between kLeastPassShare and kMostPassShare of it and
// the expert goal at most kMostExpertShare. A minigame level is only checked to load quietly and to bring no
// customers.
//
// Each check adds its faults; the report names the level file and lists them. Main thread
// only; the game mode and the database must outlive the calls that take them.

#include "LevelFileScan.h"

#include "core/foundation/ClassIdentity.h"

#include <string>
#include <vector>

class Database;
class GameMode1;

class LevelChecker final {
public:
    VG_DECLARE_ROOT_CLASS(LevelChecker);

    // level is the 0-based index, file the level file's name, words its words.
    LevelChecker(int level, std::string file, std::vector<std::string> words);
    virtual ~LevelChecker() = default;

    // Every check of a shop level, or of a minigame level.
    void CheckShopLevel(GameMode1& mode, const Database& database, const std::vector<std::string>& log);
    void CheckMinigameLevel(const Database& database, const std::vector<std::string>& log);

    void CheckLog(const std::vector<std::string>& log);
    void CheckWordsAndNames(const Database& database);
    void CheckGoals(GameMode1& mode, const Database& database);
    void CheckWants(GameMode1& mode);
    void CheckEvents(GameMode1& mode);
    void CheckGoalsFitCeiling(const Database& database);

    static constexpr double kLeastPassShare = 0.50;
    static constexpr double kMostPassShare = 0.70;
    static constexpr double kMostExpertShare = 0.90;
    // The most the level's customers can pay in a day, by the game's own payment of a pet
    // with every want done and its record's health, in the saved game of a player who has
    // every upgrade given up to the level (the game object must exist; those upgrades are
    // marked bought in its record).
    int Ceiling() const;

    const std::vector<std::string>& GetFaults() const { return m_faults; }
    // Empty when the level has no fault; otherwise the file's name and one fault a line.
    std::string Report() const;

private:
    void Fault(const std::string& fault) { m_faults.push_back(fault); }
    std::vector<int> ServicesOffered(GameMode1& mode) const;
    // The level's goal and expert goal in easy_goals; false when it has none.
    bool ReadGoals(const Database& database, int& goal, int& expertGoal);

    int m_level;
    std::string m_file;
    LevelFileScan m_scan;
    std::vector<std::string> m_faults;
};
