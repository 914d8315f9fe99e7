// The assets the build makes for the game's loading screen and its shop, read back through
// the engine's own readers from the game's asset folder: the pictures at the sizes the
// 800 x 600 screen places them at, the animations' descriptions whose frames lie on their
// sheets, and the trophies as models by their scene name; and every sound effect the
// loading screen preloads is there.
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
#include <vector>

using namespace Velt;

namespace {

struct TPictureCase {
    std::string name;
    int width;
    int height;
};

struct TAnimationCase {
    std::string name;
    int minimumFrames;
    int frameWidth; // every frame's size, 0 when the frames may differ
    int frameHeight;
};

void ExpectPictureAtItsSize(const TPictureCase& picture)
{
    TDecodedImage image;
    ASSERT_TRUE(LoadPngImage(picture.name.c_str(), image)) << picture.name;
    EXPECT_EQ(image.GetWidth(), picture.width) << picture.name;
    EXPECT_EQ(image.GetHeight(), picture.height) << picture.name;
}

// The description reads, its sheet lies beside it at the size it states, every frame lies on
// the sheet, and its timeline "main" passes through every frame once.
void ExpectAnimationOnItsSheet(const TAnimationCase& animation)
{
    const char* name = animation.name.c_str();
    TAnimDescription description;
    ASSERT_TRUE(TAnimXmlReader::Read(name, name, description, false)) << name;
    ASSERT_GE(description.GetFrameCount(), animation.minimumFrames) << name;

    const std::string sheetName
        = animation.name.substr(0, animation.name.rfind('/') + 1) + description.imageName.c_str();
    TDecodedImage sheet;
    ASSERT_TRUE(LoadPngImage(sheetName.c_str(), sheet)) << name;
    EXPECT_EQ(sheet.GetWidth(), description.imageWidth) << name;
    EXPECT_EQ(sheet.GetHeight(), description.imageHeight) << name;
    for (const TAnimFrame& frame : description.frames) {
        EXPECT_TRUE(frame.x >= 0 && frame.y >= 0 && frame.w > 0 && frame.h > 0) << name;
        EXPECT_LE(frame.x + frame.w, sheet.GetWidth()) << name;
        EXPECT_LE(frame.y + frame.h, sheet.GetHeight()) << name;
        if (animation.frameWidth > 0) {
            EXPECT_EQ(frame.w, animation.frameWidth) << name;
            EXPECT_EQ(frame.h, animation.frameHeight) << name;
        }
    }
    ASSERT_EQ(description.timelines.count("main"), 1u) << name;
    TKeyFramedAnimation& timeline = *description.timelines["main"];
    EXPECT_EQ(timeline.GetKeyFrames().Size(), description.GetFrameCount()) << name;
    EXPECT_GT(timeline.GetFrameTime(), 0) << name;
}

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

// The four groomers' folders, each with its second uniform below it.
std::vector<std::string> GroomerFolders()
{
    std::vector<std::string> folders;
    for (const char* uniform : {"", "type2/"}) {
        for (const char* person : {"mivo", "mivo_white", "dornel", "hero"})
            folders.push_back(std::string("employees/") + person + "/" + uniform);
    }
    return folders;
}

// A groomer's stills and animation frames share one size, so that changing pose does not
// move the person.
constexpr int kGroomerWidth = 100;
constexpr int kGroomerHeight = 140;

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
    for (const TPictureCase& picture : cases)
        ExpectPictureAtItsSize(picture);
}

TEST_F(GameSampleAssets, LoadingScreenAnimationsReadWithEveryFrameOnTheirSheet)
{
    const char* const names[] = {
        "loading/hero_dance.xml", "loading/mivo_w_dance.xml", "loading/mivo_b_dance.xml", "misc/disco.xml"};
    for (const char* name : names)
        ExpectAnimationOnItsSheet({name, 4, 0, 0});
}

TEST_F(GameSampleAssets, ShopFurnitureAndStaffPicturesLoadAtTheirSizes)
{
    std::vector<TPictureCase> cases = {
        {"stations/station_1.png", 128, 112},
        {"stations/burrito_station.png", 128, 112},
        {"counter/counter.png", 224, 128},
        {"counter/depository.png", 192, 128},
        // The shadows reach a little beyond the furniture they lie under.
        {"shadows/counter_shadow.png", 240, 64},
        {"shadows/deposit_shadow.png", 208, 64},
        {"shadows/firstaid_shadow.png", 136, 56},
        // The empty heart stands in for a frame of the full one in the hearts row.
        {"speech/heart_outline.png", 20, 20},
        {"speech/coffee.png", 32, 32},
    };
    for (const std::string& folder : GroomerFolders()) {
        for (const char* still :
            {"at_line", "at_station", "on_mouse", "hand_raised_line", "hand_raised_station"})
            cases.push_back({folder + still + ".png", kGroomerWidth, kGroomerHeight});
    }
    for (const TPictureCase& picture : cases)
        ExpectPictureAtItsSize(picture);
}

TEST_F(GameSampleAssets, ShopAnimationsReadWithEveryFrameOnTheirSheet)
{
    std::vector<TAnimationCase> cases = {
        {"stations/station_work.xml", 4, 0, 0},
        {"stations/bubble_cloud.xml", 4, 0, 0},
        {"stations/auto_wash.xml", 3, 128, 128},
        {"stations/auto_dry.xml", 3, 128, 128},
        {"stations/auto_finish.xml", 3, 128, 128},
        {"stations/auto_clip.xml", 3, 128, 128},
        // The job timer shows frames 0 to 8; the station asks for it without its ".xml".
        {"timer/timer.xml", 9, 48, 48},
        // The heart pops for a second at a seventh of a second per frame.
        {"speech/heart.xml", 7, 20, 20},
    };
    for (const std::string& folder : GroomerFolders()) {
        for (const char* animation : {"sit_idle.xml", "station_idle.xml", "wash.xml"})
            cases.push_back({folder + animation, 4, kGroomerWidth, kGroomerHeight});
        // A scratched groomer's fidget is found by the station idle animation's name without its
        // last five characters, with ".xml" added back by the animated-texture lookup.
        const std::string idle = folder + "station_idle.xml";
        cases.push_back({idle.substr(0, idle.size() - 5) + ".xml", 4, kGroomerWidth, kGroomerHeight});
    }
    for (const TAnimationCase& animation : cases)
        ExpectAnimationOnItsSheet(animation);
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
