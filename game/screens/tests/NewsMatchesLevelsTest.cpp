// The newspaper tells each day what its level brings: every page of the story (headline,
// story and front-page photo) is read against the level files and the game's own upgrade
// offers by NewsPageCheck, so that a retuned level or a new text that no longer agree fail
// here. The first test reads the game's pages and levels; the others show, on a few made-up
// days, that the check names each kind of mismatch.
#include "NewsDay.h"
#include "NewsPageCheck.h"

#include "game/framework/app/GameText.h"
#include "game/framework/root/ProgressRecord.h"
#include "game/screens/news/NewsPicture.h"
#include "game/shop/conveyor/Conveyor.h"
#include "game/shop/pets/ServiceJob.h"
#include "game/shop/staff/Employee.h"
#include "game/shop/stations/Counter.h"
#include "game/shop/stations/FloorStation.h"
#include "game/shop/stations/Station.h"
#include "game/shop/tests/GameLevelsFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <ostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace ShopTest;

namespace {

class NewsMatchesLevels : public GameLevelsFixture {
protected:
    // Every level of the manifest as its day: the file's pets, the loaded level's stations and
    // groomers (shop days only), and the upgrades the player can have by then.
    std::vector<NewsDay> ReadDays()
    {
        // Worked out before any level is started, because it resets the game state for each level
        // in turn.
        const std::vector<std::set<int>> upgrades = UpgradesByDay();
        std::vector<NewsDay> days;
        for (const ManifestLevel& level : ReadManifestLevels()) {
            // The manifest counts levels from 0, the story's days from 1.
            NewsDay day(level.index + 1, IsMinigameLevel(level.index));
            std::vector<std::string> words;
            for (const Velt::TString& word : LevelWords(level)) {
                words.emplace_back(word.c_str());
            }
            day.ReadLevelWords(words);
            // A minigame day has no shop to load, so its services, groomers and dance floor stay
            // empty.
            if (!day.minigame) {
                ReadShop(StartLevel(level, 20), day);
            }
            // The list has one entry per manifest level, so the level's index must be below their
            // number.
            day.upgrades = upgrades[std::size_t(level.index)];
            days.push_back(day);
        }
        return days;
    }

    // The photo's placed pictures, by the photo's asset name ("news/inshop.png").
    static std::map<std::string, std::vector<std::string>> ReadPhotoContents()
    {
        // The path is relative, so the test has to run in the folder that holds "assets". If the
        // file cannot be opened the map stays empty and the pages are reported as having no photo
        // contents.
        std::ifstream in("assets/news/contents.txt");
        std::map<std::string, std::vector<std::string>> photos;
        // One line describes one photo: first its short name, then the pictures placed in it.
        // "inshop" becomes "news/inshop.png", the form GetNewsPicture returns, so that the two can
        // be matched.
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string name;
            words >> name;
            std::vector<std::string>& parts = photos["news/" + name + ".png"];
            for (std::string part; words >> part;) {
                parts.push_back(part);
            }
        }
        return photos;
    }

private:
    // Copies into the day what the loaded shop can do. The employees are looked at first, because
    // a station that needs one offers nothing in a shop without staff.
    static void ReadShop(GameMode1& mode, NewsDay& day)
    {
        const bool staffed = !mode.GetEmployees().GetEmployees().empty();
        for (const std::shared_ptr<Station>& station : mode.GetStations().GetStations()) {
            // A floor station only sets the flag; its job is not counted among the services.
            if (station->IsKindOf(&FloorStation::ClassId)) {
                day.danceFloor = true;
                continue;
            }
            const bool furniture = station->IsKindOf(&Counter::ClassId) || station->IsKindOf(&Conveyor::ClassId);
            // Counters and conveyors are left out whatever their job says. Other stations count
            // when they have a job and someone, or the station itself, can do it.
            if (!furniture && station->GetJob() != kServiceNone && (staffed || !station->NeedsEmployee())) {
                day.services.insert(station->GetJob());
            }
        }
        for (const std::shared_ptr<Employee>& employee : mode.GetEmployees().GetEmployees()) {
            day.groomers.insert(employee->GetName().c_str());
        }
    }

