/*
 * Exercises the list that holds a level's stations: filling it from level words, searching it,
 * clearing highlights, saving and emptying it. Most tests wrap a word list in a reader, hand that
 * reader to the list and compare the stations made, their order or the words left over. Some use a
 * list on its own, others the one inside a game mode, where stations must also turn up as actors
 * and shadows. The last test loads the sample data, so it can fail through a change to that data
 * as well as to the code.
 */
#include "StationFixture.h"

#include "core/graphics/TAnimatedSprite.h"
#include "game/framework/tests/WordListTexts.h"
#include "game/framework/world/MouseObject.h"
#include "game/shop/mode/LevelWordReader.h"
#include "game/shop/stations/Counter.h"
#include "game/shop/stations/StationManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// The literals join into one text, so the space before each closing quote matters: without it
// "end_object" and the next "New_DataObject" would fuse into one word. Object name and handle are
// equal here, so a station's name matches the word that loaded it.
const char* const kDefinitions = "New_DataObject station_1_man string handle station_1_man end_object "
                                 "New_DataObject station_empty string handle station_empty end_object "
                                 "New_DataObject counter string handle counter int NumCatPossitions 2 "
                                 "string Shadow_Texture shadows/counter_shadow.png end_object";

class StationManagerTest : public ShopTest::StationFixture {
protected:
    StationManagerTest()
    {
        // The inline definitions name just the first of these files. The sample data test expects
        // a shadow texture for every definition in its table.
        for (const char* shadow : {"shadows/counter_shadow.png", "shadows/deposit_shadow.png",
                 "shadows/firstaid_shadow.png", "shadows/robot_shadow.png"}) {
            AddFile(shadow, "not read in these tests");
        }
        Define(kDefinitions);
    }

    // Class and name of every station of the list, in order.
    static std::vector<std::string> Contents(const StationManager& stations)
    {
        std::vector<std::string> contents;
        for (const std::shared_ptr<Station>& station : stations.GetStations()) {
            // A station without a name leaves a trailing space, which is why the tables expect
            // texts such as "Station ".
            contents.push_back(std::string(station->GetClassName()) + " " + station->GetName().c_str());
        }
        return contents;
    }
};

TEST_F(StationManagerTest, TheSectionMakesStationsByTypeAndSkipsStrayWords)
{
    // The column left holds what remains in the word list: the closing "end" is taken, while
    // "after" stays for whoever reads next. endedEarly is true where the words run out before a
    // closing "end"; stations finished by then are kept, but a type word with no name behind it
    // makes nothing.
    const struct {
        const char* section;
        std::vector<std::string> made;
        std::vector<std::string> left;
        bool endedEarly;
    } cases[] = {
        {"Station station_1_man Counter counter end after", {"Station station_1_man", "Counter counter"}, {"after"},
            false},
        {"stray Station station_empty end", {"Station station_empty"}, {}, false},
        // Type words are compared exactly.
        {"station station_empty COUNTER counter end", {}, {}, false},
        // A definition the database lacks still makes the object.
        {"Station nothing end", {"Station "}, {}, false},
        // Conveyors and dance floors are made, also from definitions the database lacks.
        {"Conveyor conveyor FloorStation disco Station station_empty end",
            {"Conveyor ", "FloorStation ", "Station station_empty"}, {}, false},
        {"Station", {}, {}, true},
        {"Station station_empty Counter", {"Station station_empty"}, {}, true},
        {"", {}, {}, true},
        // The word after a type word is its definition name, "end" included.
        {"Station end Station station_empty end", {"Station ", "Station station_empty"}, {}, false},
    };
    for (const auto& c : cases) {
        StationManager stations;
        WordList words = ShopTest::Words(c.section);
        LevelWordReader reader(words, "test.lvl");
        stations.LoadFromLevel(reader);
        EXPECT_EQ(Contents(stations), c.made) << c.section;
        EXPECT_EQ(Texts(words), c.left) << c.section;
        EXPECT_EQ(reader.EndedEarly(), c.endedEarly) << c.section;
    }
}

