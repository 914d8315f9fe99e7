/*
 * Checks a station that can own a floor grid, lights nine tiles at random and counts down the pets
 * leaving it. SetDefinition settles its name and grid, Save writes that name, and StationManager
 * carries the record into a level's words and back, where the definition is read again. The tile
 * lights follow the platform's random draws, so a test can work them out beforehand from the same
 * seed. For drawing, a second fixture registers pictures of different sizes, because the recorded
 * triangles tell one sprite from another by size and place alone.
 */
#include "JobFixture.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/TVertexArray.h"
#include "core/graphics/assets/TAssetManager.h"
#include "game/framework/tests/WordListTexts.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/FloorGrid.h"
#include "game/shop/mode/LevelWordReader.h"
#include "game/shop/stations/FloorStation.h"
#include "game/shop/stations/StationManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// "disco" stands on the 3 x 2 grid "disco_grid"; "bare" has no "Floor"; "lost" names a grid
// entry the database lacks; "staffed" looks like a manned work station with a job range.
const char* const kFloorDefinitions =
    "New_DataObject disco string handle disco string Texture stations/disco.png string Floor disco_grid "
    "end_object\n"
    "New_DataObject disco_grid TVec2 Base 400 300 TVec2 xOffset 20 10 TVec2 yOffset -20 10 TPoint size 3 2 "
    "end_object\n"
    "New_DataObject bare string handle bare end_object\n"
    "New_DataObject lost string handle lost string Floor nowhere end_object\n"
    "New_DataObject staffed string handle staffed string Floor disco_grid bool Need_Emp true int StationJob 1 "
    "bool Max_Job true bool Min_Job true end_object\n";

class FloorStationTest : public ShopTest::JobFixture {
protected:
    // The floor definitions are added to the shared ones rather than replacing them, because the
    // tests also use names such as "robot" that are not in the list above.
    FloorStationTest() : JobFixture(std::string(ShopTest::kJobDefinitions) + kFloorDefinitions) {}

    static std::shared_ptr<FloorStation> Defined(const char* definition)
    {
        auto floor = std::make_shared<FloorStation>();
        floor->SetDefinition(definition);
        return floor;
    }

    // Takes a copy of the lights in index order, so a whole state can be compared at once and kept
    // while the floor goes on changing.
    static std::vector<bool> LitTiles(const FloorStation& floor)
    {
        std::vector<bool> lit;
        for (int i = 0; i < FloorStation::kTileCount; ++i) {
            lit.push_back(floor.GetTileLight(i).lit);
        }
        return lit;
    }

    static std::vector<std::string> Saved(FloorStation& floor)
    {
        WordList words;
        floor.Save(words);
        return Texts(words);
    }
};

TEST_F(FloorStationTest, ANewDanceFloorIsAStationWithDarkTilesNoPetsAndNoGrid)
{
    const auto floor = std::make_shared<FloorStation>();
    EXPECT_STREQ(floor->GetClassName(), "FloorStation");
    EXPECT_TRUE(floor->IsKindOf(&Station::ClassId));
    EXPECT_EQ(LitTiles(*floor), std::vector<bool>(FloorStation::kTileCount, false));
    EXPECT_EQ(floor->GetPetCount(), 0);
    EXPECT_EQ(floor->GetFloorGrid(), nullptr);
    EXPECT_TRUE(Saved(*floor).empty()) << "never defined";

    // The cast takes a raw pointer and gives back a shared one to the same object. Null and a
    // plain station both give null, so a caller can use it as a test of the class.
    EXPECT_EQ(CastToFloorStation(floor.get()), floor);
    EXPECT_EQ(CastToFloorStation(nullptr), nullptr);
    const auto station = std::make_shared<Station>();
    EXPECT_EQ(CastToFloorStation(station.get()), nullptr);
}

