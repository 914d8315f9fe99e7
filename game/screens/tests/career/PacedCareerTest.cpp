// A career at a person's pace: one saved game from day 1 to day 48 played by PacedPlayer in the
// game mode, on the game's 20 ms step without drawing. Before each day the player visits the
// upgrade shop (the newspaper's offers come first) and buys the cheapest upgrades on sale while
// the money lasts; the minigame days are skipped as the minigame's skip button records them;
// a shop day that fails is played again through its report's try-again button, as a person
// would, up to kMostTries times in all.
//
// The seed (VG_CAREER_SEED, 1 when unset) draws the player's pauses and the game's chances. For
// every shop day the run prints one line, "career seed S day D ceiling C goal G expert E cash X
// first-try P tries T", that tools/career-sweep.sh gathers into its table; the test expects
// every shop day passed on its first try.
#include "game/shop/pets/Cat.h"
#include "game/shop/pets/CatManager.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/staff/Employee.h"
#include "game/shop/staff/EmployeeManager.h"
#include "game/shop/tutorial/TutorialPlayer.h"
#include "game/shop/tests/GameLevelsFixture.h"
#include "game/shop/tests/LevelChecker.h"
#include "game/shop/tests/PacedPlayer.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/shop/mode/ResultsPanel.h"

#include "game/framework/app/Database.h"
#include "game/framework/app/LevelData.h"
#include "game/framework/root/GameBase.h"
#include "game/screens/upgrades/ShopRow.h"
#include "game/screens/upgrades/Shopping.h"
#include "game/screens/upgrades/UpgradeTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace ShopTest;

namespace PacedCareerTest {

constexpr int kTickMs = 20;
constexpr float kTickSeconds = 0.02f;
constexpr float kAfterClosingSeconds = 300.0f;
constexpr int kMostTries = 3;
constexpr int kSkippedMinigameCash = 1;
constexpr int kSkippedMinigameMark = 2;

// The last day played (VG_CAREER_LAST_DAY, all of them when unset): a shorter career to look
// at the first days.
int CareerLastDay()
{
    const char* text = std::getenv("VG_CAREER_LAST_DAY");
    return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : 48;
}

unsigned CareerSeed()
{
    const char* text = std::getenv("VG_CAREER_SEED");
    const int seed = text != nullptr ? std::atoi(text) : 0;
    return seed > 0 ? unsigned(seed) : 1u;
}

std::vector<std::string> WordStrings(const WordList& words)
{
    std::vector<std::string> strings;
    for (const Velt::TString& word : words) {
        strings.emplace_back(word.c_str());
    }
    return strings;
}

struct DayResult {
    int cash = 0;
    bool passed = false;
    std::vector<std::string> lastMoves;
    std::vector<std::string> petsLeft; // the pets that keep a day from ending
};

// The player's last moves of a day, and the pets that kept it from ending, a line each.
std::string DescribeDayEnd(const DayResult& result)
{
    std::string text;
    for (const std::string& move : result.lastMoves) {
        text += "\n  " + move;
    }
    if (!result.petsLeft.empty()) {
        text += "\nthe day did not end; pets still in the shop:";
        for (const std::string& pet : result.petsLeft) {
            text += "\n  " + pet;
        }
    }
    return text;
}

// A pet still in the shop: its name, state, want, health and where it is drawn.
std::string DescribePet(const Cat& pet)
{
    const Velt::TVec2 at = pet.GetDrawPositionXY();
    char text[160];
    std::snprintf(text, sizeof text, "%s state %d want %d health %.0f at (%.0f, %.0f)", pet.GetName().c_str(),
        pet.GetState(), pet.GetCurrentWant(), double(pet.GetHealth()), double(at.x), double(at.y));
    return text;
}

class PacedCareer : public GameLevelsFixture {
protected:
    // The upgrade shop the newspaper opens: the cheapest card on sale first, while the money
    // lasts.
    void VisitUpgradeShop()
    {
        Shopping shop;
        for (;;) {
            int cheapest = -1;
            const std::vector<ShopRow>& rows = shop.GetRows();
            for (int place = 0; place < int(rows.size()); ++place) {
                const ShopRow& row = rows[std::size_t(place)];
                const bool onSale = Game().IsUpgradeAvailable(row.upgrade);
                if (onSale && row.price <= Record().Money_Available
                    && (cheapest < 0 || row.price < rows[std::size_t(cheapest)].price)) {
                    cheapest = place;
                }
            }
            if (cheapest < 0) {
                return;
            }
            shop.Buy(rows[std::size_t(cheapest)].upgrade, cheapest);
        }
    }

