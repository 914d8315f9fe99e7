#include "core/foundation/files/TPathResolver.h"
#include "core/foundation/files/FileLayer.h"

#include <gtest/gtest.h>

#include <string>

using namespace Velt;

namespace {

// The prefix folders need not exist: names for writing resolve without touching the disk.
// The common folder lies inside the user folder, as at start-up.
const char* const kUserFolder = "/nowhere/user";
const char* const kCommonFolder = "/nowhere/user/common";
const char* const kDesktopFolder = "/nowhere/desktop/";

class TPathResolverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Reset();
        SetVirtualFolders(kUserFolder, kCommonFolder, kDesktopFolder);
    }
    void TearDown() override { Reset(); }

    static void Reset()
    {
        ClearFileRegistry();
        ParseExclusionList("-*", true);
        SetVirtualFolders("", "", "");
    }
};

TEST_F(TPathResolverTest, OnlyOpeningTheExactBufferNameGivesAGrowableBuffer)
{
    for (int mode : {int(kFileRead), int(kFileWrite), 7})
        EXPECT_EQ(
            TPathResolver::TResult::kGrowableBuffer, TPathResolver::ResolveForOpen("buffer:", mode).kind)
            << mode;
    EXPECT_EQ(TPathResolver::TResult::kNothing, TPathResolver::ResolveForOpen("BUFFER:", kFileWrite).kind);
    EXPECT_EQ(TPathResolver::TResult::kNothing, TPathResolver::Resolve("buffer:", false).kind);
    EXPECT_FALSE(FileExists("buffer:"));
}

TEST_F(TPathResolverTest, NativePathsKnowTheExistingFolderTheyLieIn)
{
    struct Case {
        const char* name;
        std::string path;
        int existingFolderLength;
    } cases[] = {
        {"user:Saves/Slot1/Game.dat", std::string(kUserFolder) + "/saves/slot1/game.dat",
            int(std::string(kUserFolder).size())},
        // The common folder itself is made by its first write, so the walk starts above it.
        {"common:logs/run.txt", std::string(kCommonFolder) + "/logs/run.txt",
            int(std::string(kUserFolder).size())},
        {"desktop:shots/one.png", std::string(kDesktopFolder) + "/shots/one.png", 0},
    };
    for (const Case& c : cases) {
        // The second resolution comes from the registry, where the first one left the path.
        for (int round = 0; round < 2; ++round) {
            TPathResolver::TResult result = TPathResolver::Resolve(c.name, false);
            ASSERT_EQ(TPathResolver::TResult::kTarget, result.kind) << c.name;
            EXPECT_EQ(TFileTarget::kNativePath, result.target.kind) << c.name;
            EXPECT_STREQ(c.path.c_str(), result.target.name.c_str()) << c.name;
            EXPECT_EQ(c.existingFolderLength, result.existingFolderLength) << c.name << " round " << round;
        }
    }
}

TEST_F(TPathResolverTest, RegisteredTargetsKeepTheirKindThroughTheAssetFolderName)
{
    static const unsigned char kData[] = {1, 2, 3, 4};
    RegisterMemoryFile("Built/In.png", kData, 4);
    for (const char* name : {"built/in.png", "BUILT/in.PNG", "assets/built/in.png", "assets\\Built/In.png"}) {
        TPathResolver::TResult result = TPathResolver::Resolve(name, true);
        ASSERT_EQ(TPathResolver::TResult::kTarget, result.kind) << name;
        EXPECT_EQ(TFileTarget::kMemoryBlock, result.target.kind) << name;
        EXPECT_EQ(0, result.existingFolderLength) << name;
    }
    EXPECT_FALSE(TPathResolver::Resolve("built/other.png", true).IsFound());
    EXPECT_FALSE(TPathResolver::Resolve("user:", true).IsFound()); // the folder itself is missing
}

} // namespace
