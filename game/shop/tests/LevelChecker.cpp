/*
 * Compares what a level file says with what the loaded game holds and gathers the mismatches as
 * lines of text. The constructor scans the file's words once; the shop and minigame checks then
 * read that scan, the load's log, the database and, for a shop level, the running game mode, so
 * the level must be loaded before they are called. A failed check does not stop the next one: all
 * faults go into one shared list in the order found, and Report turns that list into text.
 */
#include "LevelChecker.h"

#include "core/foundation/TPoint.h"
#include "core/foundation/files/FileLayer.h"
#include "game/framework/app/Database.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/root/GameProgress.h"
#include "game/shop/conveyor/Conveyor.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/pets/ServiceJob.h"
#include "game/shop/stations/Counter.h"
#include "game/shop/stations/Station.h"

#include <algorithm>
#include <utility>

using namespace Velt;

namespace {

// What a log line says when the level misses a file or the game warns about its contents. A
// look-up with auto load off only asks whether the asset is loaded yet; the model clips are
// looked up so before they are loaded from their file.
bool IsTroubleLine(const std::string& line)
{
    if (line.find("(auto load set to false)") != std::string::npos) {
        return false;
    }
    for (const char* mark : {"not found", "Error loading", "Warning:", "ERROR:"}) {
        if (line.find(mark) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Matches on the start of the command, since its arguments follow in the same text: "SpawnCustomer
// Type 1" is an arrival, "SpawnPreWalker" is not.
bool IsCustomerArrival(const TString& command)
{
    const std::string text = command.c_str();
    return text.rfind("SpawnCustomer", 0) == 0 || text.rfind("SpawnWalker", 0) == 0;
}

} // namespace

VG_DEFINE_ROOT_CLASS(LevelChecker);

LevelChecker::LevelChecker(int level, std::string file, std::vector<std::string> words)
    : m_level(level), m_file(std::move(file)), m_scan(std::move(words))
{}

void LevelChecker::CheckShopLevel(
    GameMode1& mode, const Database& database, const std::vector<std::string>& log)
{
    CheckLog(log);
    CheckWordsAndNames(database);
    CheckGoals(mode, database);
    CheckWants(mode);
    CheckEvents(mode);
    // Ceiling marks upgrades as bought in the game's record, so this check runs after those that
    // read the game as it was loaded.
    CheckGoalsFitCeiling(database);
}

void LevelChecker::CheckMinigameLevel(const Database& database, const std::vector<std::string>& log)
{
    CheckLog(log);
    CheckWordsAndNames(database);
    if (m_scan.GetCustomerCount() != 0 || !m_scan.GetPetWants().empty()) {
        Fault("a minigame level brings customers or pets");
    }
}

void LevelChecker::CheckLog(const std::vector<std::string>& log)
{
    for (const std::string& line : log) {
        if (IsTroubleLine(line)) {
            Fault("log: " + line);
        }
    }
}

void LevelChecker::CheckWordsAndNames(const Database& database)
{
    for (const std::string& fault : m_scan.GetFaults()) {
        Fault(fault);
    }
    for (const std::string& name : m_scan.GetDefinitionNames()) {
        if (database.GetObject(name.c_str()) == nullptr) {
            Fault("no data object \"" + name + "\"");
        }
    }
    for (const std::string& name : m_scan.GetNamedFiles()) {
        if (!FileExists(TString(name.c_str()))) {
            Fault("no file \"" + name + "\"");
        }
    }
}

bool LevelChecker::ReadGoals(const Database& database, int& goal, int& expertGoal)
{
    const std::shared_ptr<DataObject> goals = database.GetObject("easy_goals");
    // The fields count levels from 1 while m_level counts from 0, so index 0 reads "Level_1".
    const TString field = TString::Format("Level_%d", m_level + 1);
    if (goals == nullptr || !goals->HasValue(field)) {
        Fault(std::string("easy_goals has no ") + field.c_str());
        return false;
    }
    // One point holds both goals: x is the pass goal, y the expert goal.
    const TPoint point = goals->GetPoint(field);
    goal = point.x;
    expertGoal = point.y;
    return true;
}

void LevelChecker::CheckGoals(GameMode1& mode, const Database& database)
{
    int goal = 0;
    int expertGoal = 0;
    if (!ReadGoals(database, goal, expertGoal)) {
        return;
    }
    const LevelTests& tests = mode.GetTests();
    // A goal of 300 becomes the text "cashearned >= 300". The lists are compared whole below, so a
    // second test beside the right one is a fault as well.
    const std::vector<TString> win = {TString::Format("cashearned >= %d", goal)};
    const std::vector<TString> bonus = {TString::Format("cashearned >= %d", expertGoal)};
    if (tests.GetWinTests() != win || tests.GetBonusTests() != bonus) {
        Fault("the goal tests are not \"" + std::string(win[0].c_str()) + "\" and \"" + bonus[0].c_str()
            + "\" of easy_goals");
    }
}

int LevelChecker::Ceiling() const
{
    GameBase* game = GameBase::GetInstance();
    // The upgrade given at this level itself is included. The marks stay in the game's record
    // after the return, so later code sees them. Without a game object the loop does not run.
    for (int level = 0; level <= m_level && game != nullptr; ++level) {
        const int given = GameProgress::GetUpgradeGivenAt(level);
        if (given != GameProgress::kNoUpgrade) {
            game->SetUpgradeBought(given);
        }
    }
    int ceiling = 0;
    const std::vector<std::vector<int>>& wants = m_scan.GetPetWants();
    for (std::size_t pet = 0; pet < wants.size(); ++pet) {
        // The scan's three pet lists share one index. Runners and pets of the pet section add
        // nothing to the sum.
        if (!m_scan.GetPetsPaidFor()[pet]) {
            continue;
        }
        Cat groomed;
        groomed.SetHealthAndMaximum(m_scan.GetPetHealths()[pet]);
        for (int want : wants[pet]) {
            groomed.AddWant(want);
            groomed.CompleteWant(want);
        }
        ceiling += groomed.GetPayment();
    }
    return ceiling;
}

void LevelChecker::CheckGoalsFitCeiling(const Database& database)
{
    int goal = 0;
    int expertGoal = 0;
    if (!ReadGoals(database, goal, expertGoal)) {
        return;
    }
    const int ceiling = Ceiling();
    // The limit is not rounded to a whole number. With a ceiling of 1000, a pass goal of 701 or an
    // expert goal of 901 is a fault; with a ceiling of 0, so is any goal above 0.
    const auto above = [ceiling](int value, double share) { return double(value) > share * double(ceiling); };
    if (above(goal, kMostPassShare) || above(expertGoal, kMostExpertShare)) {
        Fault("the goals " + std::to_string(goal) + " and " + std::to_string(expertGoal) + " exceed "
            + std::to_string(int(kMostPassShare * 100.0)) + "% and " + std::to_string(int(kMostExpertShare * 100.0))
            + "% of the ceiling " + std::to_string(ceiling) + " the customers can pay");
    }
    // The limit itself passes: with a ceiling of 1000 a goal of 500 is accepted and 499 is not.
    if (double(goal) < kLeastPassShare * double(ceiling)) {
        Fault("the pass goal " + std::to_string(goal) + " is below "
            + std::to_string(int(kLeastPassShare * 100.0)) + "% of the ceiling " + std::to_string(ceiling)
            + ": most of the day's customers are not needed");
    }
}

std::vector<int> LevelChecker::ServicesOffered(GameMode1& mode) const
{
    // A single employee is enough to count every manned station as working.
    const bool staffed = !mode.GetEmployees().GetEmployees().empty();
    std::vector<int> services;
    for (const std::shared_ptr<Station>& station : mode.GetStations().GetStations()) {
        const bool furniture = station->IsKindOf(&Counter::ClassId) || station->IsKindOf(&Conveyor::ClassId);
        if (!furniture && station->GetJob() != kServiceNone && (staffed || !station->NeedsEmployee())) {
            services.push_back(station->GetJob());
        }
    }
    return services;
}

// Covers the pets of customers, of the pet section and of timed arrivals alike. A missing service
// gives one fault for each want that asks for it, so the same number can appear several times.
void LevelChecker::CheckWants(GameMode1& mode)
{
    const std::vector<int> services = ServicesOffered(mode);
    for (const std::vector<int>& wants : m_scan.GetPetWants()) {
        for (int want : wants) {
            if (std::find(services.begin(), services.end(), want) == services.end()) {
                Fault("a pet wants service " + std::to_string(want)
                    + ", which no station of the level performs");
            }
        }
    }
}

void LevelChecker::CheckEvents(GameMode1& mode)
{
    const float closing = mode.GetTests().GetTimeLimit();
    if (closing <= 0.0f) {
        Fault("the level has no closing time");
        return;
    }
    for (const TimedEventQueue::Event& event : mode.GetTimedEvents().GetEvents()) {
        const bool inDay = event.time >= 0.0f && event.time <= closing;
        // Closing time still belongs to the day except for arrivals: with closing at 120, "talk"
        // at 120 passes and "SpawnCustomer" at 120 is a fault.
        if (!inDay || (IsCustomerArrival(event.command) && event.time >= closing)) {
            Fault("the event \"" + std::string(event.command.c_str()) + "\" at " + std::to_string(event.time)
                + " s lies outside the day of " + std::to_string(closing) + " s");
        }
    }
}

std::string LevelChecker::Report() const
{
    if (m_faults.empty()) {
        return std::string();
    }
    std::string report = "levels/easy/" + m_file + ":";
    for (const std::string& fault : m_faults) {
        report += "\n  " + fault;
    }
    return report;
}