    // As the minigame's skip button records it: passed, no expert, the cash mark of a skip.
    void SkipMinigame(const ManifestLevel& level)
    {
        Record().Current_Level = level.index;
        Record().PlayLevel = level.index;
        LevelData skipped;
        skipped.completed = true;
        skipped.bestCash = kSkippedMinigameCash;
        skipped.goal = kSkippedMinigameCash;
        skipped.expertGoal = kSkippedMinigameMark;
        Game().SetLevelData(level.index, skipped);
    }

    // The failed day's report: its try-again button, which leads through the newspaper (not
    // hosted here: the career keeps no saved game for it to read back) to a game mode that
    // starts by its start mode. That game mode, after its first tick.
    GameMode1& TryDayAgain(const ManifestLevel& level)
    {
        ResultsPanel& report = mode->GetResults();
        const std::shared_ptr<SpriteButton>& tryAgain = report.GetButton(ResultsPanel::kRestart);
        if (mode->IsResultsShown()) {
            EXPECT_TRUE(tryAgain->IsActive() && tryAgain->IsMouseEnabled()) << level.file;
            report.FollowButton(ResultsPanel::kRestart);
        } else {
            // A day that never ended (a failure of its own) is restarted from the pause menu,
            // which asks for the same start mode.
            Record().LevelStartMode = 2;
        }
        Game().ClearQueue();
        mode.reset();
        mode = std::make_unique<GameMode1>();
        data->now += kTickMs;
        mode->Animate();
        EXPECT_EQ(Game().GetPlayLevel(), level.index) << level.file << " played again";
        return *mode;
    }

    // A minigame day is skipped (false); a shop day becomes the current day, after a visit
    // to the upgrade shop.
    bool OpenShopDay(const ManifestLevel& level)
    {
        if (IsMinigameLevel(level.index)) {
            SkipMinigame(level);
            return false;
        }
        Record().Current_Level = level.index;
        Record().PlayLevel = level.index;
        Record().IsReplay = false;
        VisitUpgradeShop();
        return true;
    }

