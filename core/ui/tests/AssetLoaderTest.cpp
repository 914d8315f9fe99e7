#include "ScriptFixture.h"

#include "core/graphics/atlas/TTextureAtlas.h"
#include "core/ui/script/TAssetLoader.h"

#include <utility>

using namespace Velt;

namespace {

// Holds the files under "loadtest/" and the record of requests that the tests share. The base
// fixture supplies the asset manager, the files and the log.
class AssetLoaderTest : public ScriptTest {
protected:
    AssetLoaderTest()
    {
        // "txt" has no creator: such a file cannot be loaded.
        for (const char* extension : {"png", "xml"}) {
            // The creator captures this fixture, so it must not outlive it; the destructor takes
            // it out again.
            TAssetManager::RegisterCreator(extension, [this](const TString& name) -> std::shared_ptr<TAsset> {
                // The name arrives with its flags still attached, as in "a.png?slow", which lets
                // the tests check the flags too.
                requested.push_back(name.c_str());
                return std::make_shared<TAsset>();
            });
        }
        for (const char* name : {"loadtest/images/a.png", "loadtest/images/sub/b.png",
                 "loadtest/images/z.png", "loadtest/anim/walk.xml", "loadtest/anim/walk0.png",
                 "loadtest/anim/walk1.png", "loadtest/other/x.png", "loadtest/other/y.png",
                 "loadtest/atlas/icon1.png", "loadtest/atlas/icon2.png", "loadtest/notes.txt"}) {
            AddFile(name, "");
        }
    }
    ~AssetLoaderTest() override
    {
        // Left registered, these creators would write into the record of a destroyed fixture.
        TAssetManager::RegisterCreator("png", nullptr);
        TAssetManager::RegisterCreator("xml", nullptr);
    }

    // The names passed to the creators, in the order of the requests.
    std::vector<std::string> requested;
};

// Covers a pattern, exclusions, nested tables and an atlas group. The exclusion of x.png works
// because no flag prefix covers it, while z.png carries "?slow" and so does not match its plain
// name.
const char kList[] = R"lua(
SetFlags("loadtest/images/", "slow")
SetFlags("loadtest/images/sub/", "alpha")
gList = {
    "loadtest/images/*",
    "-loadtest/images/z.png",
    {"loadtest/anim/", {"loadtest/other/"}},
    "-loadtest/other/x.png",
    AsAtlas{name = "menuatlas", "loadtest/atlas/"},
}
)lua";

// Of the eleven files of the fixture five are requested: the excluded x.png, the two animation
// frames, the two atlas icons and the unlisted notes.txt stay out.
TEST_F(AssetLoaderTest, TheListIsCollectedWithItsFlagsAndLoadedInNameOrder)
{
    AddFile("loadtest/list.lua", kList);
    TAssetLoader loader;
    ASSERT_TRUE(loader.Load("loadtest/list.lua", "gList"));
    EXPECT_TRUE(requested.empty()); // nothing loads before Start
    loader.Start();

    EXPECT_EQ((std::vector<std::string>{
                  "loadtest/anim/walk.xml", // its frames are the animation's to load
                  "loadtest/images/a.png?slow",
                  "loadtest/images/sub/b.png?alpha,slow", // the longer prefix first
                  "loadtest/images/z.png?slow",           // excluding its plain name leaves it
                  "loadtest/other/y.png",
              }),
        requested);
    EXPECT_EQ(requested.size(), loader.GetLoadedAssets().size());

    ASSERT_EQ(1u, loader.GetAtlases().size());
    // The atlas is also registered with the asset manager, under the name given in the list.
    EXPECT_EQ(std::static_pointer_cast<TAsset>(loader.GetAtlases()[0]), manager.FindAsset("menuatlas"));

    // The window script keeps one loader per list, and a script may load a list again:
    // the loader then holds each asset once.
    ASSERT_TRUE(loader.Load("loadtest/list.lua", "gList"));
    loader.Start();
    EXPECT_EQ(5u, loader.GetLoadedAssets().size());
}

TEST_F(AssetLoaderTest, EveryFlagPrefixOfANameAppliesLongestFirst)
{
    // The flags in the order they are set, the file to add and the one request expected for it.
    struct Case {
        std::vector<std::pair<const char*, const char*>> flags;
        const char* file;
        const char* loaded;
    };
    // A prefix is plain text and need not end at a folder: "flagtest/b" covers "flagtest/b.png".
    // Setting the same prefix again replaces its flags, the case of letters counts, and a prefix
    // longer than the name, such as "flagtest/b.png2", does not apply.
    const Case cases[] = {
        {{{"flagtest/", "a"}}, "flagtest/b.png", "flagtest/b.png?a"},
        {{{"flagtest/", "a"}, {"flagtest/sub/", "s"}}, "flagtest/sub/x.png", "flagtest/sub/x.png?s,a"},
        // A flagged sibling folder sorting between the folder and the file takes nothing away.
        {{{"flagtest/", "a"}, {"flagtest/a/", "s"}}, "flagtest/b.png", "flagtest/b.png?a"},
        {{{"flagtest/", "a"}, {"flagtest/a/", "s"}}, "flagtest/0.png", "flagtest/0.png?a"},
        {{{"flagtest/", "a"}, {"flagtest/b", "bee"}, {"flagtest/c/", "s"}}, "flagtest/b.png",
            "flagtest/b.png?bee,a"},
        {{{"", "all"}, {"flagtest/", "a"}}, "flagtest/b.png", "flagtest/b.png?a,all"},
        {{{"flagtest/b.png", "one"}}, "flagtest/b.png", "flagtest/b.png?one"},
        {{{"flagtest/", "old"}, {"flagtest/", "new"}}, "flagtest/b.png", "flagtest/b.png?new"},
        {{{"FLAGTEST/", "a"}, {"flagtest/z/", "z"}, {"flagtest/b.png2", "x"}}, "flagtest/b.png",
            "flagtest/b.png"},
    };
    for (const char* name : {"flagtest/b.png", "flagtest/0.png", "flagtest/sub/x.png"}) {
        AddFile(name, "");
    }
    for (const Case& item : cases) {
        SCOPED_TRACE(item.loaded);
        requested.clear();
        // A new loader for each case keeps the flags of one case out of the next.
        TAssetLoader loader;
        for (const auto& flag : item.flags) {
            loader.SetFlags(flag.first, flag.second);
        }
        loader.AddFiles(item.file, false, false);
        loader.Start();
        EXPECT_EQ(std::vector<std::string>{item.loaded}, requested);
    }
}

