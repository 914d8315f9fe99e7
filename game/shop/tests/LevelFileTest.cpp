// The game mode's level file: the reader with its furniture, and the writer's round trip.
#include "ConveyorFixture.h"

#include "core/graphics/TSprite.h"
#include "core/graphics/TTexture.h"
#include "game/framework/world/Draw3DEntry.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/GSTileActor.h"
#include "game/framework/world/PaperAnimation.h"
#include "game/shop/furniture/Coffee.h"
#include "game/shop/furniture/FlowerPot.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/stations/FloorStation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace Velt;

namespace {

// RingDefinitions makes one data object for each of these names, and RingDefinitionOf strips a
// number only from names listed here.
const char* const kRingNames[] = {"station_empty", "station_0_man", "station_1_man", "station_2_man",
    "station_3_man", "station_4_man", "station_5_man", "station_1_rob", "station_2_rob", "station_3_rob",
    "station_4_rob"};

// A point mask byte for every play level: point 7.
const std::string kAttachAtPoint7 = "conveyor_1077952576_1077952576_1077952576_1077952576_1077952576_"
                                    "1077952576_1077952576_1077952576_1077952576_1077952576_1077952576_"
                                    "1077952576";

// The ring stations by their handles alone, the belt, and a dance floor on a 5 x 5 grid.
std::string RingDefinitions(const std::map<std::string, std::string>& extraKeys = {})
{
    // extraKeys maps a station's name to text that is placed before its end_object, so a test can
    // add keys to single stations and leave the others as they are.
    std::string text = ShopTest::ConveyorDefinition("belt", "conveyor", ShopTest::BeltPoints());
    for (const char* name : kRingNames) {
        const auto extra = extraKeys.find(name);
        text += std::string("New_DataObject ") + name + " string handle " + name + " "
            + (extra != extraKeys.end() ? extra->second : "") + " end_object\n";
    }
    text += "New_DataObject attitude string handle attitude string Floor dance_grid end_object\n"
            "New_DataObject dance_grid TPoint size 5 5 end_object\n";
    return text;
}

// Closes the station section but not the level, and ends in a space, so that a test can append
// further sections. There is no "Level_File" in front because Load hands the words straight to the
// game mode; a test that writes a real file adds it.
const std::string kBeltSection = "Station_Manager Conveyor belt end ";
const std::string kBeltOnly = kBeltSection + "end";

// The ring station's definition name: its registered name without the number that a
// second station of one definition gets.
std::string RingDefinitionOf(const std::string& name)
{
    // "station_empty_2" becomes "station_empty". "station_0_man" is kept, as "man" is no number,
    // and so is a numbered name whose stem is not a ring station.
    const std::size_t cut = name.find_last_of('_');
    if (cut != std::string::npos && name.find_first_not_of("0123456789", cut + 1) == std::string::npos) {
        const std::string stem = name.substr(0, cut);
        for (const char* ringName : kRingNames) {
            if (stem == ringName) {
                return stem;
            }
        }
    }
    return name;
}

// Gives each test a game mode, the ring's definitions and the first play level. Tests set progress
// and upgrades first and then call Load, as the level is built from them at that moment. Restart
// replaces the mode but leaves the game's record alone, which lets a test follow upgrades and
// metrics from one level to the next.
class LevelFileTest : public ShopTest::StationFixture {
protected:
    LevelFileTest() : mode(std::make_unique<GameMode1>())
    {
        Define(RingDefinitions());
        SetPlayLevel(0);
    }
    ~LevelFileTest() override { mode.reset(); }

    void Load(const std::string& text)
    {
        WordList words = ShopTest::Words(text);
        mode->LoadLevel(words);
    }

    // A fresh game mode, as the next level gets.
    void Restart()
    {
        // The old mode is destroyed before the new one is made. The game object points to the
        // living mode as its level loader, and assigning directly would have two modes alive at
        // once.
        mode.reset();
        mode = std::make_unique<GameMode1>();
    }