    // A day played again starts from its failed report's try-again button. The player takes
    // the first day's tour when told to; watch, when given, sees the day after each tick.
    DayResult PlayDay(const ManifestLevel& level, unsigned seed, bool again, bool takesTheTour = false,
        const std::function<void(GameMode1&)>& watch = nullptr)
    {
        SeedRandom(seed);
        GameMode1& day = again ? TryDayAgain(level) : ContinueWithLevel(level, kTickMs);
        Record().UseClick = false;
        PacedPlayer player(day, seed);
        if (takesTheTour) {
            player.TakeTheTour();
        }
        const int tickLimit = int((day.GetTests().GetTimeLimit() + kAfterClosingSeconds) / kTickSeconds);
        for (int tick = 0; tick < tickLimit && !day.IsDayOver(); ++tick) {
            player.AfterTick(kTickSeconds);
            data->now += kTickMs;
            day.Animate();
            if (watch) {
                watch(day);
            }
        }
        DayResult result;
        result.cash = Record().LevelCash;
        result.passed = day.IsDayOver() && day.GetTests().AllWinTestsMet();
        const std::vector<std::string>& moves = player.GetMoves();
        result.lastMoves.assign(moves.end() - std::min<std::ptrdiff_t>(30, std::ptrdiff_t(moves.size())), moves.end());
        if (!day.IsDayOver()) {
            for (const std::shared_ptr<Cat>& pet : day.GetCats().GetPets()) {
                result.petsLeft.push_back(DescribePet(*pet));
            }
        }
        return result;
    }
};

TEST_F(PacedCareer, PassesEveryShopDayOnItsFirstTry)
{
    const unsigned seed = CareerSeed();
    Game().ResetGameState();
    for (const ManifestLevel& level : ReadManifestLevels()) {
        if (level.index >= CareerLastDay()) {
            break;
        }
        if (!OpenShopDay(level)) {
            continue;
        }
        LevelChecker checker(level.index, level.file, WordStrings(LevelWords(level)));
        const int ceiling = checker.Ceiling();
        DayResult first;
        int tries = 0;
        for (bool passed = false; !passed && tries < kMostTries; ++tries) {
            const DayResult result =
                PlayDay(level, seed * 1000u + unsigned(level.index) * 10u + unsigned(tries), tries > 0);
            passed = result.passed;
            if (tries == 0) {
                first = result;
            }
        }
        const Velt::TPoint goals = Game().GetDatabase().GetObject("easy_goals")->GetPoint(
            Velt::TString::Format("Level_%d", level.index + 1));
        std::printf("career seed %u day %d ceiling %d goal %d expert %d cash %d first-try %d tries %d\n", seed,
            level.index + 1, ceiling, goals.x, goals.y, first.cash, first.passed ? 1 : 0, tries);
        std::fflush(stdout);
        EXPECT_TRUE(first.passed) << level.file << ": " << first.cash << " earned of the goal " << goals.x
                                  << " on the first try; the player's last moves:" << DescribeDayEnd(first);
    }
}

// What the tour cost: when the host's tour ends, the most hearts any pet and the most health
// points any groomer has lost since the day began.
struct TourCost {
    bool ended = false;
    float petHearts = 0.0f;
    float groomerPoints = 0.0f;
};

void NoteTourCost(GameMode1& day, TourCost& cost)
{
    if (cost.ended || day.GetTutorial().IsRunning() || day.GetLevelTime() <= 0.0f) {
        return;
    }
    cost.ended = true;
    for (const std::shared_ptr<Cat>& pet : day.GetCats().GetPets()) {
        cost.petHearts = std::max(cost.petHearts, (pet->GetMaxHealth() - pet->GetHealth()) / Cat::kHealthPerHeart);
    }
    for (const std::shared_ptr<Employee>& groomer : day.GetEmployees().GetEmployees()) {
        cost.groomerPoints = std::max(cost.groomerPoints, groomer->GetMaxHealth() - groomer->GetHealth());
    }
}

// A new player who takes the host's tour on the first day, and so keeps the tutorials of
// the days after it: the tour costs no pet and no groomer a heart, and days 1 to 3 are each
// passed on the first try.
TEST_F(PacedCareer, ANewPlayerOnTheTourPassesTheFirstThreeDays)
{
    const unsigned seed = CareerSeed();
    Game().ResetGameState();
    int shopDays = 0;
    for (const ManifestLevel& level : ReadManifestLevels()) {
        if (shopDays == 3) {
            break;
        }
        if (!OpenShopDay(level)) {
            continue;
        }
        TourCost tour;
        const bool firstDay = shopDays == 0;
        const DayResult result = PlayDay(level, seed * 1000u + unsigned(level.index) * 10u, false, firstDay,
            [&tour](GameMode1& day) { NoteTourCost(day, tour); });
        ++shopDays;
        if (firstDay) {
            EXPECT_TRUE(tour.ended);
            // Noted a tick after the tour: a fiftieth of a second of waiting and work.
            EXPECT_LT(tour.petHearts, 0.1f) << "the pets wait for the player while the host shows her round";
            EXPECT_LT(tour.groomerPoints, 1.1f) << "the groomer loses no more than the point of the one job it did";
        }
        EXPECT_TRUE(result.passed) << level.file << ": " << result.cash
                                   << " earned; the player's last moves:" << DescribeDayEnd(result);
        EXPECT_TRUE(Record().ShowTutorials) << level.file << ": the tutorials stay on after the tour";
    }
}

} // namespace PacedCareerTest
