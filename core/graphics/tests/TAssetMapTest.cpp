/*
 * Checks the map that hands out textures by name on top of the asset manager. Names are brought to
 * forward slashes before they serve as keys or go to the manager, and an asset passed in directly
 * is stored without asking the manager. A lookup returns what the map holds, or first loads a
 * missing name when auto load is on. The fixture's creators record the names they get, so a test
 * can tell a load from a hit in the map. The last test covers the rewriting of model names.
 */
#include "FakeTexture.h"

#include "core/foundation/files/FileLayer.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/graphics/assets/TAssetMap.h"
#include "testing/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace Velt;

namespace {

using Lines = std::vector<std::string>;

// Has nothing of its own. It only has to be an asset that is not a texture.
class ScriptAsset : public TAsset {};

// An asset manager whose "png" files become fake textures and whose "lua" files become
// assets of another type; the names asked for are recorded.
class TAssetMapTest : public ::testing::Test {
protected:
    TAssetMapTest()
    {
        for (const char* name : {"pics/cat.png", "pics/dog.png", "scripts/run.lua"})
            RegisterMemoryFile(name, "x", 1);
        // The creators capture the fixture and are static, so the destructor has to take them out
        // again.
        TAssetManager::RegisterCreator("png", [this](const TString& name) {
            created.push_back(name.c_str());
            auto texture = std::make_shared<FakeTexture>();
            // Keeps the name as the manager passed it, so that a test can read it back from the
            // texture.
            texture->fileName = name;
            return std::static_pointer_cast<TAsset>(texture);
        });
        TAssetManager::RegisterCreator("lua", [this](const TString& name) {
            created.push_back(name.c_str());
            return std::static_pointer_cast<TAsset>(std::make_shared<ScriptAsset>());
        });
    }
    ~TAssetMapTest() override
    {
        TAssetManager::RegisterCreator("png", nullptr);
        TAssetManager::RegisterCreator("lua", nullptr);
        for (const char* name : {"pics/cat.png", "pics/dog.png", "scripts/run.lua"})
            RegisterMemoryFile(name, nullptr, 0);
    }