    // The ring as (point, station name), in point order.
    std::vector<std::pair<int, std::string>> Ring()
    {
        std::vector<std::pair<int, std::string>> ring;
        // Without the belt the result is an empty ring, so a comparison fails with a readable
        // difference and not with a crash.
        const std::shared_ptr<Conveyor> belt = CastToConveyor(mode->GetStations().FindStation("conveyor").get());
        if (belt == nullptr) {
            return ring;
        }
        for (const ConveyorStationSlot& slot : belt->GetAttachedStations()) {
            const std::shared_ptr<Station> station = slot.station.lock();
            // The belt's slots do not own their stations. One that has been destroyed shows up as
            // "(gone)" at its point and does not vanish from the list.
            ring.emplace_back(slot.point, station != nullptr ? RingDefinitionOf(station->GetName().c_str()) : "(gone)");
        }
        // The order in which stations were attached does not matter to the tests, so pairs are put
        // in order of point, then name.
        std::sort(ring.begin(), ring.end());
        return ring;
    }

    std::unique_ptr<GameMode1> mode;
};

TEST_F(LevelFileTest, TheRingTakesItsStationsByLevelAndBoughtRobots)
{
    // The level counts from 1 here, as in the comments and messages; SetPlayLevel takes it from 0.
    struct Case {
        int level;
        std::vector<int> bought;
        std::vector<std::pair<int, std::string>> ring;
    };
    const Case cases[] = {
        // The robot of upgrade 4 stays away on level 14 and its point 5 stays empty.
        {14, {4, 8, 13, 25},
            {{0, "station_0_man"}, {1, "station_1_man"}, {2, "station_2_man"}, {3, "station_3_man"},
                {6, "station_2_rob"}, {7, "station_3_rob"}, {8, "station_4_rob"}}},
        {1, {},
            {{0, "station_empty"}, {1, "station_1_man"}, {2, "station_empty"}, {3, "station_empty"},
                {5, "station_empty"}, {6, "station_empty"}, {7, "station_empty"}, {8, "station_empty"}}},
        {30, {},
            {{0, "station_0_man"}, {1, "station_1_man"}, {2, "station_2_man"}, {3, "station_3_man"},
                {5, "station_4_man"}, {6, "station_5_man"}, {7, "station_empty"}, {8, "station_empty"}}},
    };
    for (const Case& c : cases) {
        Restart();
        // Clears the upgrades of the case before, which would otherwise still bring their robots.
        // It has to come before the level and upgrades of this case are set.
        Record() = ProgressRecord();
        SetPlayLevel(c.level - 1);
        for (int upgrade : c.bought) {
            SetUpgradeBought(upgrade);
        }
        Load(kBeltOnly);
        EXPECT_EQ(Ring(), c.ring) << "level " << c.level;
        // Every ring station is registered under the name it carries.
        for (const ConveyorStationSlot& slot :
            CastToConveyor(mode->GetStations().FindStation("conveyor").get())->GetAttachedStations()) {
            // Several slots can hold stations of one definition, such as station_empty, so this
            // compares the station itself and not just its name. Finding the right one shows that
            // the names are distinct.
            EXPECT_EQ(mode->FindActor(slot.station.lock()->GetName()), slot.station.lock());
        }
    }
}

TEST_F(LevelFileTest, NoLevelAndNoRobotsPutAStationOnPointFour)
{
    // Goes through 48 levels twice, without robots and with all four robot upgrades, so 96 levels
    // are loaded, each with a new mode and a cleared record.
    for (bool robots : {false, true}) {
        for (int level = 1; level <= 48; ++level) {
            Restart();
            Record() = ProgressRecord();
            SetPlayLevel(level - 1);
            if (robots) {
                for (int upgrade : {4, 8, 13, 25}) {
                    SetUpgradeBought(upgrade);
                }
            }
            Load(kBeltOnly);
            const auto ring = Ring();
            EXPECT_LE(ring.size(), 9u) << level;
            for (const auto& placed : ring) {
                // The expected tables of the test above leave out point 4 as well; this one holds
                // the rule for every level in the range, whatever stations it brings.
                EXPECT_TRUE(placed.first >= 0 && placed.first <= 8 && placed.first != 4)
                    << "level " << level << " robots " << robots << " point " << placed.first;
            }
        }
    }
}

TEST_F(LevelFileTest, RobotsTakeTheirOffsetsAndNumbersComeBeforeOrAfterTheDefinition)
{
    // Three definitions attach their station to point 7 themselves.
    Define(RingDefinitions({{"station_0_man", "string Attatch_To_Conveyor " + kAttachAtPoint7},
        {"station_2_man", "string Attatch_To_Conveyor " + kAttachAtPoint7},
        {"station_1_rob", "string Attatch_To_Conveyor " + kAttachAtPoint7}}));
    // Index 29 is level 30, which brings all the manned stations up to station_5_man when no
    // robots are bought.
    SetPlayLevel(29);
    for (int upgrade : {4, 8, 13, 25}) {
        SetUpgradeBought(upgrade);
    }
    Load(kBeltOnly);
    struct Expected {
        const char* name;
        int number;
        TVec3 offset;
    };
    // Only x and y of the offset are compared. The two manned stations share one attach string yet
    // end with different numbers, 0 and 7, which pins down on which side of the definition each
    // gets its number.
    const Expected expected[] = {
        {"station_0_man", 0, TVec3(0, 0, 0)},     // numbered after its definition
        {"station_2_man", 7, TVec3(0, 0, 0)},     // numbered before it
        {"station_1_rob", 7, TVec3(-10, -47, 0)}, // a robot keeps its definition's number
        {"station_2_rob", 0, TVec3(0, -38, 0)},
        {"station_3_rob", 0, TVec3(0, -43, 0)},
        {"station_4_rob", 0, TVec3(0, -19, 0)},
    };
    for (const Expected& e : expected) {
        const std::shared_ptr<Station> station = mode->GetStations().FindStation(e.name);
        // Asserted, not expected, because the lines below use the pointer.
        ASSERT_NE(station, nullptr) << e.name;
        EXPECT_EQ(station->GetConveyorIndex(), e.number) << e.name;
        EXPECT_EQ(station->GetConveyorOffset().x, e.offset.x) << e.name;
        EXPECT_EQ(station->GetConveyorOffset().y, e.offset.y) << e.name;
    }
}

TEST_F(LevelFileTest, TheEndAloneMakesAnEmptyLevelAndWordsAfterItStay)
{
    // The first "end" closes the level at once. The event and the test behind it are well formed,
    // so they would show up in the checks below if the reader went on.
    WordList words = ShopTest::Words("end Timed_Events event 1 quit tend end Level_Tests testwin time > 0 end end");
    // Loading takes words off the front of the list it is given; here that is the one "end", so
    // the size drops by exactly one.
    const std::size_t after = words.size() - 1;
    mode->LoadLevel(words);
    EXPECT_EQ(words.size(), after);
    EXPECT_EQ(mode->GetFloorGrids().GetGridCount(), 0);
    EXPECT_TRUE(mode->GetTests().GetWinTests().empty());
    EXPECT_TRUE(mode->GetTimedEvents().GetEvents().empty());
    EXPECT_TRUE(mode->GetStations().GetStations().empty());
    // Without a belt there is no ring, and that is said once. The jukebox is built, but
    // not bought it is not drawn, so it takes no clicks either.
    EXPECT_EQ(Warnings(), 1);
    EXPECT_NE(mode->GetJukebox(), nullptr);
    EXPECT_TRUE(mode->GetObjects().Get("JUKEBOX").expired());
}

TEST_F(LevelFileTest, TimedEventsReadUpToTend)
{
    struct Case {
        const char* section;
        std::vector<std::pair<float, std::string>> events;
    };
    // The second case has a time but no command and yields no event. In the third, "end" inside a
    // command is part of it, while "End", "END" and "stray" between events are passed over, as the
    // closing word is matched in lower case. In the fourth, the section closes at its first word
    // and the event behind it is not read as one.
    const Case cases[] = {
        {"event 12.5 SpawnCustomer tend event 30 Tutorial tutorials/shopping.tut tend end",
            {{12.5f, "SpawnCustomer"}, {30.0f, "Tutorial tutorials/shopping.tut"}}},
        {"event 5 tend end", {}},
        {"event 1 a end b tend End END stray event 2 c tend end", {{1.0f, "a end b"}, {2.0f, "c"}}},
        {"end event 1 a tend", {}},
    };
    for (const Case& c : cases) {
        Restart();
        Load(kBeltSection + "Timed_Events " + c.section + " end");
        std::vector<std::pair<float, std::string>> events;
        for (const TimedEventQueue::Event& event : mode->GetTimedEvents().GetEvents()) {
            events.emplace_back(event.time, event.command.c_str());
        }
        EXPECT_EQ(events, c.events) << c.section;
        // The reader passes over the stray words without a warning; finding such words is the work
        // of LevelFileScan.
        EXPECT_EQ(Warnings(), 0) << c.section;
    }
}

TEST_F(LevelFileTest, ALevelThatStopsShortEndsItsSectionsWithOneWarningNamingItsFile)
{
    AddStrings({{"easy_path", "easy/"}});
    // These tests go through the game's own loading by index, because a warning can name the file
    // only when the level comes from one. The manifest makes short.lvl level 0.
    AddFile("levels/manifest.dat", "short.lvl\n");
    Game().ReadLevelManifest();
    // Each text stops at another depth: inside an event, a test, a section, an entry, or right
    // after a keyword that needs a name. The empty one lacks just the "end" of the level.
    const char* const truncated[] = {
        "Timed_Events event 3 SpawnCustomer Type",
        "Level_Tests testwin cashearned >=",
        "Level_Tests testend time > 5 end",
        "Customer_Manager Customer Type 1 Cat Wants 1",
        "Cat_Manager Cat Cat_Type 2",
        "Employee_Manager Employee",
        "Station_Manager Counter",
        "floorgridmanager",
        "Season_Graphic",
        "Tutorial",
        "",
    };
    for (const char* tail : truncated) {
        Restart();
        // The belt section stands complete before the cut, so the ring must still get its eight
        // stations however the rest ends.
        AddFile("levels/easy/short.lvl", "Level_File " + kBeltSection + tail);
        // Empties the log, so that the count below covers this load and not the earlier ones.
        log.Take();
        Game().LoadLevel(0, false);
        EXPECT_EQ(WarningsNaming("levels/easy/short.lvl"), 1) << tail;
        EXPECT_EQ(Ring().size(), 8u) << tail;
    }
    // The event cut short keeps what it had.
    Restart();
    AddFile("levels/easy/short.lvl", std::string("Level_File Timed_Events event 3 SpawnCustomer Type"));
    Game().LoadLevel(0, false);
    // The event has no "tend", yet the words read up to the cut are kept as its command. The size
    // is asserted because the next line reads the first event.
    ASSERT_EQ(mode->GetTimedEvents().GetEvents().size(), 1u);
    EXPECT_STREQ(mode->GetTimedEvents().GetEvents()[0].command.c_str(), "SpawnCustomer Type");
}

TEST_F(LevelFileTest, BoughtUpgradesBringTheirFurnitureCountTheirLevelsAndTutorTheFirstTime)
{
    // The text of these files is what the tutorial queue is compared with below, so each holds a
    // different line.
    AddFile("tutorials/jukebox_tut.tut", "# jukebox\n");
    AddFile("tutorials/disco_ball_tut.tut", "# disco\n");
    AddFile("tutorials/coffee_tut.tut", "# coffee\n");
    for (int upgrade : {17, 16, 5, 14, 3}) {
        SetUpgradeBought(upgrade);
    }
    const std::string level = "Station_Manager Conveyor belt FloorStation attitude end end";
    // The grid has to be there before the level is loaded, since the coffee is placed on grid 0
    // during loading.
    mode->GetFloorGrids().AddGrid(FloorTest::SquareGrid(8, 16));
    Load(level);
    EXPECT_EQ(Warnings(), 0);
    const std::deque<TString>& tutorial = mode->GetTutorial().GetQueue();
    // Copied into a vector so that content and order are compared in one step.
    EXPECT_EQ(std::vector<TString>(tutorial.begin(), tutorial.end()),
        (std::vector<TString>{"# jukebox", "# disco", "# coffee"}));
    // Each metric stands at 1 after the first level with the furniture; the second load at the end
    // of this test takes metric 39 to 2.
    for (int metric : {37, 38, 39}) {
        EXPECT_EQ(Game().GetIntMetric(metric), 1) << metric;
    }

    const std::shared_ptr<FloorStation> danceFloor =
        CastToFloorStation(mode->GetStations().FindStation("attitude").get());
    ASSERT_NE(danceFloor, nullptr);
    // The toys stand on the dance floor's own 5 x 5 grid, not on the shop's grid, so their tiles
    // are counted from that grid's corner.
    const std::pair<int, TPoint> toys[] = {{1, TPoint(4, 2)}, {2, TPoint(3, 3)}};
    for (const auto& toy : toys) {
        const std::shared_ptr<GSTileActor> actor = mode->GetCatToy(toy.first);
        ASSERT_NE(actor, nullptr) << toy.first;
        EXPECT_EQ(actor->GetFloor().lock(), danceFloor->GetFloorGrid());
        EXPECT_EQ(actor->GetTileXY().x, toy.second.x);
        EXPECT_EQ(actor->GetTileXY().y, toy.second.y);
        // Standing on a tile is not enough to be seen, so the toy must also be among the entries
        // that are drawn.
        const auto& entries = mode->GetDraw3D().GetEntries();
        EXPECT_NE(std::find(entries.begin(), entries.end(), Draw3DEntry::Of(actor)), entries.end());
    }
    const std::shared_ptr<Coffee> coffee = mode->GetCoffee();
    ASSERT_NE(coffee, nullptr);
    EXPECT_EQ(coffee->GetFloor().lock(), mode->GetFloorGrids().GetGrid(0));
    EXPECT_EQ(coffee->GetTileXY().x, 4);
    EXPECT_EQ(coffee->GetTileXY().y, 12);
    EXPECT_EQ(mode->FindActor("Coffee"), coffee);

    EXPECT_EQ(mode->GetObjects().Get("JUKEBOX").lock(), mode->GetJukebox());
    EXPECT_EQ(mode->GetJukebox()->GetSpritePosition().x, 400.0f);
    EXPECT_EQ(mode->GetJukebox()->GetSpritePosition().y, 136.0f);
    EXPECT_EQ(mode->GetJukeboxShadow()->GetSpritePosition().x, 404.0f);
    EXPECT_EQ(mode->GetJukeboxShadow()->GetSpritePosition().y, 169.0f);

    // The next level counts again and tutors no more; without the dance floor the toys stay
    // away with one warning.
    Restart();
    // The upgrades are still bought, as Restart keeps the record. This level has no "attitude"
    // station, so there is no grid for the toys to stand on.
    Load(kBeltOnly);
    EXPECT_TRUE(mode->GetTutorial().GetQueue().empty());
    EXPECT_EQ(Game().GetIntMetric(39), 2);
    EXPECT_EQ(mode->GetCatToy(1), nullptr);
    EXPECT_EQ(mode->GetCatToy(2), nullptr);
    EXPECT_EQ(Warnings(), 1);
}

TEST_F(LevelFileTest, BoughtCatnipPotsStandWhereTheirDefinitionsSayAndTheFirstOneTutorsOnce)
{
    // The first two numbers of floorpos are the tile: "2 3 0" puts the first pot on x 2, y 3. The
    // leaf counts differ, 5 and 4, so mixed-up definitions would be noticed.
    Define(RingDefinitions()
        + "New_DataObject Flower_Pot int Num_Leafs 5 string handle Flower_Pot TVec3 floorpos 2 3 0 end_object\n"
          "New_DataObject Flower_Pot2 int Num_Leafs 4 string handle Flower_Pot2 TVec3 floorpos 5 1 0 end_object\n");
    AddFile("tutorials/catnip_tut.tut", "# catnip\n");
    // The cases build on each other and must stay in this order, because the record is not cleared
    // between them. The third buys only upgrade 2 and still has the second pot from upgrade 19;
    // the last buys nothing and has both. The metric counts levels with the first pot: the second
    // pot alone leaves it at 0, the last two cases take it to 1 and then 2.
    const struct {
        const char* what;
        std::vector<int> bought;
        bool first;
        bool second;
        int metric;
        bool tutored;
    } cases[] = {
        {"nothing bought", {}, false, false, 0, false},
        {"the second pot alone", {19}, false, true, 0, false},
        {"both pots", {2}, true, true, 1, true},
        {"both pots, the next level", {}, true, true, 2, false},
    };
    for (const auto& c : cases) {
        Restart();
        for (int upgrade : c.bought) {
            SetUpgradeBought(upgrade);
        }
        // Restart has thrown away the old mode together with its grids, so each case needs a new
        // one before loading.
        mode->GetFloorGrids().AddGrid(FloorTest::SquareGrid(8, 16));
        Load(kBeltOnly);
        const std::pair<int, TPoint> pots[] = {{1, TPoint(2, 3)}, {2, TPoint(5, 1)}};
        for (const auto& expected : pots) {
            const std::shared_ptr<FlowerPot> pot = mode->GetFlowerPot(expected.first);
            const bool bought = expected.first == 1 ? c.first : c.second;
            // Checks both ways: a bought pot must be there and one not bought must be missing. In
            // the second case the rest of the loop has nothing to look at.
            ASSERT_EQ(pot != nullptr, bought) << c.what << " pot " << expected.first;
            if (!bought) {
                continue;
            }
            const std::string name = expected.first == 1 ? "Flower_Pot" : "Flower_Pot2";
            EXPECT_EQ(mode->FindActor(name.c_str()), pot) << c.what;
            EXPECT_EQ(pot->GetLeaves().size(), expected.first == 1 ? 5u : 4u) << c.what;
            EXPECT_EQ(pot->GetFloor().lock(), mode->GetFloorGrids().GetGrid(0)) << c.what;
            EXPECT_EQ(pot->GetTileXY().x, expected.second.x) << c.what;
            EXPECT_EQ(pot->GetTileXY().y, expected.second.y) << c.what;
        }
        EXPECT_EQ(Game().GetIntMetric(36), c.metric) << c.what;
        const std::deque<TString>& tutorial = mode->GetTutorial().GetQueue();
        // The tutorial shows once, in the first level with the first pot. In the last case the pot
        // is there again but the queue stays empty.
        EXPECT_EQ(std::vector<TString>(tutorial.begin(), tutorial.end()),
            c.tutored ? std::vector<TString>{"# catnip"} : std::vector<TString>())
            << c.what;
    }
}

TEST_F(LevelFileTest, TheGameModeIsTheGameObjectsLevelLoaderWhileItLives)
{
    // The fixture made this mode, and making it was enough to register it; destroying it must take
    // the registration back, or the game object would keep a pointer to a dead mode.
    EXPECT_EQ(Game().GetShopLevelLoader(), mode.get());
    mode.reset();
    EXPECT_EQ(Game().GetShopLevelLoader(), nullptr);
}

} // namespace