TEST_F(FloorStationTest, TheFloorKeyGivesTheStationAGridOfItsOwn)
{
    const struct {
        const char* definition;
        bool hasGrid;
        int width;
        int height;
        TVec2 firstTile;
    } cases[] = {
        {"disco", true, 3, 2, TVec2(400.0f, 300.0f)},
        {"bare", false, 0, 0, TVec2()},
        // A grid entry the database lacks leaves the new grid at its defaults.
        {"lost", true, 1, 1, TVec2(89.0f, -335.0f)},
    };
    for (const auto& c : cases) {
        const std::shared_ptr<FloorStation> floor = Defined(c.definition);
        EXPECT_STREQ(floor->GetName().c_str(), c.definition);
        // The record is the class name followed by the definition's name. The grid is not written,
        // since the name is enough to build it again.
        EXPECT_EQ(Saved(*floor), (std::vector<std::string>{"FloorStation", c.definition}));
        const std::shared_ptr<FloorGrid> grid = floor->GetFloorGrid();
        ASSERT_EQ(grid != nullptr, c.hasGrid) << c.definition;
        // The test is repeated because "bare" rightly has no grid and must pass without the size
        // checks. For "disco" tile (0, 0) lies exactly on the grid's Base of 400, 300.
        if (grid != nullptr) {
            EXPECT_EQ(grid->GetWidth(), c.width) << c.definition;
            EXPECT_EQ(grid->GetHeight(), c.height) << c.definition;
            EXPECT_EQ(grid->GetTilePosition(0, 0), c.firstTile) << c.definition;
        }
    }
}

TEST_F(FloorStationTest, ALaterDefinitionReplacesTheGridOnlyWithItsOwnFloorKey)
{
    const std::shared_ptr<FloorStation> floor = Defined("disco");
    // Holding the first grid here keeps it alive, so a grid made later cannot get the same address
    // and the comparisons by pointer below stay meaningful.
    const std::shared_ptr<FloorGrid> first = floor->GetFloorGrid();
    ASSERT_NE(first, nullptr);

    // A name the database lacks changes nothing at all, not even the name to be saved.
    floor->SetDefinition("missing");
    EXPECT_EQ(floor->GetFloorGrid(), first);
    EXPECT_EQ(Saved(*floor), (std::vector<std::string>{"FloorStation", "disco"}));

    floor->SetDefinition("bare");
    // A definition without a Floor key changes the name but leaves the grid of the earlier
    // definition in place.
    EXPECT_EQ(floor->GetFloorGrid(), first);
    EXPECT_STREQ(floor->GetName().c_str(), "bare");

    floor->SetDefinition("disco");
    // Defining the station again builds a new grid even though the values are the same as before;
    // 3 x 2 gives its 6 tiles.
    EXPECT_NE(floor->GetFloorGrid(), first);
    EXPECT_EQ(floor->GetFloorGrid()->GetTileCount(), 6);
}

TEST_F(FloorStationTest, EachTileTogglesOnItsOwnDrawOfOneInAHundredInIndexOrder)
{
    const std::shared_ptr<FloorStation> floor = Defined("disco");
    // What the generator's sequence from the seed makes of the tiles, nine draws per update
    // in index order; long enough for some tile to toggle in two updates in a row.
    const unsigned seed = 7;
    // The draws are made twice from the same seed: here the test takes them itself and works out
    // the lights, and further down the floor takes them in its updates. Anything else that drew a
    // number in between would shift the sequence and break the match.
    SeedRandom(seed);
    std::vector<std::uint32_t> draws;
    std::vector<std::vector<bool>> expected;
    std::vector<bool> lit(FloorStation::kTileCount, false);
    bool toggledTwiceInARow = false;
    // Two toggles of one tile in a row have a chance of 1 in 10,000, and nine tiles make that
    // about one update in 1,100. The limit of 100,000 leaves ample room and still ends the loop if
    // the generator never gets there.
    while (!toggledTwiceInARow && expected.size() < 100000) {
        for (int tile = 0; tile < FloorStation::kTileCount; ++tile) {
            draws.push_back(platform->Random());
            if (draws.back() % 100 == 1) {
                lit[std::size_t(tile)] = !lit[std::size_t(tile)];
                // The newest draw is at size - 1, and the same tile's draw in the update before
                // lies nine places earlier. With 13 draws made the newest is number 12, tile 3 of
                // the second update, and its forerunner is number 3. In the first update the
                // result is negative, which is why it is a signed int and is checked before use.
                const int sameTileBefore = int(draws.size()) - 1 - FloorStation::kTileCount;
                toggledTwiceInARow |= sameTileBefore >= 0 && draws[std::size_t(sameTileBefore)] % 100 == 1;
            }
        }
        expected.push_back(lit);
    }
    ASSERT_TRUE(toggledTwiceInARow);
    // The next number of the sequence is kept, so the end of the test can show that the updates
    // used up exactly the draws counted here.
    const std::uint32_t drawAfterwards = platform->Random();

    SeedRandom(seed);
    for (std::size_t update = 0; update < expected.size(); ++update) {
        floor->Update(0.02f);
        // The test stops at the first difference, because a wrongly toggled tile would stay wrong
        // in the updates after it and bury the real place.
        ASSERT_EQ(LitTiles(*floor), expected[update]) << "update " << update;
    }
    // Nine draws per update and no more.
    EXPECT_EQ(platform->Random(), drawAfterwards);
}