TEST_F(StationManagerTest, StationsJoinTheRunningGameModeAndLeaveItWithTheirShadows)
{
    GameMode1 mode;
    StationManager& stations = mode.GetStations();
    // The list inside the mode must be the one the static getter answers, because code without a
    // reference to the mode reaches the stations that way.
    EXPECT_EQ(StationManager::GetInstance(), &stations);
    WordList words = ShopTest::Words("Counter counter Station station_1_man end");
    LevelWordReader reader(words, "test.lvl");
    stations.LoadFromLevel(reader);
    ASSERT_EQ(stations.GetStations().size(), 2u);
    // These copies keep both stations alive after they leave the list, and they are the baseline
    // for the use count below.
    const std::shared_ptr<Station> counter = stations.GetStations()[0];
    const std::shared_ptr<Station> station = stations.GetStations()[1];

    EXPECT_EQ(mode.FindActor("counter"), counter);
    EXPECT_EQ(mode.FindActor("station_1_man"), station);
    // Only a shadow with a picture is drawn.
    ASSERT_NE(counter->GetShadow()->GetSprite()->GetTexture(), nullptr);
    EXPECT_EQ(mode.GetShadows().GetCount(), 1u);

    stations.RemoveFirst();
    EXPECT_EQ(mode.GetShadows().GetCount(), 0u);
    EXPECT_EQ(mode.FindActor("counter"), nullptr);
    EXPECT_EQ(mode.FindActor("station_1_man"), station);
    EXPECT_EQ(stations.GetStations(), (std::vector<std::shared_ptr<Station>>{station}));
    // The local copy must be the last owner. If the list, the actors or the shadows still held the
    // counter, the count would be 2 or more.
    EXPECT_EQ(counter.use_count(), 1);

    stations.Clear();
    EXPECT_TRUE(stations.GetStations().empty());
    EXPECT_EQ(mode.FindActor("station_1_man"), nullptr);
    // Removing from an empty list has to do nothing; the test passes by getting past this call.
    stations.RemoveFirst();
}

TEST_F(StationManagerTest, FindStationAnswersTheFirstOfANameAndNeverTheEmptyName)
{
    StationManager stations;
    // The nameless station comes first in the list, so a search that merely compared names would
    // answer it for "". The null expected below shows that the empty name has to be turned down
    // explicitly.
    const std::shared_ptr<Station> unnamed = stations.CreateStation();
    WordList words = ShopTest::Words("station_empty station_empty");
    LevelWordReader reader(words, "test.lvl");
    const std::shared_ptr<Station> first = stations.LoadStation(reader);
    // Loading one definition twice gives two stations of the same name; duplicates are kept, and
    // the search answers the earlier one.
    const std::shared_ptr<Station> second = stations.LoadStation(reader);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    EXPECT_TRUE(unnamed->GetName().IsEmpty());
    EXPECT_EQ(stations.FindStation(""), nullptr);
    EXPECT_EQ(stations.FindStation("station_empty"), first);
    EXPECT_EQ(stations.FindStation("Station_empty"), nullptr);
    EXPECT_EQ(stations.FindStation("counter"), nullptr);
    EXPECT_EQ(stations.GetStations().size(), 3u);
}

TEST_F(StationManagerTest, PlainStationsAndCountersWriteAnEmptySection)
{
    StationManager stations;
    WordList words = ShopTest::Words("Station station_1_man Counter counter end");
    LevelWordReader reader(words, "test.lvl");
    stations.LoadFromLevel(reader);
    stations.CreateStation();
    WordList written;
    stations.SaveToLevel(written);
    // Three stations are in the list, yet just the header word and the closing "end" come out. An
    // empty section still needs both.
    EXPECT_EQ(Texts(written),
        (std::vector<std::string>{"Station_Manager", "end"}));
}