// The order is that of the decorated names. Plain "a.png" sorts before "a.png-2.png", but with
// flags the characters compared after "a.png" are '?' and '-', and '-' is the lower one, so
// "a.png-2.png?x" comes first.
TEST_F(AssetLoaderTest, AFolderWalkWithFlagsTakesTheNamesBetweenAFileAndItsDecoratedName)
{
    for (const char* name : {"seqtest/a.png", "seqtest/a.png-2.png", "seqtest/b.png"}) {
        AddFile(name, "");
    }
    TAssetLoader loader;
    loader.SetFlags("seqtest/", "x");
    loader.AddFiles("seqtest/", false, true);
    loader.Start();
    EXPECT_EQ(
        (std::vector<std::string>{"seqtest/a.png-2.png?x", "seqtest/a.png?x", "seqtest/b.png?x"}), requested);
}

TEST_F(AssetLoaderTest, AFileThatCannotBeLoadedIsLoggedAndSkipped)
{
    AddFile("loadtest/list.lua", "gList = {'loadtest/notes.txt', 'loadtest/other/y.png*'}");
    TAssetLoader loader;
    ASSERT_TRUE(loader.Load("loadtest/list.lua", "gList"));
    // Drops the lines logged so far, so that the check below sees only those of Start.
    LogLines();
    loader.Start();
    EXPECT_EQ((std::vector<std::string>{"TAssetLoader Failed to load loadtest/notes.txt"}), LogLines());
    EXPECT_EQ((std::vector<std::string>{"loadtest/other/y.png"}), requested);
    EXPECT_EQ(1u, loader.GetLoadedAssets().size());
}

TEST_F(AssetLoaderTest, ScriptsMayStartTheLoadThemselvesAndErrorsGoToAlert)
{
    AddFile("loadtest/list.lua",
        "gList = {'loadtest/other/y.png', function() Start() end, function() error('late') end}");
    TAssetLoader loader;
    LogLines();
    ASSERT_TRUE(loader.Load("loadtest/list.lua", "gList"));
    // The test never calls Start on the loader: the request comes from the first function in the
    // list, while Load is still running.
    EXPECT_EQ((std::vector<std::string>{"loadtest/other/y.png"}), requested);
    std::vector<std::string> lines = LogLines();
    // The error raised by the second function is logged once, and Load has still returned true.
    ASSERT_EQ(1u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find("late")) << lines[0];
}

TEST_F(AssetLoaderTest, AMissingScriptOrTableGivesFalse)
{
    AddFile("loadtest/list.lua", "gList = 'not a table'");
    TAssetLoader loader;
    EXPECT_FALSE(loader.Load("loadtest/none.lua", "gList"));
    // The script runs, but gList is a string; in the next check the global is never set.
    EXPECT_FALSE(loader.Load("loadtest/list.lua", "gList"));
    EXPECT_FALSE(loader.Load("loadtest/list.lua", "gMissing"));
    EXPECT_TRUE(loader.Load("loadtest/list.lua", ""));
}

// Groups nest, and only the end of the outermost one makes the atlas: after three starts the first
// two ends make nothing. Of "inner" and "ignored" the earlier name is kept.
TEST_F(AssetLoaderTest, AtlasGroupsTakeTheFirstNameAndAreMadeOnlyWithFiles)
{
    TAssetLoader loader;
    loader.StartAtlas("");
    loader.StartAtlas("inner");
    loader.StartAtlas("ignored");
    loader.AddFiles("loadtest/atlas/", false, false);
    loader.EndAtlas();
    loader.EndAtlas();
    EXPECT_TRUE(loader.GetAtlases().empty());
    loader.EndAtlas();
    ASSERT_EQ(1u, loader.GetAtlases().size());
    EXPECT_NE(nullptr, manager.FindAsset("inner"));

    loader.StartAtlas("empty"); // no files: no atlas, and the name waits for the next group
    loader.EndAtlas();
    EXPECT_EQ(1u, loader.GetAtlases().size());
    // The name "later" is lost, because "empty" is still waiting from the group that had no files.
    loader.StartAtlas("later");
    loader.AddFiles("loadtest/other/", false, false);
    loader.Start(); // closes the open group first
    ASSERT_EQ(2u, loader.GetAtlases().size());
    EXPECT_EQ(std::static_pointer_cast<TAsset>(loader.GetAtlases()[1]), manager.FindAsset("empty"));
    EXPECT_TRUE(requested.empty()); // atlas files never go to the main list
}

} // namespace
