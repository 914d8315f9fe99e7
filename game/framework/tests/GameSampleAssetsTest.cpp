// The assets the build makes for the game's loading screen, read back through the engine's
// own readers from the game's asset folder: the pictures at the sizes the 800 x 600 screen
// places them at, the animations' descriptions whose frames lie on their sheets, and the
// trophies as models by their scene name; and every sound effect the loading screen
// preloads is there.
#include "core/foundation/files/FileLayer.h"
#include "core/graphics/animation/TAnimDescription.h"
#include "core/graphics/animation/TAnimXmlReader.h"
#include "core/graphics/animation/TKeyFramedAnimation.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/graphics/image/PngCodec.h"
#include "core/graphics/image/TDecodedImage.h"
#include "core/model/ContainerFiles.h"
#include "core/model/TModel.h"
#include "testing/ScopedWorkingFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Velt;

namespace {

struct TPictureCase {
    const char* name;
    int width;
    int height;
};

// The game's asset folder, registered as the program registers it at start-up.
class GameSampleAssets : public testing::Test {
protected:
    GameSampleAssets() : m_programFolder(VG_GAME_PROGRAM_FOLDER)
    {
        RegisterFolderFiles("assets", "");
        RegisterContainerAssetCreators();
    }

    ~GameSampleAssets() override
    {
        TAssetManager::RegisterCreator("p3d", nullptr);
        TAssetManager::RegisterCreator("dae", nullptr);
        TAssetManager::SetContainedAssetLookup(nullptr);
    }

    VeltTest::ScopedWorkingFolder m_programFolder;
};

} // namespace

TEST_F(GameSampleAssets, LoadingScreenPicturesLoadAtTheirSizes)
{
    const TPictureCase cases[] = {
        {"loading/loading_background.png", 800, 600},
        // Its top-left corner at (60, 506): it ends inside the screen.
        {"loading/loading_bar.png", 680, 36},
        {"loading/lights.png", 320, 280},
        {"menu_logo.png", 300, 190},
        {"logo_pow_2.png", 512, 256},
        {"misc/stars.png", 128, 128},
        {"progress/player.png", 64, 64},
        {"progress/glass.png", 256, 128},
        {"progress/record.png", 96, 128},
    };
    for (const TPictureCase& picture : cases) {
        TDecodedImage image;
        ASSERT_TRUE(LoadPngImage(picture.name, image)) << picture.name;
        EXPECT_EQ(image.GetWidth(), picture.width) << picture.name;
        EXPECT_EQ(image.GetHeight(), picture.height) << picture.name;
    }
}

TEST_F(GameSampleAssets, LoadingScreenAnimationsReadWithEveryFrameOnTheirSheet)
{
    const char* const names[] = {
        "loading/hero_dance.xml", "loading/mivo_w_dance.xml", "loading/mivo_b_dance.xml", "misc/disco.xml"};
    for (const char* name : names) {
        TAnimDescription description;
        ASSERT_TRUE(TAnimXmlReader::Read(name, name, description, false)) << name;
        ASSERT_GE(description.GetFrameCount(), 4) << name;

        // The sheet lies beside its description.
        const std::string path = name;
        const std::string sheetName = path.substr(0, path.rfind('/') + 1) + description.imageName.c_str();
        TDecodedImage sheet;
        ASSERT_TRUE(LoadPngImage(sheetName.c_str(), sheet)) << name;
        EXPECT_EQ(sheet.GetWidth(), description.imageWidth) << name;
        EXPECT_EQ(sheet.GetHeight(), description.imageHeight) << name;
        for (const TAnimFrame& frame : description.frames) {
            EXPECT_TRUE(frame.x >= 0 && frame.y >= 0 && frame.w > 0 && frame.h > 0) << name;
            EXPECT_LE(frame.x + frame.w, sheet.GetWidth()) << name;
            EXPECT_LE(frame.y + frame.h, sheet.GetHeight()) << name;
        }
        // One pass through every frame.
        ASSERT_EQ(description.timelines.count("main"), 1u) << name;
        TKeyFramedAnimation& timeline = *description.timelines["main"];
        EXPECT_EQ(timeline.GetKeyFrames().Size(), description.GetFrameCount()) << name;
        EXPECT_GT(timeline.GetFrameTime(), 0) << name;
    }
}

TEST_F(GameSampleAssets, EveryTrophyLoadsAsTheModelOfItsScene)
{
    TAssetManager assets; // no loader thread: the containers load on this thread
    for (int number = 1; number <= 24; ++number) {
        const std::string name = "trophies/models/model_" + std::to_string(number) + ".dae<MaxScene>";
        const std::shared_ptr<TModel> model = CastToModel(assets.LoadAsset(name.c_str(), true, false));
        ASSERT_NE(model, nullptr) << name;
        // The cup, the plinth, its band and the number.
        EXPECT_EQ(model->GetMeshData().Size(), 4) << name;
    }
}

TEST_F(GameSampleAssets, EverySoundEffectTheLoadingScreenPreloadsIsThere)
{
    const char* const effects[] = {"buttonclick", "checkbox", "sfx_typing_01", "sfx_typing_02", "sfx_typing_03",
        "sfx_typing_04", "customer_pickup_1", "customer_pickup_2", "customer_pickup_3", "customer_dropoff_1",
        "customer_dropoff_2", "customer_dropoff_3", "station_start", "station_stop", "employee_dropoff",
        "kitten_cry", "kitten_happy", "kitten_mad", "kitten_meow", "kitten_pickup", "kitten_replace",
        "puppy_happy", "skunk_happy", "rabbit_bounce", "mouse_whack", "expert_level", "win_level", "ccr_good",
        "coffee_cue", "cash_register", "click1"};
    for (const char* effect : effects)
        EXPECT_TRUE(FileExists(TString::Format("audio/sfx/%s.ogg", effect))) << effect;
}