TEST_F(StationManagerTest, ClearingHighlightsMakesEveryOutlineTransparent)
{
    StationManager stations;
    for (int i = 0; i < 2; ++i) {
        stations.CreateStation()->SetOutlineColour(TColor(0.2f, 0.4f, 0.6f, 0.8f));
    }
    stations.ClearHighlights();
    for (const std::shared_ptr<Station>& station : stations.GetStations()) {
        EXPECT_EQ(station->GetOutlineColour().a, 0.0f);
        // Just the alpha drops to zero; the colour itself stays, here green at 0.4.
        EXPECT_EQ(station->GetOutlineColour().g, 0.4f);
    }
}

TEST_F(StationManagerTest, TheSampleDataDefinesEveryStationTheGameNames)
{
    DefineFromSampleData({"stations.dat"});
    SetPlayLevel(0);
    // Job 8 and priority 9 are what a station has from construction. Handles containing "_rob" are
    // raised to 11, and the counters stand at 7.
    const struct {
        const char* definition;
        const char* type;
        int job;
        bool manned;
        unsigned priority;
    } cases[] = {{"station_empty", "Station", 8, true, 9}, {"station_0_man", "Station", 0, true, 9},
        {"station_1_man", "Station", 1, true, 9}, {"station_2_man", "Station", 2, true, 9},
        {"station_3_man", "Station", 3, true, 9}, {"station_4_man", "Station", 4, true, 9},
        {"station_5_man", "Station", 5, true, 9}, {"station_1_rob", "Station", 1, false, 11},
        {"station_2_rob", "Station", 2, false, 11}, {"station_3_rob", "Station", 3, false, 11},
        {"station_4_rob", "Station", 4, false, 11}, {"burrito", "Station", 6, false, 9},
        {"counter", "Counter", 8, false, 7}, {"depository", "Counter", 8, false, 7}};
    GameMode1 mode;
    // The grid has to exist before the stations load, because a floor place is looked up while a
    // definition is applied.
    mode.GetFloorGrids().LoadDefinition("shop_floors");
    EXPECT_EQ(mode.GetFloorGrids().GetGridCount(), 1);
    for (const char* legend :
        {"door", "runner_start", "runner_mark_0", "runner_mark_1", "runner_mark_2", "runner_mark_3", "runner_exit"}) {
        EXPECT_NE(mode.GetFloorGrids().GetLegend(legend).floor.lock(), nullptr) << legend;
    }
    // Empties the log, so that the check for warnings at the end covers just the loading of the
    // stations.
    log.Take();
    for (const auto& c : cases) {
        WordList words = ShopTest::Words(c.definition);
        LevelWordReader reader(words, "test.lvl");
        StationManager& stations = mode.GetStations();
        // The words hold a definition name without a type word, so the table's type picks the
        // loader that LoadFromLevel would otherwise choose.
        const std::shared_ptr<Station> station =
            std::string(c.type) == "Counter" ? stations.LoadCounter(reader) : stations.LoadStation(reader);
        ASSERT_NE(station, nullptr);
        EXPECT_STREQ(station->GetName().c_str(), c.definition);
        EXPECT_EQ(station->GetJob(), c.job) << c.definition;
        EXPECT_EQ(station->NeedsEmployee(), c.manned) << c.definition;
        EXPECT_EQ(station->GetPriority(), c.priority) << c.definition;
        // The ring's stations stand where the belt holds them, the others where their
        // definition places them.
        const bool onTheRing = std::string(c.definition).rfind("station_", 0) == 0;
        // The rfind call with position 0 is a prefix test: "station_1_rob" passes, "burrito" does
        // not. Ring stations must have no floor, the others must have one.
        EXPECT_EQ(station->GetFloor().lock() == nullptr, onTheRing) << c.definition;
        EXPECT_NE(station->GetShadow()->GetSprite()->GetTexture(), nullptr) << c.definition;
        // The cast gives null for plain stations, so the block runs for the counter and the
        // depository; with four positions the last index is 3.
        if (const std::shared_ptr<Counter> counter = CastToCounter(station.get())) {
            EXPECT_EQ(counter->GetPositionCount(), 4) << c.definition;
            EXPECT_EQ(counter->GetPosition(3).index, 3) << c.definition;
        }
    }
    EXPECT_FALSE(LogHas("Warning:"));
}

} // namespace