TEST_F(FloorStationTest, PetsLeavingLowerThePetCountButNeverBelowZero)
{
    const std::shared_ptr<FloorStation> floor = Defined("disco");
    const std::shared_ptr<Station> station = MakeStation("robot");
    // The count is set by hand to one less than the number of dancers, and placing them does not
    // raise it, as the check for 2 below shows. The third one to leave thus finds the count at 0
    // already: 2 goes to 1, to 0 and stays at 0.
    floor->SetPetCount(2);
    std::vector<std::shared_ptr<Cat>> dancers;
    for (int i = 0; i < 3; ++i) {
        dancers.push_back(Pet({1}));
        ASSERT_TRUE(dancers.back()->PlaceOnStation(floor));
    }
    const auto washed = Pet({1});
    ASSERT_TRUE(washed->PlaceOnStation(station));
    washed->DetachFromPlace();
    EXPECT_EQ(floor->GetPetCount(), 2) << "a pet leaving another station";

    std::vector<int> counts;
    for (const std::shared_ptr<Cat>& dancer : dancers) {
        dancer->DetachFromPlace();
        EXPECT_EQ(dancer->GetPlace(), nullptr);
        counts.push_back(floor->GetPetCount());
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 0, 0}));
    // Leaving nowhere again counts nothing.
    dancers.front()->DetachFromPlace();
    EXPECT_EQ(floor->GetPetCount(), 0);

    floor->SetPetCount(-3);
    EXPECT_EQ(floor->GetPetCount(), 0);
}

TEST_F(FloorStationTest, StationMessagesAndPressesChangeNothing)
{
    SetPlayLevel(0);
    const std::shared_ptr<FloorStation> floor = Defined("staffed");
    // These checks make sure the station has a job to step, from 1 to at most 2. Without that the
    // press below could change nothing on any station, and the test would prove nothing.
    ASSERT_EQ(floor->GetJob(), 1);
    ASSERT_EQ(floor->GetMaxJob(), 2);
    // A press that would step a manned station's job in a tutorial waiting for it.
    StartTutorial();
    TutorialPlayer::Waits waits;
    waits.click = true;
    waits.interactOnDown = true;
    mode->GetTutorial().SetWaits(waits);
    floor->OnMouseDown(TVec2(0.0f, 0.0f));
    EXPECT_EQ(floor->GetJob(), 1);

    floor->SetEmployee(Hire("plain"));
    // The colour is taken after the employee has arrived, so a change caused by the hiring itself
    // is not mistaken for an effect of the messages.
    const TColor ready = floor->GetLabel()->GetColor();
    const auto pet = Pet({1});
    floor->TakePet(pet);
    ASSERT_EQ(floor->GetPet(), pet);
    floor->HandleMessage("CatDone");
    // The pet wants job 1, which is the station's own job, so the want staying open shows that the
    // message was not acted on.
    EXPECT_FALSE(pet->IsWantDone(1));
    floor->HandleMessage("EmpNoHealth");
    EXPECT_EQ(floor->GetLabel()->GetColor(), ready);
}

