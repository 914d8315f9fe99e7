// The game's own level files, loaded through the game object as a level start does, the
// writer's round trip of the smallest of them, and the tutorial scripts the levels and the
// shop objects start.
#include "GameLevelsFixture.h"
#include "StationFixture.h"

#include "game/framework/tests/PixelTexture.h"

#include "core/foundation/TStringTable.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TSprite.h"
#include "core/graphics/TTexture.h"
#include "game/shop/conveyor/Conveyor.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/staff/Employee.h"
#include "game/shop/stations/Counter.h"
#include "game/shop/stations/Station.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace Velt;

namespace {

std::string SourceAsset(const std::string& name)
{
    std::ifstream in(std::string(VG_GAME_SOURCE_ASSETS) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The data file's entries without its closing "end_file", to join it with others.
std::string WithoutFileEnd(std::string text)
{
    const std::size_t end = text.rfind("end_file");
    return end == std::string::npos ? text : text.erase(end);
}

class SampleLevels : public ShopTest::StationFixture {
protected:
    SampleLevels()
    {
        Define(WithoutFileEnd(SourceAsset("database/stations.dat"))
            + WithoutFileEnd(SourceAsset("database/employees.dat")));
        AddStrings({{"easy_path", "easy/"}});
        AddFile("levels/manifest.dat", SourceAsset("levels/manifest.dat"));
        // Every tutorial a level may name: a missing one is logged.
        for (const auto& entry :
            std::filesystem::directory_iterator(std::string(VG_GAME_SOURCE_ASSETS) + "/tutorials")) {
            const std::string tutorial = "tutorials/" + entry.path().filename().string();
            AddFile(tutorial, SourceAsset(tutorial));
        }
        Game().ReadLevelManifest();
        mode = std::make_unique<GameMode1>();
    }
    ~SampleLevels() override { mode.reset(); }

    std::unique_ptr<GameMode1> mode;
};

TEST_F(SampleLevels, EveryLevelLoadsWithoutAWarning)
{
    const std::vector<TString>& files = Game().GetLevels().GetLevelFiles();
    ASSERT_EQ(files.size(), 48u);
    for (int level = 0; level < int(files.size()); ++level) {
        const std::string name = std::string("levels/easy/") + files[std::size_t(level)].c_str();
        AddFile(name, SourceAsset(name));
        mode.reset();
        mode = std::make_unique<GameMode1>();
        log.Take();
        SetPlayLevel(level);
        Game().LoadLevel(level, false);
        EXPECT_EQ(Warnings(), 0) << name;
        EXPECT_EQ(Game().GetPlayLevel(), level);
        for (const char* station : {"counter", "depository", "conveyor", "roundabout", "station_1_man"}) {
            EXPECT_NE(mode->GetStations().FindStation(station), nullptr) << name << " " << station;
        }
        EXPECT_EQ(mode->GetStations().FindStation("burrito") != nullptr, level >= 2) << name;
        // The dance floor opens with the ninth day, once its cat toys can be bought.
        EXPECT_EQ(mode->GetStations().FindStation("attitude") != nullptr, level >= 8) << name;
        EXPECT_FALSE(mode->GetEmployees().GetEmployees().empty()) << name;
        EXPECT_EQ(mode->GetTests().GetWinTests().size(), 1u) << name;
        EXPECT_EQ(mode->GetTests().GetBonusTests().size(), 1u) << name;
        EXPECT_GT(mode->GetTests().GetTimeLimit(), 0.0f) << name;
        ASSERT_NE(mode->GetSeasonSprite(), nullptr) << name;
        // A minigame level's file only holds the shop.
        if (!ShopTest::IsMinigameLevel(level)) {
            EXPECT_FALSE(mode->GetCustomers().GetCustomers().empty()) << name;
            EXPECT_FALSE(mode->GetTimedEvents().GetEvents().empty()) << name;
        }
        // The first level's pets want only the wash of its one station.
        if (level == 0) {
            for (const std::shared_ptr<Cat>& pet : mode->GetCats().GetPets()) {
                for (int job = 0; job <= 7; ++job) {
                    EXPECT_EQ(pet->HasWant(job), job == 1) << job;
                }
            }
        }
    }
}

// The belt's offset of each robot station; the manned and empty ones stand on their points.
TVec3 RobotOffsetOf(const std::string& name)
{
    const std::map<std::string, TVec3> robots
        = {{"station_1_rob", TVec3(-10.0f, -47.0f, 0.0f)}, {"station_2_rob", TVec3(0.0f, -38.0f, 0.0f)},
            {"station_3_rob", TVec3(0.0f, -43.0f, 0.0f)}, {"station_4_rob", TVec3(0.0f, -19.0f, 0.0f)}};
    const auto robot = robots.find(name);
    return robot != robots.end() ? robot->second : TVec3(0.0f, 0.0f, 0.0f);
}

float DistanceBetween(const TVec2& one, const TVec2& other)
{
    return std::hypot(one.x - other.x, one.y - other.y);
}

// A groomer given the station stands nearer the middle of its picture than that of any other
// of the stations.
void ExpectGroomerNearestHerStation(
    const std::shared_ptr<Station>& station, const std::vector<std::shared_ptr<Station>>& stations, int level)
{
    const auto groomer = std::make_shared<Employee>();
    station->SetEmployee(groomer);
    const TVec2 standing = groomer->GetSpritePosition();
    const float toOwn = DistanceBetween(standing, station->GetSpritePosition());
    for (const std::shared_ptr<Station>& other : stations) {
        if (other != station) {
            EXPECT_LT(toOwn, DistanceBetween(standing, other->GetSpritePosition()))
                << "level " << level << ": the groomer of " << station->GetName().c_str() << " stands "
                << toOwn << " px from it, nearer " << other->GetName().c_str();
        }
    }
    station->SetEmployee(std::weak_ptr<Employee>());
}

// With the game's own station definitions, which leave their place to the ring, every ring
// station is held at the one point the ring gives it: on that point's tile and below its
// place (a robot by its own offset), numbered by it (a robot keeps the number its definition
// gives, none), and turned to its side of the belt. A groomer given a manned ring station
// stands nearer it than any other ring station: the stations stand close together along the
// belt, and a groomer beside the end of her tub stood before the tub of the station next to it.
TEST_F(SampleLevels, TheRingStationsStandAtTheirOwnPointsOfTheBelt)
{
    struct Case {
        int level;
        std::vector<int> bought;
        std::vector<std::pair<int, std::string>> ring;
    };
    const Case cases[] = {
        {14, {4, 8, 13, 25},
            {{0, "station_0_man"}, {1, "station_1_man"}, {2, "station_2_man"}, {3, "station_3_man"},
                {6, "station_2_rob"}, {7, "station_3_rob"}, {8, "station_4_rob"}}},
        {1, {},
            {{0, "station_empty"}, {1, "station_1_man"}, {2, "station_empty_2"}, {3, "station_empty_3"},
                {5, "station_empty_4"}, {6, "station_empty_5"}, {7, "station_empty_6"},
                {8, "station_empty_7"}}},
        {3, {},
            {{0, "station_empty"}, {1, "station_1_man"}, {2, "station_2_man"}, {3, "station_empty_2"},
                {5, "station_empty_3"}, {6, "station_empty_4"}, {7, "station_empty_5"},
                {8, "station_empty_6"}}},
        {30, {4, 8, 13, 25},
            {{0, "station_0_man"}, {1, "station_1_man"}, {2, "station_2_man"}, {3, "station_5_man"},
                {5, "station_1_rob"}, {6, "station_2_rob"}, {7, "station_3_rob"}, {8, "station_4_rob"}}},
    };
    for (const Case& c : cases) {
        mode.reset();
        Record() = ProgressRecord();
        SetPlayLevel(c.level - 1);
        for (int upgrade : c.bought) {
            SetUpgradeBought(upgrade);
        }
        mode = std::make_unique<GameMode1>();
        WordList words = ShopTest::Words(
            "floorgridmanager shop_floors Station_Manager Conveyor conveyor Conveyor roundabout end end");
        mode->LoadLevel(words);
        const std::shared_ptr<Conveyor> belt
            = CastToConveyor(mode->GetStations().FindStation("conveyor").get());
        ASSERT_NE(belt, nullptr);
        std::vector<std::pair<int, std::string>> ring;
        std::vector<std::shared_ptr<Station>> ringStations;
        for (const ConveyorStationSlot& slot : belt->GetAttachedStations()) {
            const std::shared_ptr<Station> station = slot.station.lock();
            ASSERT_NE(station, nullptr);
            const std::string name = station->GetName().c_str();
            if (name == "roundabout") {
                continue;
            }
            const std::string at = "level " + std::to_string(c.level) + " " + name;
            ring.emplace_back(slot.point, name);
            const bool robot = name.find("_rob") != std::string::npos;
            const TrayPathPoint& point = belt->GetPathPoints()[std::size_t(slot.point)];
            EXPECT_EQ(station->GetConveyorIndex(), robot ? 0 : slot.point) << at;
            EXPECT_EQ(station->GetTileXY().x, point.tile.x) << at;
            EXPECT_EQ(station->GetTileXY().y, point.tile.y) << at;
            const TVec3 place = point.stationPosition + TVec3(0.0f, 20.0f, 0.0f) + RobotOffsetOf(name);
            EXPECT_EQ(station->GetPosition().x, place.x) << at;
            EXPECT_EQ(station->GetPosition().y, place.y) << at;
            // Turned on the belt's near run, where the definitions' near-side places are read.
            EXPECT_EQ(
                (station->GetSprite()->GetSpec().flags & TDrawSpec::kFlipHorizontal) != 0, slot.point < 4)
                << at;
            ringStations.push_back(station);
        }
        for (const std::shared_ptr<Station>& station : ringStations) {
            if (station->NeedsEmployee()) {
                ExpectGroomerNearestHerStation(station, ringStations, c.level);
            }
        }
        // One slot per station: a station held twice would show here twice.
        std::sort(ring.begin(), ring.end());
        EXPECT_EQ(ring, c.ring) << "level " << c.level;
    }
}

// A pet's want bubble is a balloon 52 pixels across over the pet: pets side by side on the
// drop-off counter, where they wait longest, sit at least that far apart, or their bubbles
// hide each other and the pets. (The pick-up counter is narrower; its pets wait only until
// their owners come.)
TEST_F(SampleLevels, PetsOnTheDropOffCounterSitFarEnoughApartForTheirWantBubbles)
{
    constexpr float kBubbleWidth = 52.0f;
    Counter counter;
    counter.SetDefinition("counter");
    ASSERT_EQ(counter.GetPositionCount(), 4);
    std::vector<float> xs;
    for (int index = 0; index < counter.GetPositionCount(); ++index) {
        xs.push_back(counter.GetPosition(index).offset.x);
    }
    std::sort(xs.begin(), xs.end());
    for (std::size_t i = 1; i < xs.size(); ++i) {
        EXPECT_GE(xs[i] - xs[i - 1], kBubbleWidth) << "positions " << i - 1 << " and " << i;
    }
}

// The most health any pet of the game's levels brings.
float HighestLevelHealth()
{
    float highest = 0.0f;
    for (const auto& entry :
        std::filesystem::directory_iterator(std::string(VG_GAME_SOURCE_ASSETS) + "/levels/easy")) {
        std::istringstream words(SourceAsset("levels/easy/" + entry.path().filename().string()));
        std::string word;
        while (words >> word) {
            float health = 0.0f;
            if (word == "Health" && words >> health) {
                highest = std::max(highest, health);
            }
        }
    }
    return highest;
}

// Each pet on the drop-off counter shows its hearts in a row from 20 pixels left of and above
// its draw point, one 20-pixel heart every 15 pixels. Four pets at the most health a level
// gives must still show four rows a player can tell apart: any two rows stand a clear gap
// apart, side by side or one above the other.
TEST_F(SampleLevels, FourFullHeartRowsOnTheDropOffCounterStayApart)
{
    constexpr float kHeartSize = 20.0f;
    constexpr float kHeartSpacing = 15.0f;
    constexpr float kClearGap = 4.0f;
    const float health = HighestLevelHealth();
    ASSERT_GE(health, 50.0f);
    const float hearts = float(Cat::GetHeartRow(health, health, false).size());
    Counter counter;
    counter.SetDefinition("counter");
    ASSERT_EQ(counter.GetPositionCount(), 4);
    struct Row {
        float left, top, right, bottom;
    };
    std::vector<Row> rows;
    for (int index = 0; index < counter.GetPositionCount(); ++index) {
        const TVec2 first = counter.GetPosition(index).offset + TVec2(-20.0f, -20.0f);
        const float half = 0.5f * kHeartSize;
        rows.push_back(Row{first.x - half, first.y - half, first.x + kHeartSpacing * (hearts - 1.0f) + half,
            first.y + half});
    }
    for (std::size_t a = 0; a < rows.size(); ++a) {
        for (std::size_t b = a + 1; b < rows.size(); ++b) {
            const float apartX = std::max(rows[a].left - rows[b].right, rows[b].left - rows[a].right);
            const float apartY = std::max(rows[a].top - rows[b].bottom, rows[b].top - rows[a].bottom);
            EXPECT_GE(std::max(apartX, apartY), kClearGap)
                << hearts << " hearts: the rows of places " << a << " and " << b << " run together";
        }
    }
}

// ---- the robots by the level board ----

// A rectangle on the screen, in screen axes.
struct ScreenBox {
    float left, top, right, bottom;

    ScreenBox Moved(const TVec2& by) const { return {left + by.x, top + by.y, right + by.x, bottom + by.y}; }
};

std::ostream& operator<<(std::ostream& out, const ScreenBox& box)
{
    return out << "(" << box.left << ", " << box.top << ")-(" << box.right << ", " << box.bottom << ")";
}

// One of the level board's number windows. The board stands tilted by 17 degrees about its
// centre, where the board picture is drawn; a readout's point is given from that centre in
// screen axes, its dark window reaches before and after the point along the tilted line of
// text and 12 pixels to either side of it.
struct BoardWindow {
    const char* name;
    TVec2 point;
    float before;
    float after;
};

const BoardWindow kBoardNumberWindows[] = {
    {"cash", {50.0f, 59.0f}, 6.0f, 86.0f},
    {"goal", {50.0f, -2.0f}, 6.0f, 84.0f},
    {"level", {-95.0f, -50.0f}, 6.0f, 48.0f},
    {"served", {-92.0f, 8.0f}, 6.0f, 60.0f},
    {"clock", {10.0f, -50.0f}, 38.0f, 38.0f},
};
constexpr float kBoardTiltRadians = 17.0f * 3.14159265f / 180.0f;
constexpr float kBoardWindowHalfHeight = 12.0f;

// The board's tilted axes: along its lines of text, and across them.
TVec2 AlongTheBoard()
{
    const float a = kBoardTiltRadians;
    return TVec2(std::cos(a), std::sin(a));
}

TVec2 AcrossTheBoard()
{
    const float a = kBoardTiltRadians;
    return TVec2(-std::sin(a), std::cos(a));
}

// The window's four corners on the screen, the board's centre at boardCentre.
std::vector<TVec2> WindowCorners(const BoardWindow& window, const TVec2& boardCentre)
{
    const TVec2 along = AlongTheBoard();
    const TVec2 across = AcrossTheBoard();
    const TVec2 point = boardCentre + window.point;
    std::vector<TVec2> corners;
    for (float u : {-window.before, window.after}) {
        for (float v : {-kBoardWindowHalfHeight, kBoardWindowHalfHeight}) {
            corners.push_back(point + along * u + across * v);
        }
    }
    return corners;
}

// Whether the box and the window share any pixel: two convex shapes meet unless one of
// their four edge directions separates them.
bool Overlaps(const ScreenBox& box, const BoardWindow& window, const TVec2& boardCentre)
{
    const std::vector<TVec2> windowCorners = WindowCorners(window, boardCentre);
    const std::vector<TVec2> boxCorners = {TVec2(box.left, box.top), TVec2(box.right, box.top),
        TVec2(box.left, box.bottom), TVec2(box.right, box.bottom)};
    for (const TVec2& axis : {TVec2(1.0f, 0.0f), TVec2(0.0f, 1.0f), AlongTheBoard(), AcrossTheBoard()}) {
        float boxLow = 1.0e9f, boxHigh = -1.0e9f, windowLow = 1.0e9f, windowHigh = -1.0e9f;
        for (const TVec2& corner : boxCorners) {
            boxLow = std::min(boxLow, Dot(corner, axis));
            boxHigh = std::max(boxHigh, Dot(corner, axis));
        }
        for (const TVec2& corner : windowCorners) {
            windowLow = std::min(windowLow, Dot(corner, axis));
            windowHigh = std::max(windowHigh, Dot(corner, axis));
        }
        if (boxHigh <= windowLow || windowHigh <= boxLow) {
            return false;
        }
    }
    return true;
}

// What a robot's groomed pet shows while it waits on the robot to go back on the belt, drawn
// from the pet's draw point at its place on the robot's picture point: its want bubble (the
// bubble's pictures stand 60 pixels above a point 10 pixels below the draw point; in them
// the balloon of radius 20 with its outline 16 pixels right of and 2 above the middle, its
// tail ending 19 pixels below the middle) and its row of hearts (20 by 26 pixels each, every
// 15 pixels from 20 pixels left of and above the draw point).
const ScreenBox kBubbleBalloon = {16.0f - 22.0f, 10.0f - 60.0f - 2.0f - 22.0f, 16.0f + 22.0f, 10.0f - 60.0f + 19.0f};
constexpr float kHeartHalfWidth = 10.0f;
constexpr float kHeartHalfHeight = 13.0f;

ScreenBox HeartRow(float hearts)
{
    return {-20.0f - kHeartHalfWidth, -20.0f - kHeartHalfHeight, -20.0f + 15.0f * (hearts - 1.0f) + kHeartHalfWidth,
        -20.0f + kHeartHalfHeight};
}

// On every day and with every choice of robots bought, the pet waiting on any robot the ring
// puts on the belt's far run shows its bubble and hearts clear of the level board's numbers:
// the board is drawn under the shop's stations and pets, so whatever stands there hides the
// player's cash, goal, level, served count or clock.
TEST_F(SampleLevels, PetsOnTheRobotsShowTheirBubblesAndHeartsClearOfTheBoardsNumbers)
{
    const int robotUpgrades[] = {4, 8, 13, 25};
    const float health = HighestLevelHealth();
    ASSERT_GE(health, 50.0f);
    const float hearts = float(Cat::GetHeartRow(health, health, false).size());
    std::set<std::pair<std::string, int>> seen;
    for (int level = 1; level <= 48; ++level) {
        for (int choice = 1; choice < 16; ++choice) {
            mode.reset();
            Record() = ProgressRecord();
            SetPlayLevel(level - 1);
            for (int bit = 0; bit < 4; ++bit) {
                if ((choice & (1 << bit)) != 0) {
                    SetUpgradeBought(robotUpgrades[bit]);
                }
            }
            mode = std::make_unique<GameMode1>();
            WordList words = ShopTest::Words(
                "floorgridmanager shop_floors Station_Manager Conveyor conveyor Conveyor roundabout end end");
            mode->LoadLevel(words);
            const TVec2 boardCentre = mode->GetHud().GetSpritePosition();
            const std::shared_ptr<Conveyor> belt
                = CastToConveyor(mode->GetStations().FindStation("conveyor").get());
            ASSERT_NE(belt, nullptr);
            for (const ConveyorStationSlot& slot : belt->GetAttachedStations()) {
                const std::shared_ptr<Station> station = slot.station.lock();
                ASSERT_NE(station, nullptr);
                const std::string name = station->GetName().c_str();
                if (name.find("_rob") == std::string::npos || !seen.insert({name, slot.point}).second) {
                    continue;
                }
                const TVec3 petPlace = station->GetPetPosition();
                const TVec2 pet = station->GetSpritePosition() + TVec2(petPlace.x, petPlace.y);
                const struct {
                    const char* what;
                    ScreenBox box;
                } shown[] = {
                    {"pet's bubble", kBubbleBalloon.Moved(pet)},
                    {"pet's hearts", HeartRow(hearts).Moved(pet)},
                };
                for (const auto& picture : shown) {
                    for (const BoardWindow& window : kBoardNumberWindows) {
                        EXPECT_FALSE(Overlaps(picture.box, window, boardCentre))
                            << name << " at point " << slot.point << " (level " << level << "): its "
                            << picture.what << " " << picture.box << " covers the board's " << window.name;
                    }
                }
            }
        }
    }
    // Every point a robot may be given: the washer 5 to 7, the dryer 6 to 8, the clipper 7
    // and 8, the finisher 8.
    EXPECT_EQ(seen.size(), 9u);
}

// What the writer wrote, as the words of the file it writes one element per line.
WordList AsFileWords(const WordList& elements)
{
    WordList words;
    for (const TString& element : elements) {
        AppendWords(element.c_str(), element.ByteLength(), words);
    }
    return words;
}

TEST_F(SampleLevels, TheDefaultLevelReadsBackFromWhatTheWriterWrites)
{
    const char* const season = "seasons/season1.png";
    Game().GetGameAssets().AddAsset(season, std::make_shared<PixelTexture>(8, 8, season), true);
    WordList words = ShopTest::Words(SourceAsset("levels/default.lvl"));
    ASSERT_STREQ(words.front().c_str(), "Level_File");
    words.pop_front();
    mode->LoadLevel(words);
    EXPECT_EQ(Warnings(), 0);
    WordList written;
    mode->SaveLevel(written);

    mode.reset();
    mode = std::make_unique<GameMode1>();
    WordList again = AsFileWords(written);
    again.pop_front();
    mode->LoadLevel(again);
    // The belt writes no record of its own, so the level read back has no ring.
    EXPECT_EQ(Warnings(), 1);
    EXPECT_TRUE(again.empty());
    WordList rewritten;
    mode->SaveLevel(rewritten);
    EXPECT_EQ(rewritten, written);

    EXPECT_EQ(mode->GetFloorGrids().GetGridCount(), 1);
    ASSERT_NE(mode->GetSeasonSprite(), nullptr);
    ASSERT_NE(mode->GetSeasonSprite()->GetTexture(), nullptr);
    EXPECT_STREQ(mode->GetSeasonSprite()->GetTexture()->GetFileName().c_str(), "seasons/season1.png");
    EXPECT_EQ(mode->GetTests().GetWinTests(), (std::vector<TString>{"cashearned >= 100"}));
    EXPECT_EQ(mode->GetTimedEvents().GetEvents().size(), 2u);
    EXPECT_NE(std::find(written.begin(), written.end(), TString("FloorStation")), written.end());
    const auto seasons = std::find(written.begin(), written.end(), TString("Season_Graphic"));
    ASSERT_NE(seasons, written.end());
}

// ---- the tutorial scripts ----

using ScriptLine = std::vector<std::string>;

// The words of each non-empty line of a tutorial file in the source assets.
std::vector<ScriptLine> ScriptLines(const std::string& file)
{
    std::vector<ScriptLine> lines;
    std::istringstream text(SourceAsset(file));
    std::string line;
    while (std::getline(text, line)) {
        std::istringstream words(line);
        ScriptLine split;
        for (std::string word; words >> word;)
            split.push_back(word);
        if (!split.empty())
            lines.push_back(split);
    }
    return lines;
}

bool IsComment(const ScriptLine& line)
{
    return line.front()[0] == '#';
}

// Every tutorial file of the source assets, as the names scripts and levels use.
std::vector<std::string> TutorialFiles()
{
    std::vector<std::string> files;
    for (const auto& entry :
        std::filesystem::directory_iterator(std::string(VG_GAME_SOURCE_ASSETS) + "/tutorials"))
        files.push_back("tutorials/" + entry.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

// The files a script hands on to: both answers of a question and the tutorials it has the
// game start.
std::vector<std::string> FilesStartedBy(const std::vector<ScriptLine>& lines)
{
    std::vector<std::string> files;
    for (const ScriptLine& line : lines) {
        if (line[0] == "SetYesNo")
            files.insert(files.end(), line.begin() + 1, line.end());
        if (line[0] == "Tell" && line.size() >= 4 && line[1] == "Game" && line[2] == "Tutorial")
            files.push_back(line[3]);
    }
    return files;
}

bool IsSourceAsset(const std::string& name)
{
    return std::filesystem::is_regular_file(std::string(VG_GAME_SOURCE_ASSETS) + "/" + name);
}

TEST_F(SampleLevels, EveryTutorialSpeaksKnownCommandsAndLabelsAndEndsWithTheShopRunning)
{
    // The files the program starts by name.
    for (const char* named : {"tutorials/dog_tut.tut", "tutorials/skunk_tut.tut",
             "tutorials/tut_cat_jump.tut", "tutorials/hearts_cat_tut.tut", "tutorials/hearts_emp_tut.tut",
             "tutorials/jukebox_tut.tut", "tutorials/disco_ball_tut.tut", "tutorials/catnip_tut.tut",
             "tutorials/coffee_tut.tut", "tutorials/burrito_tut.tut", "tutorials/shopping.tut"})
        EXPECT_TRUE(IsSourceAsset(named)) << named;

    TStringTable strings;
    const std::string table = SourceAsset("strings.xml");
    ASSERT_TRUE(strings.LoadStringTableData(table.data(), table.size()));
    const auto expectLabel = [&strings](const std::string& label, const std::string& where) {
        TString text;
        strings.LookupString(text, label.c_str(), 0, nullptr);
        EXPECT_NE(text, "#####") << where << ": " << label;
        EXPECT_FALSE(text.IsEmpty()) << where << ": " << label;
    };
    for (const char* button : {"ok", "yes_tut", "no_tut"})
        expectLabel(button, "buttons");

    // A misspelt command or condition would do nothing, silently.
    const std::set<std::string> commands = {"PauseGame", "SetTitle", "SetText", "UseBigBG", "SetImage",
        "Clear", "PointAt", "PauseTill", "Tell", "MovePos", "SetYesNo"};
    const std::set<std::string> conditions
        = {"Interact", "Interact3D", "Click", "Special", "Special3D", "StationDone", "CatPickedUp"};
    const std::vector<std::string> files = TutorialFiles();
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        std::vector<ScriptLine> lines = ScriptLines(file);
        lines.erase(std::remove_if(lines.begin(), lines.end(), IsComment), lines.end());
        ASSERT_FALSE(lines.empty()) << file;
        for (const ScriptLine& line : lines) {
            EXPECT_EQ(commands.count(line[0]), 1u) << file << ": " << line[0];
            if (line[0] == "PauseTill") {
                EXPECT_TRUE(line.size() >= 2 && conditions.count(line[1]) == 1) << file;
            }
            if (line[0] == "SetText" || (line[0] == "SetTitle" && line.size() > 1)) {
                expectLabel(line.size() > 1 ? line[1] : std::string(), file);
            }
            if (line[0] == "SetYesNo") {
                EXPECT_EQ(line.size(), 3u) << file;
            }
        }
        for (const std::string& next : FilesStartedBy(lines))
            EXPECT_TRUE(IsSourceAsset(next)) << file << " starts " << next;
        // A script that ends frozen, or on a wait that no longer holds, leaves the shop
        // standing still.
        EXPECT_EQ(lines.back(), (ScriptLine{"PauseGame", "false"})) << file;
    }
}

// The level's tutorial and every file it hands on to.
std::vector<std::string> LevelTutorialFiles(const std::string& level)
{
    std::vector<std::string> files;
    const WordList words = ShopTest::Words(SourceAsset(level));
    for (auto word = words.begin(); word != words.end(); ++word) {
        if (*word == "Tutorial" && std::next(word) != words.end())
            files.push_back(std::next(word)->c_str());
    }
    for (std::size_t next = 0; next < files.size(); ++next) {
        for (const std::string& more : FilesStartedBy(ScriptLines(files[next]))) {
            if (std::find(files.begin(), files.end(), more) == files.end())
                files.push_back(more);
        }
    }
    return files;
}

// The object a line points at, waits on or tells something, as the owner registers it.
struct NamedObject {
    std::string name;
    bool threeD;
};

std::vector<NamedObject> ObjectsNamedBy(const ScriptLine& line)
{
    if (line.size() < 3)
        return {};
    if (line[0] == "PauseTill" && (line[1] == "Interact" || line[1] == "Interact3D"))
        return {{line[2], line[1] == "Interact3D"}};
    if (line[0] == "PointAt")
        return {{line[2], line[1] != "2D"}};
    if (line[0] == "Tell" && line[1] == "3D" && line.size() >= 4)
        return {{line[2], true}};
    if (line[0] == "Tell" && line[1] != "Game" && line[1] != "3D")
        return {{line[1], false}};
    return {};
}

TEST_F(SampleLevels, LevelsStartTheirTutorialsAboutObjectsTheyRegister)
{
    for (const std::string& file : TutorialFiles())
        AddFile(file, SourceAsset(file));
    const std::vector<TString>& levels = Game().GetLevels().GetLevelFiles();
    for (int level = 0; level < int(levels.size()); ++level) {
        const std::string name = std::string("levels/easy/") + levels[std::size_t(level)].c_str();
        AddFile(name, SourceAsset(name));
        mode.reset();
        mode = std::make_unique<GameMode1>();
        SetPlayLevel(level);
        Game().LoadLevel(level, false);
        EXPECT_EQ(mode->GetTutorial().IsRunning(), !LevelTutorialFiles(name).empty()) << name;

        // A name the level does not register gets no arrow and does not hold the script.
        for (const std::string& file : LevelTutorialFiles(name)) {
            for (const ScriptLine& line : ScriptLines(file)) {
                for (const NamedObject& object : ObjectsNamedBy(line)) {
                    MouseObjectRegistry& objects = mode->GetObjects();
                    const bool registered = object.threeD ? !objects.Get3D(object.name.c_str()).expired()
                                                          : !objects.Get(object.name.c_str()).expired();
                    EXPECT_TRUE(registered) << file << ": " << object.name;
                }
            }
        }
    }
}

} // namespace