    // An upgrade offered at a play level can be bought in the shop after that day and stands in
    // the shop from the next; one given as bought is there the same day.
    std::vector<std::set<int>> UpgradesByDay()
    {
        const std::size_t count = ReadManifestLevels().size();
        std::vector<std::set<int>> available(count);
        for (std::size_t level = 0; level < count; ++level) {
            // Each level starts from a clean state, so the upgrades found belong to that level
            // alone. The level must be set after the reset and before the unlocking, which is done
            // for the current level.
            Game().ResetGameState();
            Record().Current_Level = int(level);
            Game().UnlockUpgradesForLevel();
            for (int upgrade = 0; upgrade < ProgressRecord::kUpgradeCount; ++upgrade) {
                const std::int32_t state = Record().Upgrades[std::size_t(upgrade)];
                // An upgrade that becomes buyable at index 2, the third day, counts from index 3.
                // One given as bought at index 2 counts from index 2.
                const std::size_t from = state == ProgressRecord::kUpgradeBought ? level : level + 1;
                const bool offered = state == ProgressRecord::kUpgradeBought || state == ProgressRecord::kUpgradeBuyable;
                // Once available, an upgrade stays so for the later days. One that becomes buyable
                // at the last level starts at count and is entered nowhere.
                for (std::size_t day = from; offered && day < count; ++day) {
                    available[day].insert(upgrade);
                }
            }
        }
        return available;
    }
};

// Checks the game's own texts and photos. Mismatches are collected as text instead of failing one
// by one, so a single run lists them for the whole story.
TEST_F(NewsMatchesLevels, EveryPageTellsItsDay)
{
    const std::vector<NewsDay> days = ReadDays();
    ASSERT_EQ(days.size(), 48u);
    const std::map<std::string, std::vector<std::string>> photos = ReadPhotoContents();
    // The check gets the whole story, not one day, since words such as "new", "first" or "busiest"
    // can only be judged against other days.
    const NewsPageCheck check(days);
    std::string faults;
    for (const NewsDay& day : days) {
        const std::string picture = GetNewsPicture(day.number).c_str();
        const auto photo = photos.find(picture);
        // A page without photo contents is noted as a fault and its texts are not checked; the
        // remaining days still are.
        if (photo == photos.end()) {
            faults += "day " + std::to_string(day.number) + ": no contents of the photo " + picture + "\n";
            continue;
        }
        // Headline and story are looked up by the day's number counted from 1.
        const std::string headline = GetLocalizedString(Velt::TString::Format("level_title_%d", day.number)).c_str();
        const std::string story = GetLocalizedString(Velt::TString::Format("level_blurb_%d", day.number)).c_str();
        for (const std::string& fault : check.CheckPage(day.number, headline, story, photo->second)) {
            faults += fault + "\n";
        }
    }
    EXPECT_EQ(faults, "");
}

// Four made-up days: three in the shop, the fourth the slot machine's.
std::vector<NewsDay> SmallStory()
{
    // Each day differs from the others in a few facts that the page cases rely on. Changing a pet,
    // groomer or service here can turn a case's one expected fault into none or several.
    std::vector<NewsDay> days;
    for (int number = 1; number <= 4; ++number) {
        NewsDay day(number, number == 4);
        day.season = 1;
        day.closing = 200;
        days.push_back(day);
    }
    // The values of a pet are its kind, wants, runner, favourite and arrival, in the order the
    // struct declares them.
    days[0].pets = {{"cat", {1}, false, false, 0}, {"cat", {1}, false, false, 50}};
    days[0].services = {1};
    days[0].groomers = {"emp_1"};
    // Day 2 brings the first dog, the second groomer and service 2, so a page may call these new
    // on this day but not on day 3.
    days[1].pets = {{"cat", {1, 2}, false, false, 0}, {"doberman", {2}, false, false, 60},
        {"cat", {1}, false, false, 120}};
    days[1].services = {1, 2};
    days[1].groomers = {"emp_1", "emp_2"};
    // Day 3 has fewer pets than day 2, the story's only runner and its only upgrade, while
    // services and groomers stay the same.
    days[2].pets = {{"cat", {1}, false, false, 0}, {"doberman", {1}, true, false, 10}};
    days[2].services = {1, 2};
    days[2].groomers = {"emp_1", "emp_2"};
    days[2].upgrades = {25};
    return days;
}

// One made-up page, the day it is printed for and the fault it should raise. The headline is not
// part of a case; the test passes an empty one.
struct PageCase {
    const char* name;
    int day;
    const char* story;
    std::vector<std::string> photo;
    const char* fault; // a part of the one fault expected, or empty for none
};

// GoogleTest finds this by argument type and uses it to print a case by its name instead of its
// raw bytes.
void PrintTo(const PageCase& page, std::ostream* out)
{
    *out << page.name;
}

class NewsPageFaults : public testing::TestWithParam<PageCase> {};