    // Members are destroyed in reverse order: the map goes before the manager, and the log
    // outlives both.
    VeltTest::LogCapture log;
    TAssetManager manager;
    TAssetMap map;
    std::vector<std::string> created;
};

TEST_F(TAssetMapTest, BackslashesAndSlashesReachTheSameEntry)
{
    auto texture = std::make_shared<FakeTexture>();
    map.AddAsset("pics\\sub\\cat", texture, false);
    EXPECT_EQ(map.GetTexture("pics/sub/cat"), texture);
    EXPECT_EQ(map.GetTexture("pics\\sub/cat"), texture);
    // The asset was passed in, so no creator may have run.
    EXPECT_TRUE(created.empty());

    // Loads go to the manager under the normalised name.
    map.AddAsset("pics\\dog", nullptr, false);
    EXPECT_EQ(created, (std::vector<std::string>{"pics/dog.png"}));
    ASSERT_NE(map.GetTexture("pics/dog"), nullptr);
    EXPECT_EQ(map.GetTexture("pics/dog")->GetFileName(), "pics/dog.png");
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(TAssetMapTest, AMissingNameLeavesAnEmptyEntryThatAddAssetFills)
{
    EXPECT_EQ(map.GetTexture("pics\\cat"), nullptr);
    // The message carries the name with forward slashes, not as it was asked for.
    EXPECT_EQ(log.Take(), Lines{"Texture asset not found: pics/cat (auto load set to false)"});
    EXPECT_TRUE(created.empty());

    // The failed lookup has left an entry without an asset. It must not count as loaded, or this
    // call would do nothing.
    map.AddAsset("pics/cat", nullptr, false);
    EXPECT_NE(map.GetTexture("pics/cat"), nullptr);
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(TAssetMapTest, AutoLoadLoadsAMissingNameOnLookup)
{
    map.SetAutoLoad(true);
    std::shared_ptr<TTexture> cat = map.GetTexture("pics/cat");
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(map.GetTexture("pics/cat"), cat);
    // One creator call for two lookups: the second is answered by the map.
    EXPECT_EQ(created, (std::vector<std::string>{"pics/cat.png"}));
    EXPECT_TRUE(log.Take().empty());

    // A name nobody can load: the manager, the map and the lookup each say so.
    EXPECT_EQ(map.GetTexture("pics/cow"), nullptr);
    const Lines lines = log.Take();
    // The first line comes from the manager. Only the number of lines covers it here.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "TAssetMap::AddAsset: Error loading pics/cow");
    EXPECT_EQ(lines[2], "Texture asset not found: pics/cow (auto load set to true)");
}

TEST_F(TAssetMapTest, AnAssetOfAnotherTypeIsNullWithoutMessage)
{
    map.AddAsset("scripts/run", nullptr, false);
    // The entry does hold an asset, so the failed cast is not reported as a missing texture.
    EXPECT_EQ(map.GetTexture("scripts/run"), nullptr);
    EXPECT_TRUE(log.Take().empty());
    EXPECT_EQ(CastToTexture(nullptr), nullptr);
    auto texture = std::make_shared<FakeTexture>();
    EXPECT_EQ(CastToTexture(texture), texture);
    EXPECT_EQ(CastToTexture(std::make_shared<ScriptAsset>()), nullptr);
}

TEST_F(TAssetMapTest, AGivenAssetReplacesTheEntryWithoutTheManager)
{
    map.AddAsset("pics/cat", nullptr, false);
    auto replacement = std::make_shared<FakeTexture>();
    map.AddAsset("pics/cat", replacement, false);
    EXPECT_EQ(map.GetTexture("pics/cat"), replacement);
    // The one call belongs to the first load; the replacement caused none.
    EXPECT_EQ(created.size(), 1u);
}

TEST_F(TAssetMapTest, AddAssetsLoadsAListAndFailuresAreLoggedUnlessQuiet)
{
    // The null ends the list, as AddAssets is given no length.
    const char* const names[] = {"pics/cat", "pics\\dog", "pics/cow", nullptr};
    map.AddAssets(names);
    EXPECT_EQ(created, (std::vector<std::string>{"pics/cat.png", "pics/dog.png"}));
    EXPECT_NE(map.GetTexture("pics/dog"), nullptr);
    Lines lines = log.Take();
    // Counted rather than compared as a whole, because the manager adds lines of its own about the
    // missing file.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "TAssetMap::AddAsset: Error loading pics/cow"), 1);

    map.AddAsset("pics/cow", nullptr, true);
    lines = log.Take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "TAssetMap::AddAsset: Error loading pics/cow"), 0);
}

TEST(TAssetMapModelNames, XFilesAreLookedUpAsTheSceneOfTheirColladaFile)
{
    // A file name ending in exactly ".x" gets ".dae<MaxScene>" in place of the suffix, in front of
    // any options. In "a?b.x" the suffix stands behind the question mark and so belongs to the
    // options. Backslashes pass through unchanged.
    const struct {
        const char* asked;
        const char* lookedUp;
    } cases[] = {
        {"cats/models/cat_burrito_3_combined.x", "cats/models/cat_burrito_3_combined.dae<MaxScene>"},
        {"a.x?noqueue,slow", "a.dae<MaxScene>?noqueue,slow"},
        {"dir\\b.x", "dir\\b.dae<MaxScene>"},
        {".x", ".dae<MaxScene>"},
        // Only the exact suffix of the file name counts.
        {"cats/models/cat_base.dae<MaxScene>", "cats/models/cat_base.dae<MaxScene>"},
        {"a.X", "a.X"},
        {"a.xml", "a.xml"},
        {"a.x<Body>", "a.x<Body>"},
        {"a?b.x", "a?b.x"},
        {"x", "x"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(TAssetMap::GetModelLookupName(c.asked).c_str(), c.lookedUp) << c.asked;
    }
}

} // namespace