TEST_F(FloorStationTest, ASavedSectionReadsBackIntoDanceFloorsWithTheirGrids)
{
    StationManager& stations = mode->GetStations();
    // The four records cover a floor with a grid, a plain station, a floor whose definition does
    // not exist and one whose grid entry does not. All four become stations on loading, but only
    // the two floors that have a name are saved again.
    WordList section = ShopTest::Words("FloorStation disco Station robot FloorStation missing FloorStation lost end");
    LevelWordReader reader(section, "test.lvl");
    stations.LoadFromLevel(reader);
    ASSERT_EQ(stations.GetStations().size(), 4u);
    EXPECT_EQ(mode->FindActor("disco"), stations.GetStations()[0]);

    WordList saved;
    stations.SaveToLevel(saved);
    // Plain stations and a dance floor that no definition reached keep no record.
    EXPECT_EQ(Texts(saved),
        (std::vector<std::string>{"Station_Manager", "FloorStation", "disco", "FloorStation", "lost", "end"}));

    // The manager is emptied first, so the stations counted after the second load can come only
    // from the saved words.
    stations.Clear();
    // Reading uses up the list, so a copy is read and the saved words stay whole for the
    // comparison at the end.
    WordList words = saved;
    // SaveToLevel writes the section's heading, while LoadFromLevel starts behind it, so the
    // heading is taken off before the reader gets the words.
    words.pop_front();
    LevelWordReader again(words, "saved.lvl");
    stations.LoadFromLevel(again);
    EXPECT_FALSE(again.EndedEarly());
    EXPECT_TRUE(words.empty());
    ASSERT_EQ(stations.GetStations().size(), 2u);
    const std::shared_ptr<FloorStation> disco = CastToFloorStation(stations.GetStations()[0].get());
    ASSERT_NE(disco, nullptr);
    EXPECT_STREQ(disco->GetName().c_str(), "disco");
    ASSERT_NE(disco->GetFloorGrid(), nullptr);
    EXPECT_EQ(disco->GetFloorGrid()->GetTileCount(), 6);
    EXPECT_EQ(mode->FindActor("disco"), disco);

    WordList savedAgain;
    stations.SaveToLevel(savedAgain);
    EXPECT_EQ(savedAgain, saved);
}

// The dance floor on the recording device, its pictures told apart by their sizes.
class FloorStationDrawTest : public FloorStationTest {
protected:
    // A tile's width gives its index and its height gives its state. Tile 4, for example, is 20 +
    // 2 * 4 = 28 wide, and 12 high when lit or 10 when dark.
    static constexpr int kStationWidth = 300;
    static constexpr int kStationHeight = 150;
    static constexpr int kOffHeight = 10;
    static constexpr int kOnHeight = 12;

    FloorStationDrawTest()
    {
        Picture("stations/disco.png", kStationWidth, kStationHeight);
        // The order is that of the tile indices, so a colour moved within this list would give its
        // tile the width of another.
        const char* const colours[FloorStation::kTileCount]
            = {"beige", "ltblue_left", "purple", "pink", "green", "ltblue_right", "orange", "yellow", "blue"};
        for (int i = 0; i < FloorStation::kTileCount; ++i) {
            const std::string name = std::string("disco_floor/") + colours[i];
            Picture((name + "_off.png").c_str(), TileWidth(i), kOffHeight);
            Picture((name + "_on.png").c_str(), TileWidth(i), kOnHeight);
        }
    }
    ~FloorStationDrawTest() override
    {
        // The pictures go first, then the asset manager, and both before the base fixture is torn
        // down.
        m_pictures.clear();
        m_assets.reset();
    }

    static int TileWidth(int tile) { return 20 + 2 * tile; }

    void Picture(const char* name, int width, int height)
    {
        const std::shared_ptr<TTexture> picture = TTexture::CreateBlank(width, height, true, 0);
        m_assets->RegisterAsset(name, picture, false);
        // A reference is kept here so that the texture lives through the test, whatever the asset
        // manager does with its own.
        m_pictures.push_back(picture);
    }

    // One recorded sprite: its size and centre.
    struct Quad {
        int width;
        int height;
        TVec2 centre;
    };