TEST_P(NewsPageFaults, NamesTheMismatch)
{
    const PageCase& page = GetParam();
    // The story is built anew for each case, so no case can affect another.
    const std::vector<std::string> faults = NewsPageCheck(SmallStory()).CheckPage(page.day, "", page.story, page.photo);
    std::string all;
    for (const std::string& fault : faults) {
        all += fault + "\n";
    }
    if (std::string(page.fault).empty()) {
        EXPECT_EQ(all, "");
    } else {
        // Exactly one fault is required, so a check that also complains about correct parts of the
        // page fails. Asserting it also keeps front() from being called on an empty list.
        ASSERT_EQ(faults.size(), 1u) << all;
        EXPECT_NE(faults.front().find(page.fault), std::string::npos) << all;
    }
}

// Many cases turn on one fact of SmallStory. Day 2's dog wants 2 but not 1, so "every pet wants a
// wash" is false. Its three pets are below the four a rush needs. Day 3 has two pets against day
// 2's three, so it is not the busiest, and with one runner "runaways" is too many. The same
// sentence about Mivo in white passes on day 2 and fails on day 3. Cases with an empty fault show
// that true pages pass.
const PageCase kPages[] = {
    {"TrueStory", 2, "Mivo in white joins the team, the first dogs trot in, and a new dryer stands by the tub.",
        {"credits/bwcat_sit.png", "cats/misc/dog_walk.png", "employees/mivo_white/wash.png", "seasons/season1.png"},
        ""},
    {"OldGroomerCalledNew", 3, "Mivo in white joins the team.", {}, "\"mivo in white\" is not new"},
    {"PetKindMissing", 1, "The first dogs trot in.", {}, "\"dogs\" is not in the level"},
    {"FirstOnALaterDay", 3, "The first dogs trot in.", {}, "\"dogs\" is not new"},
    {"UpgradeNotYetForSale", 2, "A jukebox hums by the door.", {}, "\"jukebox\" is not in the level"},
    {"RobotBrusherOnSale", 3, "Try the robot brusher, now on sale.", {}, ""},
    {"NoRobotFinishes", 3, "Try the robot finisher, now on sale.", {}, "\"robot finisher\" is not in the level"},
    {"StationMissing", 2, "New clippers take on shaggy coats.", {}, "\"clippers\" is not in the level"},
    {"WantNotEveryPets", 2, "Every pet wants a wash.", {}, "\"wash\" is not in the level"},
    {"WrongSeason", 2, "The first snow falls.", {}, "\"snow\" is not in the level"},
    {"NoRush", 2, "A rush of customers.", {}, "\"rush\" is not in the level"},
    {"NotTheBusiest", 3, "The busiest day yet.", {}, "\"busiest\" is not in the level"},
    {"CountWrong", 3, "Four groomers work the belt.", {}, "\"four groomers\" is not in the level"},
    {"PhotoShowsAbsentPet", 2, "The cats wait.", {"credits/bwcat_sit.png", "cats/misc/skunk_walk.png"},
        "photo's \"cats/misc/skunk_walk.png\""},
    {"PhotoShowsAbsentGroomer", 1, "Mivo washes the cats.", {"credits/bwcat_sit.png", "employees/hero/wash.png"},
        "\"employees/hero/wash.png\" is not in"},
    {"PhotoUnrelated", 2, "Mivo in white joins the team.", {"cats/misc/dog_walk.png"},
        "the photo shows nothing that the page names"},
    {"ShortagePromised", 2, "A shortage of towels.", {}, "\"shortage\" is not in the level"},
    {"OneRunawayCalledMany", 3, "Runaways on the loose.", {}, "\"runaways\" is not in the level"},
    {"PhotoShowsOtherSeason", 2, "", {"seasons/season4.png"}, "\"seasons/season4.png\" is not in"},
    {"PhotoPartUnknown", 2, "", {"misc/balloon.png"}, "does not know"},
    {"MinigameNamed", 4, "The staff try their paws at the slot machine.", {"credits/bwcat_sit.png"}, ""},
    {"OtherMinigame", 4, "The staff try their paws at the slot machine and whack mice.", {},
        "\"mice\", which is not the day's minigame"},
    {"MinigameUnnamed", 4, "Closed for a night off.", {}, "does not name the day's minigame"},
    {"DogOnAMinigameDay", 4, "The slot machine.", {"cats/misc/dog_walk.png"}, "\"cats/misc/dog_walk.png\""},
};

// The case name becomes part of the test's name, so it must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(SmallStory, NewsPageFaults, testing::ValuesIn(kPages),
    [](const testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

} // namespace
