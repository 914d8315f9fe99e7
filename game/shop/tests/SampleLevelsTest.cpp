// The game's own level files, loaded through the game object as a level start does, and the
// writer's round trip of the smallest of them.
#include "StationFixture.h"

#include "game/framework/tests/PixelTexture.h"

#include "core/graphics/TSprite.h"
#include "core/graphics/TTexture.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/stations/Station.h"

#include <gtest/gtest.h>

#include <fstream>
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
        Game().ReadLevelManifest();
        mode = std::make_unique<GameMode1>();
    }
    ~SampleLevels() override { mode.reset(); }

    std::unique_ptr<GameMode1> mode;
};

TEST_F(SampleLevels, EveryLevelLoadsWithoutAWarning)
{
    const std::vector<TString>& files = Game().GetLevels().GetLevelFiles();
    ASSERT_EQ(files.size(), 5u);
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
        EXPECT_FALSE(mode->GetEmployees().GetEmployees().empty()) << name;
        EXPECT_EQ(mode->GetTests().GetWinTests().size(), 1u) << name;
        EXPECT_EQ(mode->GetTests().GetBonusTests().size(), 1u) << name;
        EXPECT_GT(mode->GetTests().GetTimeLimit(), 0.0f) << name;
        ASSERT_NE(mode->GetSeasonSprite(), nullptr) << name;
        if (level != 3) {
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

} // namespace