    // The sprites drawn, in order: each a quad of two triangles.
    std::vector<Quad> DrawnQuads(const std::function<void()>& draw)
    {
        std::uint32_t triangles = 0;
        const std::vector<TSpriteVertex> vertices = DrawnIn2d(draw, &triangles);
        const std::size_t perQuad = 6;
        EXPECT_EQ(vertices.size(), 3u * triangles);
        std::vector<Quad> quads;
        for (std::size_t first = 0; first + perQuad <= vertices.size(); first += perQuad) {
            TVec2 low(vertices[first].x, vertices[first].y);
            TVec2 high = low;
            for (std::size_t i = first + 1; i < first + perQuad; ++i) {
                low = TVec2(std::min(low.x, vertices[i].x), std::min(low.y, vertices[i].y));
                high = TVec2(std::max(high.x, vertices[i].x), std::max(high.y, vertices[i].y));
            }
            // The conversion to int cuts off the fraction, so half is added to round: a width that
            // comes out as 27.999 still counts as 28.
            quads.push_back({int(high.x - low.x + 0.5f), int(high.y - low.y + 0.5f), (low + high) * 0.5f});
        }
        return quads;
    }

private:
    // Made by its initializer, so it exists before the constructor body registers the first
    // picture.
    std::unique_ptr<TAssetManager> m_assets = std::make_unique<TAssetManager>();
    std::vector<std::shared_ptr<TTexture>> m_pictures;
};

TEST_F(FloorStationDrawTest, TheStationThenTheNineTilesInIndexOrderLitOnesWithTheirOnPicture)
{
    const std::shared_ptr<FloorStation> floor = Defined("disco");
    floor->SetSpriteOffset(TVec2(400.0f, 300.0f));
    // Some tiles lit, the others dark.
    std::vector<bool> lit = LitTiles(*floor);
    // With each tile toggling about once in a hundred updates, three lit ones turn up soon. A
    // mixture of lit and dark tiles is needed, or one of the two picture sets would go untested.
    for (int update = 0; update < 1000 && std::count(lit.begin(), lit.end(), true) < 3; ++update) {
        floor->Update(0.02f);
        lit = LitTiles(*floor);
    }
    ASSERT_GE(std::count(lit.begin(), lit.end(), true), 3);

    // The places are relative to the station's centre and form a diamond, in rows of one, two,
    // three, two and one tile from top to bottom.
    const std::array<TVec2, FloorStation::kTileCount> points = {TVec2(-1, -68), TVec2(-93, -35), TVec2(92, -35),
        TVec2(-185, -3), TVec2(0, -3), TVec2(185, -3), TVec2(-93, 29), TVec2(92, 29), TVec2(-1, 61)};
    // The draw position is added to the station's own, so the centre comes to (400 + 10, 300 + 20)
    // = (410, 320), and tile 0 to (409, 252).
    const TVec2 moved(10.0f, 20.0f);
    const std::vector<Quad> quads = DrawnQuads([&] { floor->Draw(TDrawSpec(moved, 1, 1, 0)); });
    ASSERT_EQ(quads.size(), 1u + FloorStation::kTileCount);
    EXPECT_EQ(quads[0].width, kStationWidth);
    EXPECT_EQ(quads[0].height, kStationHeight);
    EXPECT_EQ(quads[0].centre, TVec2(410.0f, 320.0f));
    for (int i = 0; i < FloorStation::kTileCount; ++i) {
        const Quad& tile = quads[std::size_t(i) + 1];
        EXPECT_EQ(tile.width, TileWidth(i)) << "tile " << i;
        EXPECT_EQ(tile.height, lit[std::size_t(i)] ? kOnHeight : kOffHeight) << "tile " << i;
        EXPECT_EQ(tile.centre, TVec2(410.0f, 320.0f) + points[std::size_t(i)]) << "tile " << i;
    }

    floor->SetActive(false);
    EXPECT_TRUE(DrawnQuads([&] { floor->Draw(TDrawSpec(moved, 1, 1, 0)); }).empty());
}

} // namespace
