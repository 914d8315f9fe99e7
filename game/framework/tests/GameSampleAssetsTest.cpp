// The assets the build makes for the game, read back through the engine's own readers from
// the game's asset folder: the loading screen's and the shop's pictures at the sizes the
// 800 x 600 screen places them at, the animations' descriptions whose frames lie on their
// sheets, the trophies as models by their scene name, every pet's model and clip with its
// family's skeleton (the cat wrapped in its towel with the cat's), each pet's skin one
// closed surface wound for the shop's camera, the pets' skin pictures and want bubble, the
// coffee table's parts and pot, the belt conveyor's, roundabout's and dance floor's pictures
// (each belt and turntable frame another step of the motion), the customers in their poses,
// the level board with a window under each readout, the particles of the pets' service
// looks; every sound effect the loading screen preloads is there, every sound of the effect
// groups and the shop's cues decode as short, audible Ogg Vorbis sounds, every grooming
// service has its label, every conveyor speed a short label the LED font can show, and the
// newspaper's photos, page, report frame, dust and sparkle fit where the screens draw them,
// the tutorial host's layers lie on his head, and the start menu's pictures fit where the menu
// places them: its belt moving over its base, its bubbles tiling, the owner's blink on her eyes;
// the story scenes' pictures at their sizes, the rain falling from frame to frame and the
// flashes lighting only the night window, and the four comic scripts, whose every picture,
// sound, model, clip, font and label is in the folder, whose verbs name live objects and whose
// pages keep their pets whole and their people's heads above the caption and the skip button; the
// progress screen's record player whose unlit copy lies exactly over it, its records and
// level buttons, the play, back and forward labels on the face of their frame at every level, the
// trophy cabinet with its frames, padlock, skins and 72 distinct medal
// icons, the large dialog panel under the options' controls and the shop picture behind the
// dialogs, a JPEG; the upgrade shop's cards under every part the shop lays out on them, each
// in its state's tone, its scroll trough along the whole rail and its 33 distinct upgrade
// pictures that halve into the picture box; the comic viewer's page, arrow looks, bubbles
// white to their edges and the tail reaching down and left from its centre; the minigames'
// backdrop, opaque, light under their texts and plain under their 3 x 3 floor, and their
// floor lights, one tile to a cell, brighter lit than unlit and each colour its own; the slot
// machine's symbols, the hungry kittens and their balls, shapes that move from frame to frame,
// the kittens snapping towards the field in their eight frames and the balls filling their
// pictures; the slot legend beside its amounts and the menu's pictures and labels of its
// entries 1, 2, 3 and 5; whack-a-mouse's mouse popping up out of its hole on a light and
// looking both ways, and its whack, a low bonk and then a high squeak.
#include "core/foundation/files/FileLayer.h"
#include "core/foundation/TStringTable.h"
#include "core/graphics/animation/AnimationFromContainer.h"
#include "core/graphics/animation/TAnimDescription.h"
#include "core/graphics/animation/TAnimXmlReader.h"
#include "core/graphics/animation/TKeyFramedAnimation.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/graphics/image/JpegCodec.h"
#include "core/graphics/image/PngCodec.h"
#include "core/graphics/image/TDecodedImage.h"
#include "core/model/ContainerFiles.h"
#include "core/graphics/TVertexArray.h"
#include "core/model/TBone.h"
#include "core/model/TMesh.h"
#include "core/model/TModel.h"
#include "core/model/TSkeletalAnimation.h"
#include "core/model/TSkeleton.h"
#include "core/model/TSkinnedModel.h"
#include "core/sound/TOggDataSource.h"
#include "core/ui/text/FontCache.h"
#include "core/ui/text/TMiniVecFont.h"
#include "core/ui/text/TTextGraphic.h"
#include "game/framework/app/GameMath.h"
#include "game/framework/app/GameText.h"
#include "game/framework/app/WordList.h"
#include "game/framework/audio/SFXManager.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/MouseObject3D.h"
#include "testing/ScopedWorkingFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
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

// The pixel as a 0xAARRGGBB word.
uint32_t PixelAt(const TDecodedImage& image, int x, int y)
{
    const uint8_t* p = image.GetRow(y) + size_t(x) * 4;
    return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

// A shape drawn over the scene, not a box: its picture has an alpha channel, its corners are
// clear and something in it is solid.
void ExpectShapeOnClearGround(const TDecodedImage& image, const std::string& name)
{
    ASSERT_TRUE(image.HasAlpha()) << name;
    const int right = image.GetWidth() - 1, bottom = image.GetHeight() - 1;
    for (const auto& corner : {std::make_pair(0, 0), std::make_pair(right, 0), std::make_pair(0, bottom),
             std::make_pair(right, bottom)})
        EXPECT_EQ(PixelAt(image, corner.first, corner.second) >> 24, 0u) << name;
    bool solid = false;
    for (int y = 0; y <= bottom && !solid; ++y) {
        for (int x = 0; x <= right && !solid; ++x)
            solid = PixelAt(image, x, y) >> 24 == 0xFFu;
    }
    EXPECT_TRUE(solid) << name;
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

// A family of pets: the files "<prefix>base.dae" and "<prefix><clip>.dae".
struct TPetFamilyCase {
    const char* prefix;
    std::vector<const char*> clips;
};

// The bone names of the skinned model of a file's scene; empty, with a failure, when the
// scene is not a skinned model with a skeleton.
std::set<std::string> SkeletonOf(TAssetManager& assets, const std::string& file)
{
    const std::string name = file + "<MaxScene>";
    const std::shared_ptr<TModel> model = CastToModel(assets.LoadAsset(name.c_str(), true, false));
    std::set<std::string> bones;
    if (model == nullptr || !model->IsA(&TSkinnedModel::ClassId)) {
        ADD_FAILURE() << name << " is not a skinned model";
        return bones;
    }
    EXPECT_EQ(model->GetMeshData().Size(), 2) << name;
    const std::shared_ptr<TSkeleton>& skeleton = static_cast<TSkinnedModel&>(*model).GetSkeleton();
    if (skeleton == nullptr) {
        ADD_FAILURE() << name << " has no skeleton";
        return bones;
    }
    for (const TBone& bone : skeleton->GetBones())
        bones.insert(bone.secondName.c_str());
    return bones;
}

// How one mesh fails to be a closed surface wound as the shop draws it: clockwise seen from
// outside (the way its normals point). Empty when it is. With seams, corners at one place
// count as one: a skin whose parts take their texels from different areas of the picture
// splits its vertices where they meet. At least the share of the triangles must face out.
std::string SurfaceFaults(TMesh& mesh, bool seams, float facingOut)
{
    const uint16_t* indices = mesh.GetIndices();
    const TMeshVertex* vertices = mesh.GetVertices();
    if (indices == nullptr || vertices == nullptr || mesh.GetIndexCount() % 3 != 0)
        return "no triangle list";
    // Every edge of a closed surface is walked once each way.
    std::map<std::pair<int, int>, int> edges;
    std::map<std::tuple<float, float, float>, int> places;
    const auto corner = [&](uint16_t index) {
        if (!seams)
            return int(index);
        const TVec3& p = vertices[index].position;
        return places.emplace(std::make_tuple(p.x, p.y, p.z), int(index)).first->second;
    };
    int inward = 0;
    const uint32_t triangles = mesh.GetIndexCount() / 3;
    for (uint32_t t = 0; t < triangles; ++t) {
        const uint16_t* c = indices + 3 * t;
        for (int k = 0; k < 3; ++k)
            ++edges[{corner(c[k]), corner(c[(k + 1) % 3])}];
        const TVec3 wound = Cross(vertices[c[1]].position - vertices[c[0]].position,
            vertices[c[2]].position - vertices[c[0]].position);
        const TVec3 normals = vertices[c[0]].normal + vertices[c[1]].normal + vertices[c[2]].normal;
        inward += Dot(wound, normals) < 0.0f ? 1 : 0;
    }
    for (const auto& edge : edges) {
        if (edge.second != 1 || edges.count({edge.first.second, edge.first.first}) == 0)
            return "an edge that is not shared by exactly two triangles";
    }
    // A few slivers may lean over; the surface as a whole must not.
    if (inward < int(float(triangles) * facingOut))
        return std::to_string(triangles - inward) + " of " + std::to_string(triangles) + " triangles wound the other way";
    return std::string();
}

// The corners' bounds in x, y and z: low, then high.
std::array<float, 6> BoundsOf(TMesh& mesh)
{
    std::array<float, 6> bounds = {1e9f, 1e9f, 1e9f, -1e9f, -1e9f, -1e9f};
    const TMeshVertex* vertices = mesh.GetVertices();
    for (uint32_t i = 0; vertices != nullptr && i < mesh.GetVertexCount(); ++i) {
        const TVec3& p = vertices[i].position;
        const float axes[3] = {p.x, p.y, p.z};
        for (int axis = 0; axis < 3; ++axis) {
            bounds[size_t(axis)] = std::min(bounds[size_t(axis)], axes[axis]);
            bounds[size_t(axis) + 3] = std::max(bounds[size_t(axis) + 3], axes[axis]);
        }
    }
    return bounds;
}

// How the file fails to hold an animal as the shop draws it: first its outline shell, then
// its skin, each one closed surface wound for the shop's camera, the shell standing round the
// skin on every side. Empty when it does.
std::string SkinFaults(TAssetManager& assets, const std::string& file, bool seams = false)
{
    const std::shared_ptr<TModel> model
        = CastToModel(assets.LoadAsset((file + "<MaxScene>").c_str(), true, false));
    if (model == nullptr || model->GetMeshData().Size() != 2)
        return "not an outline shell and a skin";
    auto part = model->GetMeshData().Begin();
    TMesh& shell = *part->mesh;
    ++part;
    TMesh& skin = *part->mesh;
    // The shell is the skin pushed out along its normals: in the creases (between the legs,
    // under the chin) a few of its triangles fold over, hidden under the skin.
    const std::string shellFaults = SurfaceFaults(shell, false, 0.9f);
    if (!shellFaults.empty())
        return "the outline shell: " + shellFaults;
    const std::string skinFaults = SurfaceFaults(skin, seams, 0.98f);
    if (!skinFaults.empty())
        return "the skin: " + skinFaults;
    const std::array<float, 6> outer = BoundsOf(shell), inner = BoundsOf(skin);
    for (size_t axis = 0; axis < 3; ++axis) {
        if (!(outer[axis] < inner[axis] && outer[axis + 3] > inner[axis + 3]))
            return "the outline shell does not stand round the skin";
    }
    return std::string();
}

// The picture's pixels, or an empty list (with a failure) when it does not decode.
std::vector<std::uint32_t> PixelsOf(const std::string& name)
{
    TDecodedImage image;
    if (!LoadPngImage(name.c_str(), image)) {
        ADD_FAILURE() << name;
        return {};
    }
    const std::uint32_t* words = image.GetWords();
    return std::vector<std::uint32_t>(words, words + size_t(image.GetWidth()) * image.GetHeight());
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

TEST_F(GameSampleAssets, TutorialPanelsAndArrowAreShapesAtTheirSizes)
{
    // The speech panel holds four lines of the host's 350-pixel-wide text; the large one
    // also holds the yes and no buttons 65 pixels below its centre.
    const TPictureCase panels[] = {
        {"tutorials/tut_speech.png", 480, 190},
        {"tutorials/tut_speech_large.png", 520, 300},
    };
    for (const TPictureCase& panel : panels) {
        ExpectPictureAtItsSize(panel);
        TDecodedImage image;
        ASSERT_TRUE(LoadPngImage(panel.name.c_str(), image)) << panel.name;
        ExpectShapeOnClearGround(image, panel.name);
    }
    // The tutorial player plays the arrow at an eighth of a second per frame, centred 75
    // pixels right of and above its target; the frame is large enough for the tip to reach it.
    ExpectAnimationOnItsSheet({"tutorials/tut_arrow.xml", 8, 200, 200});
    TDecodedImage sheet;
    ASSERT_TRUE(LoadPngImage("tutorials/tut_arrow.png", sheet));
    ExpectShapeOnClearGround(sheet, "tutorials/tut_arrow.png");
    // The tip, the solid pixel furthest down and to the left, touches the target at the height
    // of the bob and never passes it, so that it lands on a pet's body and not beside it.
    const int frameSize = 200, columns = 4, target = 75;
    int nearest = frameSize;
    for (int frame = 0; frame < 8; ++frame) {
        const int left = frame % columns * frameSize, top = frame / columns * frameSize;
        int tipReach = -frameSize;
        for (int y = 0; y < frameSize; ++y) {
            for (int x = 0; x < frameSize; ++x) {
                if (PixelAt(sheet, left + x, top + y) >> 24 >= 0x80u) {
                    tipReach = std::max(tipReach, (y - frameSize / 2) - (x - frameSize / 2));
                }
            }
        }
        EXPECT_LE(tipReach, 2 * target + 3) << "frame " << frame << " passes its target";
        nearest = std::min(nearest, std::abs(2 * target - tipReach));
    }
    EXPECT_LE(nearest, 3) << "the tip's distance from the target, along the diagonal, at its nearest";
}

TEST_F(GameSampleAssets, ShopFurnitureAndStaffPicturesLoadAtTheirSizes)
{
    std::vector<TPictureCase> cases = {
        {"stations/station_1.png", 128, 112},
        {"stations/station_empty.png", 128, 112},
        {"stations/burrito_station.png", 128, 112},
        {"counter/counter.png", 236, 128},
        {"counter/depository.png", 256, 128},
        // The shadows reach a little beyond the furniture they lie under.
        {"shadows/counter_shadow.png", 240, 64},
        {"shadows/deposit_shadow.png", 272, 64},
        {"shadows/firstaid_shadow.png", 136, 56},
        // A robot's lies under its pet's feet alone.
        {"shadows/robot_shadow.png", 40, 12},
        // The empty heart stands in for a frame of the full one in the hearts row.
        {"speech/heart_outline.png", 20, 26},
        // The cup stands in the groomer's balloon, right of the picture's middle; the host's
        // tutorial shows it on its own, in the middle.
        {"speech/coffee.png", 64, 32},
        {"tutorials/icon_coffee.png", 32, 32},
        // The machine's back and head stand over the table's top, the pot between them.
        {"coffee/table.png", 112, 96},
        {"coffee/coffee_bottom.png", 72, 60},
        {"coffee/coffee_top.png", 64, 24},
    };
    for (const char* pot : {"coffepot_empty", "coffe_1-4", "coffe_optimistic", "coffe_3-4", "coffepot_full"})
        cases.push_back({std::string("coffee/") + pot + ".png", 40, 40});
    for (const std::string& folder : GroomerFolders()) {
        for (const char* still :
            {"at_line", "at_station", "on_mouse", "hand_raised_line", "hand_raised_station"})
            cases.push_back({folder + still + ".png", kGroomerWidth, kGroomerHeight});
    }
    for (const TPictureCase& picture : cases)
        ExpectPictureAtItsSize(picture);
}

// For every groomer and uniform, the line's and the station's picked pose (hand raised) against
// its still pose: expects at least `least` pixels where the picked picture passes the test and
// the still one does not, so that only what the pick adds counts.
template <typename PixelTest>
void ExpectEachPickedPoseAdds(const PixelTest& passes, int least)
{
    for (const std::string& folder : GroomerFolders()) {
        for (const auto& poses : {std::make_pair("at_line", "hand_raised_line"),
                 std::make_pair("at_station", "hand_raised_station")}) {
            const std::string stillName = folder + poses.first + ".png";
            const std::string pickedName = folder + poses.second + ".png";
            TDecodedImage still;
            TDecodedImage picked;
            ASSERT_TRUE(LoadPngImage(stillName.c_str(), still)) << stillName;
            ASSERT_TRUE(LoadPngImage(pickedName.c_str(), picked)) << pickedName;
            ASSERT_EQ(picked.GetWidth(), still.GetWidth()) << pickedName;
            ASSERT_EQ(picked.GetHeight(), still.GetHeight()) << pickedName;
            int added = 0;
            for (int y = 0; y < still.GetHeight(); ++y) {
                for (int x = 0; x < still.GetWidth(); ++x)
                    added += passes(picked, x, y) && !passes(still, x, y) ? 1 : 0;
            }
            EXPECT_GE(added, least) << pickedName << " against " << stillName;
        }
    }
}

// A groomer held in the player's hand raises hers, wherever she is: that pose is all that says
// the next click sends her, so the hand stands out of her figure, on the line too, where she
// sits at under half size.
TEST_F(GameSampleAssets, AGroomerRaisingHerHandShowsTheHandOutOfHerFigure)
{
    // A hand and its forearm at the line's scale, newly drawn where the still pose is clear.
    constexpr int kLeastRaisedHandPixels = 60;
    ExpectEachPickedPoseAdds(
        [](const TDecodedImage& image, int x, int y) { return PixelAt(image, x, y) >> 24 >= 0x80u; },
        kLeastRaisedHandPixels);
}

// The groomer in the player's hand also wears a marigold rim round her figure: her raised hand
// is small on the line and may lie behind her hearts, and the pointer's own highlight leaves
// her as it moves on to the station she is sent to. The second uniform's badge is marigold too,
// which is why only what the still pose lacks counts.
TEST_F(GameSampleAssets, AGroomerInThePlayersHandIsRingedInMarigold)
{
    // A rim of a pixel or two round the sitter at the line's scale.
    constexpr int kLeastRimPixels = 150;
    ExpectEachPickedPoseAdds(
        [](const TDecodedImage& image, int x, int y) {
            const uint32_t pixel = PixelAt(image, x, y);
            const uint32_t alpha = pixel >> 24, red = pixel >> 16 & 0xFFu, green = pixel >> 8 & 0xFFu,
                           blue = pixel & 0xFFu;
            return alpha >= 0x80u && red >= 0xE0u && green >= 0x99u && green <= 0xDDu && blue <= 0x50u;
        },
        kLeastRimPixels);
}

TEST_F(GameSampleAssets, BeltRoundaboutAndDanceFloorPicturesDecodeAtTheirSizes)
{
    std::vector<TPictureCase> cases = {
        // The belt's frames lie over the whole frame picture, so they share its size.
        {"counter/conveyor.png", 560, 800},
        {"counter/roundabout.png", 176, 120},
        {"shadows/conveyor_shadow.png", 540, 270},
        {"shadows/roundabout_shadow.png", 168, 64},
        {"counter/attitude.png", 608, 240},
    };
    for (int frame = 0; frame < 5; ++frame) {
        cases.push_back({"counter/conveyor_anim/conveyor" + std::to_string(frame) + ".png", 560, 800});
        cases.push_back({"counter/round_anim/round" + std::to_string(frame) + ".png", 132, 68});
    }
    for (const char* look : {"up", "over", "down", "off"})
        cases.push_back({std::string("buttons/conv_button_") + look + ".png", 34, 28});
    // Each tile covers one place of the dance floor's three by three diamond.
    for (const char* colour :
        {"beige", "blue", "green", "ltblue_left", "ltblue_right", "orange", "pink", "purple", "yellow"}) {
        for (const char* light : {"_off", "_on"})
            cases.push_back({std::string("disco_floor/") + colour + light + ".png", 188, 68});
    }
    for (const TPictureCase& picture : cases)
        ExpectPictureAtItsSize(picture);
}

TEST_F(GameSampleAssets, EveryFrameOfTheBeltAndTheTurntableShowsTheMotionAtAnotherStep)
{
    for (const char* prefix : {"counter/conveyor_anim/conveyor", "counter/round_anim/round"}) {
        std::vector<std::vector<std::uint32_t>> frames;
        for (int frame = 0; frame < 5; ++frame)
            frames.push_back(PixelsOf(prefix + std::to_string(frame) + ".png"));
        for (size_t a = 0; a < frames.size(); ++a) {
            for (size_t b = a + 1; b < frames.size(); ++b)
                EXPECT_NE(frames[a], frames[b]) << prefix << a << " and " << b;
        }
    }
}

TEST_F(GameSampleAssets, EveryConveyorSpeedHasAShortLabelInTheLedFont)
{
    TStringTable table;
    ASSERT_TRUE(table.LoadStringTable("strings.xml"));
    // A missing font would be replaced by the default one.
    ASSERT_TRUE(FileExists("fonts/led_font.mvec"));
    TMiniVecFont* led = GetFont("fonts/led_font.mvec");
    ASSERT_NE(led, nullptr);
    for (const char* label : {"conv_v_slow", "conv_slow", "conv_norm", "conv_high", "conv_v_high", "conv_ludicrous"}) {
        TString text;
        table.LookupString(text, label, 0, nullptr);
        EXPECT_FALSE(text.IsEmpty()) << label;
        EXPECT_NE(text, "#####") << label;
        // The label shows in the console's small display window.
        EXPECT_LE(std::strlen(text.c_str()), 7u) << label;
        for (const char* c = text.c_str(); *c != 0; ++c)
            EXPECT_GE(led->FindGlyph(static_cast<unsigned char>(*c)), 0) << label << " '" << *c << "'";
    }
    DeleteFontTables();
}

TEST_F(GameSampleAssets, ShopAnimationsReadWithEveryFrameOnTheirSheet)
{
    std::vector<TAnimationCase> cases = {
        {"stations/station_work.xml", 4, 0, 0},
        {"stations/robot_work.xml", 4, 0, 0},
        {"stations/bubble_cloud.xml", 4, 0, 0},
        {"stations/auto_wash.xml", 3, 128, 128},
        {"stations/auto_dry.xml", 3, 128, 128},
        {"stations/auto_finish.xml", 3, 128, 128},
        {"stations/auto_clip.xml", 3, 128, 128},
        // The job timer shows frames 0 to 8; the station asks for it without its ".xml".
        {"timer/timer.xml", 9, 48, 48},
        // The heart pops for a second at a seventh of a second per frame.
        {"speech/heart.xml", 7, 20, 26},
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

TEST_F(GameSampleAssets, EveryCustomerStandsInItsThreePosesAndLooksLikeNoOtherCustomer)
{
    // One size for every pose, so that a customer does not jump when it turns.
    constexpr int kCustomerWidth = 80;
    constexpr int kCustomerHeight = 104;
    std::set<std::vector<uint8_t>> pictures;
    for (const char* person : {"customer_1", "customer_2", "customer_3", "customer_4", "customer_5",
             "customer_6", "customer_7", "customer_8", "customer_9", "dog_catcher"}) {
        for (const char* pose : {"back.png", "side_l.png", "happy.png"}) {
            const std::string name = std::string("customers/") + person + "/" + pose;
            TDecodedImage image;
            ASSERT_TRUE(LoadPngImage(name.c_str(), image)) << name;
            ASSERT_EQ(image.GetWidth(), kCustomerWidth) << name;
            ASSERT_EQ(image.GetHeight(), kCustomerHeight) << name;
            ExpectShapeOnClearGround(image, name);
            const uint8_t* pixels = image.GetPixels();
            EXPECT_TRUE(
                pictures.emplace(pixels, pixels + size_t(kCustomerWidth) * kCustomerHeight * 4).second)
                << name << " is the same picture as another pose or customer";
        }
    }
}

// The text of a label of the string table, empty when it has none.
TString LabelText(const TStringTable& table, const char* label)
{
    TString text;
    table.LookupString(text, label, 0, nullptr);
    return text;
}

// How one of the game's texts is laid out: its font, size, outline and wrapping width, and
// its alignment about its point (0 top or left, 1 centre, 2 bottom or right).
struct TextLook {
    const char* font;
    int size;
    int outline;
    int width;
    int x;
    int y;
    int vertical;
    int horizontal;
    int flags;
};

// The box a text covers as the game draws it in that look, with its outline.
TRect DrawnBox(const TextLook& look, const TString& text)
{
    auto package = std::make_shared<TextPackage>();
    package->SetFont(look.font);
    package->SetSize(look.size);
    package->SetOutlineWidth(look.outline);
    package->SetWidth(look.width);
    package->SetLayoutFlags(look.flags);
    package->SetPlacement(look.x, look.y, look.vertical, look.horizontal);
    package->SetText(text);
    return package->GetDrawnBounds();
}

// A readout of the level board laid out as the board lays it out: the LED font at size 24,
// turned 17 degrees, vertically centred on its point and left-aligned or centred on it. The
// text's unturned box is placed by the point, then turned about its own corner, so a centred
// text lands lower than its point the longer it is. The letters fill the box's rows 2 to 19
// of 24; the run ends a little short of the box's right edge.
class BoardText {
public:
    BoardText(float x, float y, bool centred, const TString& text)
        : m_package(std::make_shared<TextPackage>())
    {
        m_package->SetFont("fonts/led_font.mvec");
        m_package->SetSize(24);
        m_package->SetRotation(17.0f, 0, 0);
        m_package->SetOutlineWidth(0);
        m_package->SetPlacement(int(x), int(y), 1, centred ? 1 : 0);
        m_package->SetText(text);
        m_box = m_package->GetDrawnBounds();
        m_corner = m_package->GetTextPoint();
    }

    int Left() const { return m_box.left + 2; }
    int Right() const { return m_box.right - 3; }
    int Top() const { return m_box.top + 4; }
    int Bottom() const { return m_box.top + 17; }

    // Where a point of the unturned box lands on the board's picture, centred on the board.
    std::pair<float, float> OnBoard(const TDecodedImage& board, int along, int across) const
    {
        const float tilt = 17.0f * 3.14159265f / 180.0f;
        const float u = float(along - m_corner.x), v = float(across - m_corner.y);
        return {float(board.GetWidth()) / 2 + float(m_corner.x) + u * std::cos(tilt) - v * std::sin(tilt),
            float(board.GetHeight()) / 2 + float(m_corner.y) + u * std::sin(tilt) + v * std::cos(tilt)};
    }

private:
    std::shared_ptr<TextPackage> m_package;
    TRect m_box;
    TPoint m_corner;
};

uint32_t BrightestChannel(uint32_t pixel)
{
    return std::max({(pixel >> 16) & 0xFFu, (pixel >> 8) & 0xFFu, pixel & 0xFFu});
}

TEST_F(GameSampleAssets, TheLevelBoardHasADarkWindowUnderTheRunOfEveryReadout)
{
    TDecodedImage board;
    ASSERT_TRUE(LoadPngImage("hud/board.png", board));
    ASSERT_EQ(board.GetWidth(), 384);
    ASSERT_EQ(board.GetHeight(), 256);
    ExpectShapeOnClearGround(board, "hud/board.png");
    TStringTable table;
    ASSERT_TRUE(table.LoadStringTable("strings.xml"));
    const auto label = [&table](const char* name) { return LabelText(table, name); };
    // The board is drawn centred on its point; each readout is written from its own point
    // relative to it, with the longest text it shows: the titles, five-digit sums, two-digit
    // levels, three-digit counts, the day's time left and the word at closing time.
    const struct {
        const char* readout;
        float x;
        float y;
        TString text;
        bool centred;
    } readouts[] = {
        {"cash title", 50, 29, label("cur_cash_title"), false},
        {"cash value", 50, 59, "99999", false},
        {"goal title", 50, -31, label("goal_title"), false},
        {"bonus title", 50, -31, label("bonus_title"), false},
        {"goal value", 50, -2, "99999", false},
        {"level title", -95, -80, label("level_title"), false},
        {"level value", -95, -50, "48", false},
        {"served title", -95, -20, label("cats_served"), false},
        {"served value", -92, 8, "999", false},
        {"clock", 10, -50, "5:26", true},
        {"clock at closing time", 10, -50, label("closed"), true},
    };
    std::vector<BoardText> texts;
    for (const auto& readout : readouts) {
        ASSERT_FALSE(readout.text.IsEmpty()) << readout.readout;
        texts.emplace_back(readout.x, readout.y, readout.centred, readout.text);
        const BoardText& text = texts.back();
        for (const int across : {text.Top(), text.Bottom()}) {
            for (const int along : {text.Left(), (text.Left() + text.Right()) / 2, text.Right()}) {
                const std::pair<float, float> at = text.OnBoard(board, along, across);
                const uint32_t pixel
                    = PixelAt(board, int(std::lround(at.first)), int(std::lround(at.second)));
                EXPECT_EQ(pixel >> 24, 0xFFu)
                    << readout.readout << " \"" << readout.text.c_str() << "\" at " << along;
                EXPECT_LT(BrightestChannel(pixel), 80u) << readout.readout << " \"" << readout.text.c_str()
                                                        << "\" at " << along << ", " << across;
            }
        }
    }

    // Texts side by side on one row keep apart: halfway from the one's last letter to the
    // next one's first, the pale board shows between their windows.
    const auto indexOf = [&readouts](const std::string& name) {
        size_t index = 0;
        while (index + 1 < std::size(readouts) && name != readouts[index].readout)
            ++index;
        return index;
    };
    const std::pair<size_t, size_t> neighbours[] = {{indexOf("level title"), indexOf("clock")},
        {indexOf("level title"), indexOf("clock at closing time")}, {indexOf("clock"), indexOf("goal title")},
        {indexOf("clock at closing time"), indexOf("goal title")},
        {indexOf("clock at closing time"), indexOf("bonus title")}};
    for (const auto& pair : neighbours) {
        const BoardText& first = texts[pair.first];
        const BoardText& next = texts[pair.second];
        const std::pair<float, float> end
            = first.OnBoard(board, first.Right(), (first.Top() + first.Bottom()) / 2);
        const std::pair<float, float> start
            = next.OnBoard(board, next.Left(), (next.Top() + next.Bottom()) / 2);
        const uint32_t pixel = PixelAt(board, int(std::lround((end.first + start.first) / 2)),
            int(std::lround((end.second + start.second) / 2)));
        EXPECT_GT(BrightestChannel(pixel), 150u)
            << readouts[pair.first].readout << " \"" << readouts[pair.first].text.c_str() << "\" runs into "
            << readouts[pair.second].readout;
    }
    DeleteFontTables();
}

TEST_F(GameSampleAssets, ThePetsServiceLooksDecodeAtTheirSizes)
{
    // The flea shows at its own size; the drop and the hair at an eighth of theirs.
    const TPictureCase particles[] = {
        {"cats/misc/flea.png", 16, 16},
        {"cats/misc/dropletnew.png", 96, 96},
        {"cats/misc/hair.png", 128, 128},
    };
    for (const TPictureCase& particle : particles) {
        TDecodedImage image;
        ASSERT_TRUE(LoadPngImage(particle.name.c_str(), image)) << particle.name;
        EXPECT_EQ(image.GetWidth(), particle.width) << particle.name;
        EXPECT_EQ(image.GetHeight(), particle.height) << particle.name;
        ExpectShapeOnClearGround(image, particle.name);
    }
    // The wrapped pet's skin lies on the cat skins' layout, at their size.
    ExpectPictureAtItsSize({"cats/misc/burrito.png", 256, 256});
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

TEST_F(GameSampleAssets, EverySoundOfTheEffectGroupsAndTheCuesDecodesAsAShortSound)
{
    std::set<std::string> names = {"audio/sfx/coffee_cue.ogg", "audio/sfx/employee_dropoff.ogg",
        "audio/sfx/kitten_mad.ogg", "audio/sfx/sfx_cue.ogg", "audio/sfx/music_cue.ogg", "audio/sfx/mouse_whack.ogg"};
    for (int variant = 1; variant <= 3; ++variant) {
        names.insert("audio/sfx/customer_dropoff_" + std::to_string(variant) + ".ogg");
        names.insert("audio/sfx/customer_pickup_" + std::to_string(variant) + ".ogg");
    }
    const SFXManager effects;
    for (int group = 0; group < SFXManager::kGroupCount; ++group) {
        EXPECT_FALSE(effects.GetGroup(group).empty()) << group;
        for (const TString& name : effects.GetGroup(group))
            names.insert(name.c_str());
    }
    for (const std::string& name : names) {
        TOggDataSource sound;
        ASSERT_TRUE(sound.Open(name.c_str(), false)) << name;
        EXPECT_GT(sound.GetChannels(), 0) << name;
        EXPECT_GT(sound.GetLength(), 0.05) << name;
        EXPECT_LT(sound.GetLength(), 2.0) << name;
        std::vector<std::uint8_t> start(256);
        EXPECT_EQ(sound.Read(start.data(), 0, std::uint32_t(start.size())), start.size()) << name;
        // Heard: somewhere it reaches a tenth of full scale.
        std::vector<std::int16_t> samples(
            std::size_t(sound.GetLength() * sound.GetSampleRate()) * sound.GetChannels());
        const std::uint32_t bytes = sound.Read(samples.data(), 0, std::uint32_t(samples.size() * 2));
        int peak = 0;
        for (std::size_t i = 0; i < bytes / 2; ++i)
            peak = std::max(peak, std::abs(int(samples[i])));
        EXPECT_GT(peak, 3276) << name;
    }
}

namespace {

// The loudness and the pitch of a stretch of a sound: its root mean square level (of full
// scale) and the frequency its zero crossings give.
struct TStretch {
    double level;
    double pitch;
};

TStretch MeasureStretch(const std::vector<std::int16_t>& samples, std::size_t first, std::size_t count, int rate)
{
    double energy = 0;
    int crossings = 0;
    for (std::size_t i = first; i < first + count && i < samples.size(); ++i) {
        energy += double(samples[i]) * samples[i];
        crossings += i > first && (samples[i - 1] < 0) != (samples[i] < 0) ? 1 : 0;
    }
    return {std::sqrt(energy / double(count)) / 32768.0, crossings * rate / (2.0 * double(count))};
}

} // namespace

TEST_F(GameSampleAssets, TheMouseWhackIsALowBonkAndThenAHighSqueak)
{
    TOggDataSource sound;
    ASSERT_TRUE(sound.Open("audio/sfx/mouse_whack.ogg", false));
    ASSERT_EQ(sound.GetChannels(), 1);
    const int rate = sound.GetSampleRate();
    std::vector<std::int16_t> samples(std::size_t(sound.GetLength() * rate));
    samples.resize(sound.Read(samples.data(), 0, std::uint32_t(samples.size() * 2)) / 2);
    // The bonk starts at once, loud and low.
    const std::size_t stretch = std::size_t(rate * 0.03);
    const TStretch bonk = MeasureStretch(samples, 0, stretch, rate);
    EXPECT_GT(bonk.level, 0.05);
    EXPECT_LT(bonk.pitch, 600.0);
    // Later a clearly heard stretch is high: the squeak.
    double squeakPitch = 0;
    for (std::size_t first = std::size_t(rate * 0.08); first + stretch <= samples.size(); first += stretch / 2) {
        const TStretch later = MeasureStretch(samples, first, stretch, rate);
        if (later.level > 0.03)
            squeakPitch = std::max(squeakPitch, later.pitch);
    }
    EXPECT_GT(squeakPitch, 1500.0);
}

TEST_F(GameSampleAssets, EveryPetFileLoadsWithItsFamilysSkeletonAndOneClip)
{
    const std::vector<const char*> dogClips
        = {"dragging", "idle", "jump", "landing", "on_mouse", "sit_idle", "sit_scratch", "toung", "walk"};
    const TPetFamilyCase families[] = {
        {"cats/models/cat_",
            {"walk", "idle", "flying", "idle_on_back", "jump", "landing", "lie_down", "mouse_to_fall",
                "on_mouse", "on_wall", "pick_up", "rollover", "sharpen_claws", "sitting_down", "sitting_idle",
                "sitting_preen", "standing_up", "stretch",
                // The cat wrapped in its towel wears the cat's skeleton, so that the cat's clips
                // ("Idle" among them) move it as they move the cat.
                "burrito_3_combined"}},
        {"cats/dogs/dog_dob_", dogClips},
        {"cats/dogs/dog_ger_", dogClips},
        {"cats/dogs/dog_pug_", dogClips},
        {"cats/others/mouse_",
            {"jump", "landing", "mouse_to_fall", "on_mouse", "on_mouse_paws", "on_mouse_walk", "pick_up",
                "sitting_down", "sitting_idle", "sitting_preen", "standing_up", "walk"}},
        {"cats/others/rabbit_",
            {"flying", "idle_on_back", "jump", "landing", "lie_down", "mouse_to_fall", "on_mouse", "on_wall",
                "pick_up", "roll_over", "sharpen_claws", "sit_down", "sit_idle", "sit_preen", "sit_up", "stretch",
                "walk"}},
        {"cats/others/skunk_",
            {"jump", "landing", "mouse_to_fall", "on_mouse", "on_mouse_paws", "on_mouse_walk", "pick_up",
                "sitting_down", "sitting_idle", "sitting_preen", "standing_up", "walking", "walk", "sit_down",
                "on_wall", "sit_idle", "sit_preen"}},
    };
    TAssetManager assets; // no loader thread: the containers load on this thread
    for (const TPetFamilyCase& family : families) {
        const std::string prefix = family.prefix;
        const std::set<std::string> bones = SkeletonOf(assets, prefix + "base.dae");
        ASSERT_GE(bones.size(), 10u) << prefix;
        for (const char* clip : family.clips) {
            const std::string file = prefix + clip + ".dae";
            EXPECT_EQ(SkeletonOf(assets, file), bones) << file;
            const std::shared_ptr<TAnimation> animation
                = GetAnimationFromContainer((file + "<animation>").c_str(), true);
            ASSERT_NE(animation, nullptr) << file;
            ASSERT_TRUE(animation->IsA(&TSkeletalAnimation::ClassId)) << file;
            const TSkeletalAnimation& keys = static_cast<const TSkeletalAnimation&>(*animation);
            EXPECT_GT(animation->GetDuration(), 0.0f) << file;
            ASSERT_FALSE(keys.GetChannels().empty()) << file;
            for (const TSkeletalAnimation::TAnimationChannel& channel : keys.GetChannels())
                EXPECT_EQ(bones.count(channel.boneName.c_str()), 1u) << file << " moves " << channel.boneName.c_str();
        }
    }
}

TEST_F(GameSampleAssets, PetSkinsAndTheWantBubbleDecodeAtTheirSizes)
{
    // Each group's pictures share one size. The balloon and its icons stand right of their
    // pictures' middles; the host's tutorial shows a few icons on their own, centred.
    const struct {
        const char* folder;
        std::vector<const char*> names;
        int width;
        int height;
    } groups[] = {
        {"cats/textures/",
            {"catuvw", "solidorangecat", "solidgraycat", "solidbrowncat", "solidwhitecat", "bwcat", "persiancat",
                "manx", "dog_dober", "dog_ger_shep", "dog", "dog_pug", "rabbit_black", "rabbit_white", "rabbit_brown",
                "skunk"},
            256, 256},
        {"speech/", {"bubble_back", "pink_speech_bubble"}, 96, 64},
        {"speech/",
            {"fluff", "wash", "dry", "clipping", "nails", "finishing", "burrito", "depository", "attitude", "smelly",
                "teeth"},
            72, 40},
        {"tutorials/", {"icon_wash", "icon_dry", "icon_depository", "icon_heart"}, 40, 40},
    };
    for (const auto& group : groups) {
        for (const char* name : group.names) {
            const std::string path = std::string(group.folder) + name + ".png";
            TDecodedImage image;
            EXPECT_TRUE(LoadPngImage(path.c_str(), image)) << path;
            EXPECT_EQ(image.GetWidth(), group.width) << path;
            EXPECT_EQ(image.GetHeight(), group.height) << path;
        }
    }
}

TEST_F(GameSampleAssets, EveryGroomingServiceHasALabel)
{
    TStringTable table;
    ASSERT_TRUE(table.LoadStringTable("strings.xml"));
    for (const char* label : {"caf_shampoo", "caf_wash", "caf_dry", "caf_clipping", "caf_brushing", "caf_finishing",
             "caf_burrito", "caf_attitude"}) {
        TString text;
        table.LookupString(text, label, 0, nullptr);
        EXPECT_FALSE(text.IsEmpty()) << label;
        EXPECT_NE(text, "#####") << label;
    }
}

TEST_F(GameSampleAssets, EveryPetIsAnOutlineShellRoundASkinBothClosedAndWoundForTheShopsCamera)
{
    TAssetManager assets; // no loader thread: the containers load on this thread
    // The base models, and the dogs' panting clips, which add a tongue.
    for (const char* file : {"cats/models/cat_base.dae", "cats/dogs/dog_dob_base.dae", "cats/dogs/dog_ger_base.dae",
             "cats/dogs/dog_pug_base.dae", "cats/others/mouse_base.dae", "cats/others/rabbit_base.dae",
             "cats/others/skunk_base.dae", "cats/dogs/dog_dob_toung.dae", "cats/dogs/dog_ger_toung.dae",
             "cats/dogs/dog_pug_toung.dae"})
        EXPECT_EQ(SkinFaults(assets, file), "") << file;
    // The towel and its hems take their texels from their own small areas of the cat's skin.
    EXPECT_EQ(SkinFaults(assets, "cats/models/cat_burrito_3_combined.dae", true), "");
}

TEST_F(GameSampleAssets, TheShopRoomsPicturesDecodeAtTheirSizes)
{
    std::vector<TPictureCase> cases = {
        // The outside scene and its front layer share one place behind the window.
        {"seasons/season1.png", 320, 380},
        {"seasons/season1_front.png", 320, 380},
        {"misc/bench.png", 200, 200},
        {"shadows/jukebox_shadow.png", 96, 32},
        {"misc/cat_toy_1.png", 40, 40},
        {"misc/cat_toy_2.png", 40, 40},
    };
    for (const char* look : {"", "_up_1", "_up_2"}) {
        cases.push_back({std::string("floor/wall") + look + ".png", 800, 600});
        cases.push_back({std::string("floor/floor") + look + ".png", 800, 600});
    }
    // The three looks of the pause button share one size, so that it does not move.
    for (const char* look : {"up", "hover", "down"})
        cases.push_back({std::string("buttons/pause_") + look + ".png", 48, 48});
    for (const TPictureCase& picture : cases)
        ExpectPictureAtItsSize(picture);
    for (const char* shape : {"misc/bench.png", "misc/cat_toy_1.png", "misc/cat_toy_2.png", "buttons/pause_up.png"}) {
        TDecodedImage image;
        ASSERT_TRUE(LoadPngImage(shape, image)) << shape;
        ExpectShapeOnClearGround(image, shape);
    }
}

TEST_F(GameSampleAssets, TheShopRoomsAnimationsReadWithEveryFrameOnTheirSheet)
{
    // A car's frames share one size, so that its anchor at their bottom centre stays on the street.
    std::vector<TAnimationCase> cases = {{"misc/jukebox.xml", 4, 224, 192}};
    for (int car = 1; car <= 6; ++car)
        cases.push_back({"cars/car_" + std::to_string(car) + ".xml", 4, 104, 56});
    for (const char* walker : {"dog_walk", "skunk_walk", "rabbit_walk"})
        cases.push_back({std::string("cats/misc/") + walker + ".xml", 6, 72, 56});
    for (const TAnimationCase& animation : cases)
        ExpectAnimationOnItsSheet(animation);
}

TEST_F(GameSampleAssets, TheFloorCoversEveryTileOfTheShopFloorAndTheWallOpensOnlyOntoTheOutside)
{
    // The sample floor grid: tile (x, y) at (400, 140) + x (24, 12) + y (-24, 12), 14 x 16.
    // The walls and floors are drawn centred on the 800 x 600 screen, the outside scene on
    // (270, 150); the cars' wheels run from (0, 180) to (440, 40).
    TDecodedImage outside;
    ASSERT_TRUE(LoadPngImage("seasons/season1.png", outside));
    const int outsideLeft = 270 - outside.GetWidth() / 2, outsideTop = 150 - outside.GetHeight() / 2;
    const auto alpha = [](const TDecodedImage& image, int x, int y) { return PixelAt(image, x, y) >> 24; };
    for (const char* look : {"", "_up_1", "_up_2"}) {
        const std::string floorName = std::string("floor/floor") + look + ".png";
        const std::string wallName = std::string("floor/wall") + look + ".png";
        TDecodedImage floor, wall;
        ASSERT_TRUE(LoadPngImage(floorName.c_str(), floor)) << floorName;
        ASSERT_TRUE(LoadPngImage(wallName.c_str(), wall)) << wallName;
        ASSERT_EQ(floor.GetWidth(), 800);
        ASSERT_EQ(wall.GetWidth(), 800);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 14; ++x)
                ASSERT_EQ(alpha(floor, 400 + 24 * x - 24 * y, 140 + 12 * x + 12 * y), 0xFFu)
                    << floorName << " tile " << x << ", " << y;
        }
        // Above the back walls the floor is clear, and the walls are solid there.
        for (const auto& point : {std::make_pair(10, 10), std::make_pair(790, 10), std::make_pair(400, 60)}) {
            EXPECT_EQ(alpha(floor, point.first, point.second), 0u) << floorName;
            EXPECT_EQ(alpha(wall, point.first, point.second), 0xFFu) << wallName;
        }
        // The car is seen through the window's glass halfway along its way.
        EXPECT_LT(alpha(wall, 220, 100), 0x80u) << wallName;
        // Wherever the wall is open, the outside scene lies under it and hides the black.
        int open = 0;
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) {
                if (alpha(wall, x, y) == 0xFFu)
                    continue;
                ++open;
                const int ox = x - outsideLeft, oy = y - outsideTop;
                ASSERT_TRUE(ox >= 0 && oy >= 0 && ox < outside.GetWidth() && oy < outside.GetHeight())
                    << wallName << " is open at " << x << ", " << y << " beyond the outside scene";
                ASSERT_EQ(alpha(outside, ox, oy), 0xFFu) << wallName << " at " << x << ", " << y;
            }
        }
        EXPECT_GT(open, 0) << wallName;
    }
}

TEST_F(GameSampleAssets, EveryNewspaperPhotoIsAnOpaquePictureOfItsOwn)
{
    // Every picture a level's front page names, each shown in the same 196 x 196 box.
    const char* const photos[] = {"inshop", "station_1", "mivo", "slots", "cat_1", "cat_2", "cat_3", "cat_4",
        "roredu1", "hpc", "party", "jukebox", "pilgrims", "rain", "pella", "whackmouse", "comp", "catmemory",
        "cat-dance", "dornel", "catnsneak", "crazy", "record"};
    std::map<std::vector<std::uint32_t>, std::string> seen;
    for (const char* photo : photos) {
        const std::string name = std::string("news/") + photo + ".png";
        ExpectPictureAtItsSize({name, 256, 192});
        const std::vector<std::uint32_t> pixels = PixelsOf(name);
        ASSERT_FALSE(pixels.empty()) << name;
        // Printed on the page: no pixel lets the page show through.
        EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](std::uint32_t p) { return p >> 24 == 0xFFu; }))
            << name;
        const auto first = seen.emplace(pixels, name);
        EXPECT_TRUE(first.second) << name << " shows the same as " << first.first->second;
    }
}

// The dark ink of the report's fields (their dashed rule inside is lighter than the paper's
// ink, darker than the paper).
bool IsReportField(std::uint32_t pixel)
{
    return pixel >> 24 == 0xFFu && std::max({(pixel >> 16) & 0xFFu, (pixel >> 8) & 0xFFu, pixel & 0xFFu}) < 0xA0u;
}

// The box of the report paper's dark field round the point, as far as its dark ink reaches
// along the point's row and column.
TRect ReportFieldAround(const TDecodedImage& paper, int x, int y)
{
    TRect box(x, y, x + 1, y + 1);
    while (box.left > 0 && IsReportField(PixelAt(paper, box.left - 1, y)))
        --box.left;
    while (box.right < paper.GetWidth() && IsReportField(PixelAt(paper, box.right, y)))
        ++box.right;
    while (box.top > 0 && IsReportField(PixelAt(paper, x, box.top - 1)))
        --box.top;
    while (box.bottom < paper.GetHeight() && IsReportField(PixelAt(paper, x, box.bottom)))
        ++box.bottom;
    return box;
}

TEST_F(GameSampleAssets, TheNewspaperPageAndTheReportPhotosFrameDustAndSparkleFitWhereTheyAreDrawn)
{
    ExpectPictureAtItsSize({"backgrounds/change_play_background.png", 800, 600});
    // The shop's capture shows 200 x 204 at (525, 300); the dust lies on it, the frame round it
    // in a picture centred there that lies on the screen pixel for pixel.
    ExpectPictureAtItsSize({"photo/zu_dustnscratches.png", 200, 204});
    ExpectPictureAtItsSize({"photo/border.png", 1050, 600});
    ExpectPictureAtItsSize({"misc/particle.png", 32, 32});
    // The report's paper: the same sheet with the goal stamp's and the verdict's dark fields.
    ExpectPictureAtItsSize({"backgrounds/report_paper.png", 800, 600});

    TDecodedImage page, reportPaper, border, dust, sparkle;
    ASSERT_TRUE(LoadPngImage("backgrounds/change_play_background.png", page));
    ASSERT_TRUE(LoadPngImage("backgrounds/report_paper.png", reportPaper));
    ASSERT_TRUE(LoadPngImage("photo/border.png", border));
    ASSERT_TRUE(LoadPngImage("photo/zu_dustnscratches.png", dust));
    ASSERT_TRUE(LoadPngImage("misc/particle.png", sparkle));
    const auto alpha = [](const TDecodedImage& image, int x, int y) { return PixelAt(image, x, y) >> 24; };
    // The sheet is solid under the headings, the story, the photo and the buttons.
    for (const auto& point : {std::make_pair(160, 150), std::make_pair(300, 300), std::make_pair(525, 300),
             std::make_pair(400, 475), std::make_pair(160, 410)})
        EXPECT_EQ(alpha(page, point.first, point.second), 0xFFu) << point.first << ", " << point.second;
    // The frame is solid at its rim and clear over the photo, which shows through its window;
    // the rest of the sheet shows through, the report's fields too.
    EXPECT_EQ(alpha(border, 525, 190), 0xFFu);
    EXPECT_EQ(alpha(border, 417, 300), 0xFFu);
    for (const auto& point : {std::make_pair(525, 300), std::make_pair(449, 222), std::make_pair(616, 393),
             std::make_pair(160, 150), std::make_pair(160, 300), std::make_pair(20, 352), std::make_pair(390, 352),
             std::make_pair(160, 257), std::make_pair(160, 355), std::make_pair(50, 355)})
        EXPECT_EQ(alpha(border, point.first, point.second), 0u) << point.first << ", " << point.second;
    // Each of the report's fields is dark from its middle out to its edges, 168 x 32 on
    // (160, 257) and 248 x 40 on (160, 355), its corners rounded off onto the paper; the plain
    // sheet, under the newspaper and the player choice, has none.
    const struct {
        int x, y, width, height;
    } fields[] = {{160, 257, 168, 32}, {160, 355, 248, 40}};
    for (const auto& field : fields) {
        const int left = field.x - field.width / 2, top = field.y - field.height / 2;
        const int right = left + field.width - 1, bottom = top + field.height - 1;
        for (const auto& point : {std::make_pair(field.x, field.y), std::make_pair(left + 1, field.y),
                 std::make_pair(field.x, top + 1), std::make_pair(right - 1, field.y)}) {
            EXPECT_TRUE(IsReportField(PixelAt(reportPaper, point.first, point.second)))
                << point.first << ", " << point.second;
            EXPECT_FALSE(IsReportField(PixelAt(page, point.first, point.second)))
                << point.first << ", " << point.second;
        }
        for (const auto& point : {std::make_pair(left, top), std::make_pair(right, bottom),
                 std::make_pair(left - 2, field.y), std::make_pair(right + 2, field.y)})
            EXPECT_FALSE(IsReportField(PixelAt(reportPaper, point.first, point.second)))
                << point.first << ", " << point.second;
    }
    // The dust leaves almost all of the photo clear, but is there.
    int marked = 0;
    for (int y = 0; y < dust.GetHeight(); ++y) {
        for (int x = 0; x < dust.GetWidth(); ++x)
            marked += alpha(dust, x, y) > 0x20u ? 1 : 0;
    }
    EXPECT_GT(marked, 100);
    EXPECT_LT(marked, dust.GetWidth() * dust.GetHeight() / 20);
    // The sparkle is a soft round glow: brightest at its centre, gone at its corners.
    EXPECT_GT(alpha(sparkle, 16, 16), 0xF0u);
    EXPECT_GT(alpha(sparkle, 16, 16), alpha(sparkle, 16, 8));
    EXPECT_GT(alpha(sparkle, 16, 8), alpha(sparkle, 16, 2));
    EXPECT_EQ(alpha(sparkle, 0, 0), 0u);
    EXPECT_EQ(alpha(sparkle, 31, 31), 0u);
}

TEST_F(GameSampleAssets, TheTutorialHostsLayersLieOnHisHeadWhichRisesFromTheBottomEdge)
{
    const auto alpha = [](const TDecodedImage& image, int x, int y) { return PixelAt(image, x, y) >> 24; };
    TDecodedImage base;
    ASSERT_TRUE(LoadPngImage("roredu/roredu_base.png", base));
    ASSERT_EQ(base.GetWidth(), 512);
    ASSERT_EQ(base.GetHeight(), 512);
    ExpectShapeOnClearGround(base, "roredu/roredu_base.png");
    // The game places the quad by the middle of its bottom edge.
    EXPECT_EQ(alpha(base, 256, 511), 0xFFu);
    for (int x = 0; x < 512; ++x)
        ASSERT_EQ(alpha(base, x, 0), 0u) << x;

    // Every other layer is drawn over the same quad: whatever it shows lies on the head.
    for (const char* layer :
        {"glasses", "brow1", "brow2", "mouth_closed", "mouth_talk1", "mouth_talk2", "mouth_grin", "mouth_smile"}) {
        const std::string name = std::string("roredu/roredu_") + layer + ".png";
        TDecodedImage image;
        ASSERT_TRUE(LoadPngImage(name.c_str(), image)) << name;
        ASSERT_EQ(image.GetWidth(), 512) << name;
        ASSERT_EQ(image.GetHeight(), 512) << name;
        int shown = 0;
        int offHead = 0;
        for (int y = 0; y < 512; ++y) {
            for (int x = 0; x < 512; ++x) {
                const bool drawn = alpha(image, x, y) > 0x20u;
                shown += drawn ? 1 : 0;
                offHead += drawn && alpha(base, x, y) != 0xFFu ? 1 : 0;
            }
        }
        EXPECT_GT(shown, 100) << name;
        EXPECT_EQ(offHead, 0) << name;
    }
}

TEST_F(GameSampleAssets, TheStartMenusPicturesDecodeAtTheSizesTheMenuPlacesThem)
{
    std::vector<TPictureCase> cases = {
        {"main_menu/bg.png", 800, 600},
        // The belt's base and frames are centred at (400, 412) and reach past the screen's bottom.
        {"main_menu/conveyer_base.png", 800, 400},
        {"main_menu/pella.png", 300, 360},
        {"main_menu/stars.png", 320, 160},
        // The bubble layer's texture coordinates take it as 512 pixels square.
        {"main_menu/bubbles.png", 512, 512},
    };
    for (int frame = 1; frame <= 5; ++frame)
        cases.push_back({"main_menu/conveyer/conveyer_0" + std::to_string(frame) + ".png", 800, 400});
    // The play button fits between the stars and the next row; the other buttons fit the menu's
    // 45-pixel rows and stand whole at (105, 55); the name tags fit the dialog's 40-pixel rows.
    for (const char* look : {"up", "over", "down"}) {
        cases.push_back({std::string("buttons/play_button_") + look + ".png", 260, 80});
        cases.push_back({std::string("buttons/main_button_") + look + ".png", 200, 42});
    }
    for (const char* look : {"n", "h", "d"})
        cases.push_back({std::string("buttons/player_nametag_") + look + ".png", 220, 36});
    for (const TPictureCase& picture : cases)
        ExpectPictureAtItsSize(picture);
    // The disco ball hangs from the screen's top edge at (684, 84); the blink covers both eyes.
    ExpectAnimationOnItsSheet({"main_menu/ball.xml", 8, 128, 168});
    ExpectAnimationOnItsSheet({"main_menu/blink.xml", 4, 96, 40});

    TDecodedImage room;
    ASSERT_TRUE(LoadPngImage("main_menu/bg.png", room));
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x)
            ASSERT_EQ(PixelAt(room, x, y) >> 24, 0xFFu) << "the room is not opaque at " << x << ", " << y;
    }
}

TEST_F(GameSampleAssets, TheBeltsFramesShowItsSurfaceMovingOverItsBase)
{
    TDecodedImage base;
    ASSERT_TRUE(LoadPngImage("main_menu/conveyer_base.png", base));
    std::vector<std::vector<std::uint32_t>> frames;
    for (int frame = 1; frame <= 5; ++frame)
        frames.push_back(PixelsOf("main_menu/conveyer/conveyer_0" + std::to_string(frame) + ".png"));
    ASSERT_EQ(frames[0].size(), size_t(base.GetWidth()) * base.GetHeight());
    for (size_t a = 0; a < frames.size(); ++a) {
        for (size_t b = a + 1; b < frames.size(); ++b)
            EXPECT_NE(frames[a], frames[b]) << "frames " << a + 1 << " and " << b + 1;
    }
    // Every frame covers the same surface, and the base is solid under it.
    const std::uint32_t* baseWords = base.GetWords();
    for (size_t frame = 0; frame < frames.size(); ++frame) {
        int off = 0, elsewhere = 0;
        for (size_t i = 0; i < frames[frame].size(); ++i) {
            const std::uint32_t alpha = frames[frame][i] >> 24;
            off += alpha > 0 && baseWords[i] >> 24 != 0xFFu ? 1 : 0;
            elsewhere += (alpha > 0) != (frames[0][i] >> 24 > 0) ? 1 : 0;
        }
        EXPECT_EQ(off, 0) << "frame " << frame + 1;
        EXPECT_EQ(elsewhere, 0) << "frame " << frame + 1;
    }
}

TEST_F(GameSampleAssets, TheBubblesTileWithoutASeam)
{
    TDecodedImage bubbles;
    ASSERT_TRUE(LoadPngImage("main_menu/bubbles.png", bubbles));
    ASSERT_EQ(bubbles.GetWidth(), bubbles.GetHeight());
    const int size = bubbles.GetWidth();
    const auto alpha = [&](int x, int y) { return int(PixelAt(bubbles, (x + size) % size, (y + size) % size) >> 24); };
    // How much the picture changes from column (row) x - 1 to x: across the wrap, where the
    // picture meets its next copy, no more than between neighbours inside it on average (a
    // bubble cut off at an edge changes it several times as much).
    const auto step = [&](int x, bool columns) {
        long change = 0;
        for (int along = 0; along < size; ++along)
            change += columns ? std::abs(alpha(x, along) - alpha(x - 1, along))
                              : std::abs(alpha(along, x) - alpha(along, x - 1));
        return change;
    };
    for (const bool columns : {true, false}) {
        long inside = 0;
        for (int x = 1; x < size; ++x)
            inside += step(x, columns);
        EXPECT_LE(step(0, columns), inside / (size - 1)) << (columns ? "left and right edges" : "top and bottom edges");
        EXPECT_GT(step(0, columns), 0) << "nothing crosses the " << (columns ? "side" : "top") << " edge";
    }
    // Translucent: the menu shows through every bubble.
    int solid = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x)
            solid += alpha(x, y) == 0xFF ? 1 : 0;
    }
    EXPECT_EQ(solid, 0);
}

TEST_F(GameSampleAssets, TheShopOwnersBlinkLiesOnHerEyesAndEndsAsHerOpenEyes)
{
    TDecodedImage owner;
    ASSERT_TRUE(LoadPngImage("main_menu/pella.png", owner));
    ExpectShapeOnClearGround(owner, "main_menu/pella.png");
    TAnimDescription blink;
    ASSERT_TRUE(TAnimXmlReader::Read("main_menu/blink.xml", "main_menu/blink.xml", blink, false));
    TDecodedImage sheet;
    ASSERT_TRUE(LoadPngImage(("main_menu/" + std::string(blink.imageName.c_str())).c_str(), sheet));
    // The menu centres her at (691, 472) once she has slid in and plays the blink at (692, 422).
    const int ownerLeft = 691 - owner.GetWidth() / 2, ownerTop = 472 - owner.GetHeight() / 2;
    const auto channelsApart = [](std::uint32_t a, std::uint32_t b) {
        int most = 0;
        for (int shift = 0; shift < 32; shift += 8)
            most = std::max(most, std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)));
        return most;
    };
    for (size_t index = 0; index < blink.frames.size(); ++index) {
        const TAnimFrame& frame = blink.frames[index];
        const bool last = index + 1 == blink.frames.size();
        int offFace = 0, unlikeHerOpenEyes = 0;
        for (int y = 0; y < frame.h; ++y) {
            for (int x = 0; x < frame.w; ++x) {
                const std::uint32_t drawn = PixelAt(sheet, frame.x + x, frame.y + y);
                if (drawn >> 24 == 0)
                    continue;
                const int ox = 692 - frame.regx + x - ownerLeft, oy = 422 - frame.regy + y - ownerTop;
                ASSERT_TRUE(ox >= 0 && oy >= 0 && ox < owner.GetWidth() && oy < owner.GetHeight());
                const std::uint32_t beneath = PixelAt(owner, ox, oy);
                offFace += beneath >> 24 != 0xFFu ? 1 : 0;
                // Where the last frame is solid it shows what her picture shows.
                unlikeHerOpenEyes += last && drawn >> 24 == 0xFFu && channelsApart(drawn, beneath) > 8 ? 1 : 0;
            }
        }
        EXPECT_EQ(offFace, 0) << "frame " << index;
        EXPECT_EQ(unlikeHerOpenEyes, 0) << "frame " << index;
    }
}

namespace {

// A story script as the story window reads it: its backgrounds, and the words of every
// event's command with the event's time. closed is set when the file's final "end" is met.
struct TStoryEvent {
    float time;
    std::vector<std::string> words;
};

struct TStoryScript {
    std::vector<std::string> backgrounds;
    std::vector<TStoryEvent> events;
    bool closed = false;
};

void ReadStoryEvents(WordList& words, TStoryScript& script)
{
    TString word;
    while (TakeWord(words, word) && word != "end") {
        if (word != "event")
            continue;
        TStoryEvent event{TakeFloat(words), {}};
        while (TakeWord(words, word) && word != "end")
            event.words.push_back(word.c_str());
        if (!event.words.empty())
            script.events.push_back(event);
    }
}

TStoryScript ReadStoryScript(const std::string& path)
{
    WordList words;
    ReadWordsFromFile(path.c_str(), words);
    TStoryScript script;
    TString word;
    while (TakeWord(words, word)) {
        if (word == "end") {
            script.closed = true;
            break;
        }
        if (word == "Background" && TakeWord(words, word))
            script.backgrounds.push_back(word.c_str());
        else if (word == "Timed_Events")
            ReadStoryEvents(words, script);
    }
    return script;
}

// The kinds of the story's scene objects, and no object.
constexpr int kNoObject = -1;
constexpr int kStoryImage = 0;
constexpr int kStoryModel = 1;
constexpr int kStoryEmitter = 2;
constexpr int kStoryText = 3;

// A verb of the story language: the number of words after it (a range where the arguments
// depend on an effect kind or may be left out), the kind of object its first word names,
// and which of its words name a file in the asset folder or a label of the string table
// (0 for none; the verb itself is word 0).
struct TStoryVerb {
    const char* name;
    int fewestArguments;
    int mostArguments;
    int objectKind;
    int fileWord;
    int labelWord;
};

const TStoryVerb kStoryVerbs[] = {
    {"quit", 0, 0, kNoObject, 0, 0},
    {"enable_replay", 0, 0, kNoObject, 0, 0},
    {"Pause_Till", 1, 1, kNoObject, 0, 0},
    {"Cancel_All_Effects", 0, 0, kNoObject, 0, 0},
    {"Use_Flicker_Effect", 1, 1, kNoObject, 0, 0},
    {"Use_Lighting_Effect", 1, 1, kNoObject, 0, 0},
    {"Add_Lighting_Texture", 1, 1, kNoObject, 1, 0},
    {"Clear_Lighting_Texture", 0, 0, kNoObject, 0, 0},
    {"Set_Lighting_Layer", 0, 1, kNoObject, 0, 0},
    {"Use_Rain_Effect", 1, 1, kNoObject, 0, 0},
    {"Play_Sound", 1, 1, kNoObject, 1, 0},
    {"Play_Music", 2, 2, kNoObject, 2, 0},
    {"Pause_Music", 0, 0, kNoObject, 0, 0},
    {"Resume_Music", 0, 0, kNoObject, 0, 0},
    {"Stop_Music", 0, 0, kNoObject, 0, 0},
    {"Create_Image", 1, 1, kNoObject, 0, 0},
    {"Create_Image_3D", 1, 1, kNoObject, 0, 0},
    {"Create_Particle", 1, 1, kNoObject, 0, 0},
    {"Create_Text", 1, 1, kNoObject, 0, 0},
    {"Destroy_Image", 1, 1, kStoryImage, 0, 0},
    {"Destroy_Image_3D", 1, 1, kStoryModel, 0, 0},
    {"Destroy_Particle", 1, 1, kStoryEmitter, 0, 0},
    {"Destroy_Text", 1, 1, kStoryText, 0, 0},
    {"Set_Text_Label", 2, 2, kStoryText, 0, 2},
    {"Set_Text_Possition", 3, 3, kStoryText, 0, 0},
    {"Set_Text_Width", 2, 2, kStoryText, 0, 0},
    {"Set_Text_Font_Size", 2, 2, kStoryText, 0, 0},
    {"Set_Text_Font", 2, 2, kStoryText, 2, 0},
    {"Set_Text_Color", 4, 4, kStoryText, 0, 0},
    {"Set_Text_Outline_Width", 2, 2, kStoryText, 0, 0},
    {"Set_Text_Outline_Color", 4, 4, kStoryText, 0, 0},
    {"Set_Text_Outline_Color_Hex", 2, 2, kStoryText, 0, 0},
    {"Set_Text_Rotation", 2, 2, kStoryText, 0, 0},
    {"Set_Text_Visibility", 2, 2, kStoryText, 0, 0},
    {"Set_Image_Texture", 2, 2, kStoryImage, 2, 0},
    {"Set_Image_Animated_Texture", 2, 2, kStoryImage, 2, 0},
    {"Set_Image_Possition", 3, 3, kStoryImage, 0, 0},
    {"Set_Image_Scale", 3, 3, kStoryImage, 0, 0},
    {"Set_Image_Rotation", 2, 2, kStoryImage, 0, 0},
    {"Set_Image_Alpha", 2, 2, kStoryImage, 0, 0},
    {"Set_Image_Animate", 3, 3, kStoryImage, 0, 0},
    {"Set_Image_Effect", 4, 5, kStoryImage, 0, 0},
    {"Set_Image_3D_Texture", 2, 2, kStoryModel, 2, 0},
    {"Set_Image_3D_Model", 2, 2, kStoryModel, 2, 0},
    {"Set_Image_3D_Animation", 3, 3, kStoryModel, 2, 0},
    {"Stop_Image_3D_Animation", 1, 1, kStoryModel, 0, 0},
    {"Set_Image_3D_Possition", 4, 4, kStoryModel, 0, 0},
    {"Set_Image_3D_Scale", 4, 4, kStoryModel, 0, 0},
    {"Set_Image_3D_Rotation", 4, 4, kStoryModel, 0, 0},
    {"Set_Image_3D_Alpha", 2, 2, kStoryModel, 0, 0},
    {"Set_Image_3D_Effect", 4, 6, kStoryModel, 0, 0},
    {"Spaw_Particle_Burst", 2, 2, kStoryEmitter, 0, 0},
    {"Set_Particle_Spawn_Rate", 2, 2, kStoryEmitter, 0, 0},
    {"Set_Particle_Start_Age", 2, 2, kStoryEmitter, 0, 0},
    {"Set_Particle_Set_Origin", 3, 3, kStoryEmitter, 0, 0},
    {"Set_Particle_X_Variance", 2, 2, kStoryEmitter, 0, 0},
    {"Set_Particle_Y_Variance", 2, 2, kStoryEmitter, 0, 0},
    {"Set_Particle_Add_Texture", 2, 2, kStoryEmitter, 2, 0},
    {"Set_Particle_Clear_Texture_List", 1, 1, kStoryEmitter, 0, 0},
    {"Set_Particle_Set_Tinting", 5, 5, kStoryEmitter, 0, 0},
    {"Set_Particle_Scale", 2, 2, kStoryEmitter, 0, 0},
    {"Set_Particle_Life_Time", 2, 2, kStoryEmitter, 0, 0},
    {"Set_Particle_Velocitty", 4, 4, kStoryEmitter, 0, 0},
    {"Set_Particle_Num_T0_Spawn", 2, 2, kStoryEmitter, 0, 0},
    {"Set_Particle_Follow_2D", 2, 2, kStoryEmitter, 0, 0},
    {"Set_Particle_Follow_3D", 2, 2, kStoryEmitter, 0, 0},
    {"Set_Particle_Gravity", 4, 4, kStoryEmitter, 0, 0},
    {"Set_Particle_Follow_Offset", 4, 4, kStoryEmitter, 0, 0},
    {"Set_Particle_Random_Velocity", 2, 2, kStoryEmitter, 0, 0},
};

const TStoryVerb* FindStoryVerb(const std::string& name)
{
    for (const TStoryVerb& verb : kStoryVerbs) {
        if (name == verb.name)
            return &verb;
    }
    return nullptr;
}

// The kind of object a creation verb makes, kNoObject for the other verbs.
int CreatedStoryKind(const std::string& verb)
{
    const std::pair<const char*, int> creations[] = {{"Create_Image", kStoryImage},
        {"Create_Image_3D", kStoryModel}, {"Create_Particle", kStoryEmitter}, {"Create_Text", kStoryText}};
    for (const auto& creation : creations) {
        if (verb == creation.first)
            return creation.second;
    }
    return kNoObject;
}

// What is wrong with the event given the scene's objects at its time (their kinds by name),
// updating the scene as the event changes it; empty when nothing is.
std::string CheckStoryEvent(const TStoryEvent& event, std::map<std::string, int>& scene)
{
    const std::vector<std::string>& words = event.words;
    const TStoryVerb* verb = FindStoryVerb(words[0]);
    if (verb == nullptr)
        return "no such verb";
    const int arguments = int(words.size()) - 1;
    if (arguments < verb->fewestArguments || arguments > verb->mostArguments)
        return std::to_string(arguments) + " arguments";
    const auto kindOf = [&scene](const std::string& name) {
        const auto found = scene.find(name);
        return found == scene.end() ? kNoObject : found->second;
    };
    if (CreatedStoryKind(words[0]) != kNoObject) {
        if (kindOf(words[1]) != kNoObject)
            return "a second object named " + words[1];
        scene[words[1]] = CreatedStoryKind(words[0]);
        return std::string();
    }
    if (verb->objectKind != kNoObject && kindOf(words[1]) != verb->objectKind)
        return "no object of its kind named " + words[1];
    if (words[0].rfind("Destroy_", 0) == 0)
        scene.erase(words[1]);
    const std::pair<const char*, int> followers[] = {
        {"Set_Particle_Follow_2D", kStoryImage}, {"Set_Particle_Follow_3D", kStoryModel}, {"Set_Lighting_Layer", kStoryImage}};
    for (const auto& follower : followers) {
        const std::string& named = words.back();
        if (words[0] == follower.first && arguments > 0 && kindOf(named) != follower.second)
            return "no object of the followed kind named " + named;
    }
    return std::string();
}

} // namespace

TEST_F(GameSampleAssets, TheStoryScenesPicturesDecodeAtTheirSizes)
{
    enum class TLook { kBackdrop, kShape, kGlow };
    const struct {
        TPictureCase picture;
        TLook look;
    } cases[] = {
        {{"comics/comic_1/street.png", 800, 600}, TLook::kBackdrop},
        {{"comics/comic_2/salon.png", 800, 600}, TLook::kBackdrop},
        {{"comics/comic_3/night_room.png", 800, 600}, TLook::kBackdrop},
        {{"comics/comic_4/stage.png", 800, 600}, TLook::kBackdrop},
        {{"comics/caption.png", 600, 120}, TLook::kShape},
        {{"comics/comic_1/sign.png", 160, 140}, TLook::kShape},
        {{"comics/comic_4/trophy.png", 200, 240}, TLook::kShape},
        {{"comics/comic_4/banner.png", 560, 120}, TLook::kShape},
        {{"comics/comic_2/party_lights.png", 800, 600}, TLook::kGlow},
        {{"comics/comic_3/lamp_glow.png", 256, 256}, TLook::kGlow},
        {{"comics/comic_2/note.png", 32, 32}, TLook::kShape},
        {{"comics/comic_3/drop.png", 32, 32}, TLook::kShape},
        {{"comics/comic_4/confetti_1.png", 32, 32}, TLook::kShape},
        {{"comics/comic_4/confetti_2.png", 32, 32}, TLook::kShape},
        {{"comics/comic_4/confetti_3.png", 32, 32}, TLook::kShape},
    };
    for (const auto& story : cases) {
        const std::string& name = story.picture.name;
        ExpectPictureAtItsSize(story.picture);
        TDecodedImage image;
        ASSERT_TRUE(LoadPngImage(name.c_str(), image)) << name;
        if (story.look == TLook::kShape) {
            ExpectShapeOnClearGround(image, name);
            continue;
        }
        const std::vector<std::uint32_t> pixels = PixelsOf(name);
        const auto opaque = std::count_if(pixels.begin(), pixels.end(), [](std::uint32_t p) { return p >> 24 == 0xFFu; });
        if (story.look == TLook::kBackdrop) {
            // The whole screen: nothing of the black behind it shows.
            EXPECT_EQ(size_t(opaque), pixels.size()) << name;
        } else {
            // A soft light: see-through everywhere, clear in its corners.
            EXPECT_EQ(opaque, 0) << name;
            EXPECT_EQ(pixels.front() >> 24, 0u) << name;
            EXPECT_EQ(pixels.back() >> 24, 0u) << name;
        }
    }
}

TEST_F(GameSampleAssets, TheRainFallsFromFrameToFrameAndLoopsWithoutAJump)
{
    constexpr int kWidth = 800, kHeight = 600, kFrames = 5;
    // The alpha of each row: a streak moving down moves its rows' weight down with it.
    std::vector<std::vector<double>> rows;
    for (int frame = 1; frame <= kFrames; ++frame) {
        const std::string name = "comics/rain/raininess000" + std::to_string(frame) + ".png";
        ExpectPictureAtItsSize({name, kWidth, kHeight});
        const std::vector<std::uint32_t> pixels = PixelsOf(name);
        ASSERT_EQ(pixels.size(), size_t(kWidth) * kHeight) << name;
        std::vector<double> weight(kHeight, 0.0);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x)
                weight[y] += pixels[size_t(y) * kWidth + x] >> 24;
        }
        // Streaks on a see-through layer: most of it clear, none of it a solid sheet.
        const auto clear = std::count(pixels.begin(), pixels.end(), 0u);
        EXPECT_GT(clear, long(pixels.size() * 8 / 10)) << name;
        rows.push_back(weight);
    }
    // The shift (downward, wrapping) that best lays one frame's rows on the next's.
    const auto bestShift = [&](const std::vector<double>& from, const std::vector<double>& to) {
        int best = 0;
        double bestError = -1;
        for (int shift = 0; shift < kHeight; ++shift) {
            double error = 0;
            for (int y = 0; y < kHeight; ++y) {
                const double difference = to[(y + shift) % kHeight] - from[y];
                error += difference * difference;
            }
            if (bestError < 0 || error < bestError) {
                best = shift;
                bestError = error;
            }
        }
        return best;
    };
    for (int frame = 0; frame < kFrames; ++frame) {
        const int next = (frame + 1) % kFrames;
        EXPECT_NE(rows[frame], rows[next]) << frame + 1;
        // A fifth of the screen each frame, so the fifth frame leads back into the first.
        EXPECT_EQ(bestShift(rows[frame], rows[next]), kHeight / kFrames) << frame + 1;
    }
}

TEST_F(GameSampleAssets, TheTwoFlashesLightOnlyTheNightWindowEachWithItsOwnBolt)
{
    const int left = 260, top = 96, right = 540, bottom = 316;
    std::vector<std::vector<std::uint32_t>> flashes;
    for (const char* name : {"comics/comic_3/lightning_1.png", "comics/comic_3/lightning_2.png"}) {
        ExpectPictureAtItsSize({name, 800, 600});
        const std::vector<std::uint32_t> pixels = PixelsOf(name);
        ASSERT_EQ(pixels.size(), 800u * 600u) << name;
        int outside = 0, litInside = 0;
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) {
                const bool inWindow = x >= left && x < right && y >= top && y < bottom;
                const bool lit = pixels[size_t(y) * 800 + x] >> 24 != 0u;
                outside += !inWindow && lit ? 1 : 0;
                litInside += inWindow && pixels[size_t(y) * 800 + x] >> 24 == 0xFFu ? 1 : 0;
            }
        }
        EXPECT_EQ(outside, 0) << name;
        EXPECT_EQ(litInside, (right - left) * (bottom - top)) << name;
        flashes.push_back(pixels);
    }
    EXPECT_NE(flashes[0], flashes[1]);
}

TEST_F(GameSampleAssets, EveryComicScriptNamesOnlyWhatTheFolderHoldsAndObjectsItMade)
{
    TStringTable table;
    ASSERT_TRUE(table.LoadStringTable("strings.xml"));
    const auto hasLabel = [&table](const std::string& label) {
        TString text;
        table.LookupString(text, label.c_str(), 0, nullptr);
        return !text.IsEmpty() && text != "#####";
    };
    for (const char* label : {"comic_skip", "comic_replay"})
        EXPECT_TRUE(hasLabel(label)) << label;

    std::set<std::string> verbsUsed;
    for (int comic = 1; comic <= 4; ++comic) {
        const std::string path = "comics/comic_" + std::to_string(comic) + ".cms";
        ASSERT_TRUE(FileExists(path.c_str())) << path;
        const TStoryScript script = ReadStoryScript(path);
        EXPECT_TRUE(script.closed) << path;
        ASSERT_EQ(script.backgrounds.size(), 1u) << path;
        EXPECT_TRUE(FileExists(script.backgrounds[0].c_str())) << path << " " << script.backgrounds[0];

        // The events in the order they fall due (file order within one time).
        std::vector<TStoryEvent> events = script.events;
        std::stable_sort(events.begin(), events.end(),
            [](const TStoryEvent& a, const TStoryEvent& b) { return a.time < b.time; });
        ASSERT_FALSE(events.empty()) << path;
        // Every event runs: its time lies after the story clock's start.
        EXPECT_GT(events.front().time, 0.0f) << path;
        EXPECT_GE(events.back().time, 20.0f) << path;
        EXPECT_LE(events.back().time, 40.0f) << path;

        std::map<std::string, int> scene;
        int waits = 0;
        bool replayOffered = false, endsAfterReplay = false;
        for (const TStoryEvent& event : events) {
            const std::vector<std::string>& words = event.words;
            const std::string where = path + " at " + std::to_string(event.time) + ": " + words[0];
            verbsUsed.insert(words[0]);
            EXPECT_EQ(CheckStoryEvent(event, scene), "") << where;
            const TStoryVerb* verb = FindStoryVerb(words[0]);
            if (verb == nullptr)
                continue;
            if (verb->fileWord > 0 && size_t(verb->fileWord) < words.size()) {
                EXPECT_TRUE(FileExists(words[verb->fileWord].c_str())) << where << " " << words[verb->fileWord];
            }
            if (verb->labelWord > 0 && size_t(verb->labelWord) < words.size()) {
                EXPECT_TRUE(hasLabel(words[verb->labelWord])) << where << " " << words[verb->labelWord];
            }
            if (words[0] == "Play_Music") {
                EXPECT_TRUE(words[1] == "true" || words[1] == "false") << where;
            }
            waits += words[0] == "Pause_Till" && words[1] == "Next" ? 1 : 0;
            replayOffered = replayOffered || words[0] == "enable_replay";
            // Once skip is gone only "quit" closes the story: the player's click must lead to it.
            endsAfterReplay = endsAfterReplay || (replayOffered && words[0] == "quit");
        }
        EXPECT_GE(waits, 2) << path;
        EXPECT_LE(waits, 3) << path;
        EXPECT_TRUE(replayOffered) << path;
        EXPECT_TRUE(endsAfterReplay) << path;
    }
    // Together the four stories show the whole language.
    for (const TStoryVerb& verb : kStoryVerbs)
        EXPECT_EQ(verbsUsed.count(verb.name), 1u) << verb.name;
}

namespace {

// A box on the 800 x 600 screen; empty until a point is added.
struct TScreenBox {
    float left = 1e9f;
    float top = 1e9f;
    float right = -1e9f;
    float bottom = -1e9f;

    void Add(float x, float y)
    {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    bool Meets(const TScreenBox& other) const
    {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    std::string Describe() const
    {
        std::ostringstream text;
        text << "(" << int(left) << ", " << int(top) << ") to (" << int(right) << ", " << int(bottom) << ")";
        return text.str();
    }
};

// A picture's size and its solid part (alpha half or more) in its own pixels.
struct TPictureExtent {
    float width = 0;
    float height = 0;
    TScreenBox solid;
};

TPictureExtent ExtentOf(const std::string& name)
{
    TPictureExtent extent;
    TDecodedImage image;
    if (!LoadPngImage(name.c_str(), image)) {
        ADD_FAILURE() << name;
        return extent;
    }
    extent.width = float(image.GetWidth());
    extent.height = float(image.GetHeight());
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            if (PixelAt(image, x, y) >> 24 >= 0x80u) {
                extent.solid.Add(float(x), float(y));
                extent.solid.Add(float(x + 1), float(y + 1));
            }
        }
    }
    return extent;
}

// The solid part of a picture drawn centred on (x, y) at the scale (a negative one mirrors it).
TScreenBox PlacedPictureBox(const std::string& name, float x, float y, float scaleX, float scaleY)
{
    const TPictureExtent extent = ExtentOf(name);
    TScreenBox box;
    for (float u : {extent.solid.left, extent.solid.right}) {
        for (float v : {extent.solid.top, extent.solid.bottom})
            box.Add(x + (u - extent.width / 2) * scaleX, y + (v - extent.height / 2) * scaleY);
    }
    return box;
}

// An object of a story scene as the script leaves it: its picture (2D) or model (3D), where it
// stands, its scale, its turn in degrees (3D) and how solid it is.
struct TStoryFigure {
    bool model = false;
    std::string picture;
    TVec3 position{0.0f, 0.0f, 0.0f};
    TVec3 scale{1.0f, 1.0f, 1.0f};
    TVec3 rotation{180.0f, 0.0f, 0.0f};
    float alpha = 1.0f;
};

TVec3 VectorAt(const std::vector<std::string>& words, size_t first, size_t count, float rest)
{
    float values[3] = {rest, rest, rest};
    for (size_t i = 0; i < count && first + i < words.size(); ++i)
        values[i] = float(std::atof(words[first + i].c_str()));
    return TVec3(values[0], values[1], values[2]);
}

// The scene after the event, each move, scaling, turn and fade taken at once to its end (a
// swing to its far end: its near end is where the object stood before).
void ApplyStoryEvent(const std::vector<std::string>& words, std::map<std::string, TStoryFigure>& scene)
{
    const std::string& verb = words[0];
    if (words.size() < 2)
        return;
    if (verb == "Create_Image" || verb == "Create_Image_3D") {
        scene[words[1]].model = verb == "Create_Image_3D";
        return;
    }
    if (verb == "Destroy_Image" || verb == "Destroy_Image_3D") {
        scene.erase(words[1]);
        return;
    }
    const auto found = scene.find(words[1]);
    if (found == scene.end() || words.size() < 3)
        return;
    TStoryFigure& figure = found->second;
    if (verb == "Set_Image_Texture" || verb == "Set_Image_Animated_Texture" || verb == "Set_Image_3D_Model")
        figure.picture = words[2];
    else if (verb == "Set_Image_Possition")
        figure.position = VectorAt(words, 2, 2, 0.0f);
    else if (verb == "Set_Image_3D_Possition")
        figure.position = VectorAt(words, 2, 3, 0.0f);
    else if (verb == "Set_Image_Scale")
        figure.scale = VectorAt(words, 2, 2, 1.0f);
    else if (verb == "Set_Image_3D_Scale")
        figure.scale = VectorAt(words, 2, 3, 1.0f);
    else if (verb == "Set_Image_3D_Rotation")
        figure.rotation = VectorAt(words, 2, 3, 0.0f);
    else if (verb == "Set_Image_Alpha" || verb == "Set_Image_3D_Alpha")
        figure.alpha = float(std::atof(words[2].c_str()));
    else if ((verb == "Set_Image_Effect" || verb == "Set_Image_3D_Effect") && words.size() >= 5) {
        // Effects 0 to 3 move, scale, turn and fade; the 3D effects 4 to 7 swing the same.
        const int kind = std::atoi(words[2].c_str());
        const int property = figure.model && kind < 8 ? kind % 4 : kind;
        const size_t axes = figure.model ? 3 : 2;
        if (property == 0)
            figure.position = VectorAt(words, 4, axes, 0.0f);
        else if (property == 1)
            figure.scale = VectorAt(words, 4, axes, 1.0f);
        else if (property == 2 && figure.model)
            figure.rotation = VectorAt(words, 4, 3, 0.0f);
        else if (property == 3)
            figure.alpha = float(std::atof(words[4].c_str()));
    }
}

// The screen box of a 3D object's model at rest, placed, scaled and turned as the story window
// places its 3D images.
TScreenBox PlacedModelBox(TAssetManager& assets, const TStoryFigure& figure)
{
    TScreenBox box;
    const std::string name = figure.picture + "<MaxScene>";
    const std::shared_ptr<TModel> model = CastToModel(assets.LoadAsset(name.c_str(), true, false));
    if (model == nullptr) {
        ADD_FAILURE() << name;
        return box;
    }
    MouseObject3D object;
    object.SetScale(figure.scale);
    object.SetRotation(figure.rotation * float(kPi / 180.0));
    object.SetOffset(figure.position);
    const TMat4 world = object.GetWorld();
    for (auto part = model->GetMeshData().Begin(); part != model->GetMeshData().End(); ++part) {
        const TMeshVertex* vertices = part->mesh->GetVertices();
        for (uint32_t i = 0; vertices != nullptr && i < part->mesh->GetVertexCount(); ++i) {
            const TVec3 placed = vertices[i].position * world;
            box.Add(placed.x, placed.y);
        }
    }
    return box;
}

// People are the pictures of the shop's owner, staff and customers; pets the 3D models.
bool IsPerson(const TStoryFigure& figure)
{
    if (figure.model)
        return false;
    for (const char* start : {"customers/", "employees/", "main_menu/pella"}) {
        if (figure.picture.rfind(start, 0) == 0)
            return true;
    }
    return false;
}

bool IsPet(const TStoryFigure& figure)
{
    return figure.model && figure.picture.rfind("cats/", 0) == 0;
}

} // namespace

// Every page of every comic keeps its figures clear of the caption box along the bottom and of
// the skip button in the top right corner: a pet the page shows stands whole above them (it is
// small: a part hidden is most of it), and a person's upper half, head and shoulders, does.
// The figures are checked at each moment of the script with every move already at its end.
TEST_F(GameSampleAssets, EveryComicPageShowsItsPetsWholeAndItsPeoplesFacesAboveTheCaption)
{
    TAssetManager assets; // no loader thread: the containers load on this thread
    const TScreenBox skipButton = PlacedPictureBox("buttons/buttonup.png", 713.0f, 33.0f, 1.0f, 1.0f);
    for (int comic = 1; comic <= 4; ++comic) {
        const std::string path = "comics/comic_" + std::to_string(comic) + ".cms";
        std::vector<TStoryEvent> events = ReadStoryScript(path).events;
        std::stable_sort(events.begin(), events.end(),
            [](const TStoryEvent& a, const TStoryEvent& b) { return a.time < b.time; });
        std::map<std::string, TStoryFigure> scene;
        std::set<std::string> faults;
        for (size_t at = 0; at < events.size(); ++at) {
            ApplyStoryEvent(events[at].words, scene);
            if (at + 1 < events.size() && events[at + 1].time == events[at].time)
                continue;
            TScreenBox caption;
            for (const auto& [name, figure] : scene) {
                if (figure.picture == "comics/caption.png")
                    caption = PlacedPictureBox(figure.picture, figure.position.x, figure.position.y, 1.0f, 1.0f);
            }
            for (const auto& [name, figure] : scene) {
                if (figure.alpha <= 0.0f || !(IsPerson(figure) || IsPet(figure)))
                    continue;
                TScreenBox shown = IsPet(figure)
                    ? PlacedModelBox(assets, figure)
                    : PlacedPictureBox(
                          figure.picture, figure.position.x, figure.position.y, figure.scale.x, figure.scale.y);
                if (IsPerson(figure))
                    shown.bottom = (shown.top + shown.bottom) / 2;
                const std::string where = path + " " + name + " at " + shown.Describe();
                if (shown.Meets(caption))
                    faults.insert(where + " under the caption " + caption.Describe());
                if (shown.Meets(skipButton))
                    faults.insert(where + " under the skip button " + skipButton.Describe());
            }
        }
        for (const std::string& fault : faults)
            ADD_FAILURE() << fault;
    }
}

namespace {

// The share of the pixels in which two pictures of one size differ.
double ShareOfPixelsThatDiffer(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b)
{
    if (a.empty() || a.size() != b.size())
        return 1.0;
    size_t differ = 0;
    for (size_t i = 0; i < a.size(); ++i)
        differ += a[i] != b[i] ? 1 : 0;
    return double(differ) / double(a.size());
}

uint32_t AlphaAt(const TDecodedImage& image, int x, int y)
{
    return PixelAt(image, x, y) >> 24;
}

// The five layer pictures of the hidden cats' room, back to front, each the screen's size.
void LoadHiddenCatsLayers(std::vector<TDecodedImage>& layers)
{
    layers = std::vector<TDecodedImage>(5);
    for (int layer = 0; layer < 5; ++layer) {
        const std::string name = "minigames/cns/cns_layer_" + std::to_string(layer + 1) + ".png";
        ASSERT_TRUE(LoadPngImage(name.c_str(), layers[size_t(layer)])) << name;
        ASSERT_EQ(layers[size_t(layer)].GetWidth(), 800) << name;
        ASSERT_EQ(layers[size_t(layer)].GetHeight(), 600) << name;
    }
}

// Is the point solid in one of the layer pictures in front of the layer (1 to 5)? The cats of
// a layer stand in front of its own picture.
bool CoveredInFront(const std::vector<TDecodedImage>& layers, int layer, int x, int y)
{
    for (int front = layer; front < 5; ++front) {
        if (AlphaAt(layers[size_t(front)], x, y) > 0x80u)
            return true;
    }
    return false;
}

// The points on a grid of the step over the box around (x, y), on the screen, that the layers
// in front of the layer leave open; all counts the points looked at.
struct ShownPoints {
    int open = 0;
    int all = 0;
};

ShownPoints ShownAround(const std::vector<TDecodedImage>& layers, int layer, int x, int y, const TRect& box, int step)
{
    ShownPoints shown;
    for (int py = y + box.top; py < y + box.bottom; py += step) {
        for (int px = x + box.left; px < x + box.right; px += step) {
            if (px < 0 || px >= 800 || py < 0 || py >= 600)
                continue;
            ++shown.all;
            shown.open += CoveredInFront(layers, layer, px, py) ? 0 : 1;
        }
    }
    return shown;
}

} // namespace

TEST_F(GameSampleAssets, TheRecordPlayersPicturesFitTheProgressScreen)
{
    const TPictureCase cases[] = {
        // Centred on (400, 300), the three lie over one another.
        {"progress/player.png", 560, 460},
        {"progress/playeroff.png", 560, 460},
        {"progress/glass.png", 560, 460},
        {"progress/record.png", 216, 216},
        {"progress/stack.png", 170, 190},
        {"progress/song_button_up.png", 34, 34},
        {"progress/song_button_over.png", 34, 34},
        {"progress/song_button_down.png", 34, 34},
    };
    for (const TPictureCase& picture : cases)
        ExpectPictureAtItsSize(picture);
    for (const char* name : {"progress/player.png", "progress/record.png", "progress/stack.png",
             "progress/song_button_up.png", "progress/song_button_over.png", "progress/song_button_down.png"}) {
        TDecodedImage image;
        ASSERT_TRUE(LoadPngImage(name, image)) << name;
        ExpectShapeOnClearGround(image, name);
    }

    // The unlit player is the same player: only the power light differs, so that the blink
    // shows no jump.
    const double lightShare = ShareOfPixelsThatDiffer(PixelsOf("progress/player.png"), PixelsOf("progress/playeroff.png"));
    EXPECT_GT(lightShare, 0.0);
    EXPECT_LT(lightShare, 0.01);
    // The three looks of a level button are told apart.
    const std::vector<std::uint32_t> up = PixelsOf("progress/song_button_up.png");
    EXPECT_GT(ShareOfPixelsThatDiffer(up, PixelsOf("progress/song_button_over.png")), 0.1);
    EXPECT_GT(ShareOfPixelsThatDiffer(up, PixelsOf("progress/song_button_down.png")), 0.1);

    // The glass lets the record's texts through: the record's middle (the screen's (490,
    // 245)) shows through a nearly clear pane.
    TDecodedImage glass;
    ASSERT_TRUE(LoadPngImage("progress/glass.png", glass));
    for (const auto& text : {std::make_pair(490, 215), std::make_pair(490, 270), std::make_pair(420, 270)})
        EXPECT_LT(AlphaAt(glass, text.first - 120, text.second - 70), 0x60u) << text.first << ", " << text.second;
}

TEST_F(GameSampleAssets, TheTrophyCabinetsPicturesFitWhereTheCabinetPlacesThem)
{
    std::vector<TPictureCase> cases = {
        {"trophies/trophies_bg.png", 800, 600},
        {"trophies/lock.png", 48, 48},
        {"trophies/trophy_button_up.png", 66, 66},
        {"trophies/trophy_button_hover.png", 66, 66},
        {"trophies/trophy_button_down.png", 66, 66},
    };
    for (const char* skin : {"locked", "bronze", "silver", "gold"})
        cases.push_back({std::string("trophies/textures/") + skin + ".png", 256, 256});
    for (const TPictureCase& picture : cases)
        ExpectPictureAtItsSize(picture);

    // The cabinet stands behind every button, the stage, the texts, the title and the OK
    // button, and leaves the screen's corners to the paw backdrop.
    TDecodedImage cabinet;
    ASSERT_TRUE(LoadPngImage("trophies/trophies_bg.png", cabinet));
    ExpectShapeOnClearGround(cabinet, "trophies/trophies_bg.png");
    const std::pair<int, int> covered[] = {{135, 185}, {207, 473}, {279, 473}, {495, 473}, {567, 185}, {639, 473},
        {390, 280}, {390, 345}, {390, 405}, {185, 115}, {390, 535}};
    for (const auto& point : covered)
        EXPECT_EQ(AlphaAt(cabinet, point.first, point.second), 0xFFu) << point.first << ", " << point.second;

    // Hovered and pressed frames look unlike the frame at rest.
    const std::vector<std::uint32_t> frame = PixelsOf("trophies/trophy_button_up.png");
    EXPECT_GT(ShareOfPixelsThatDiffer(frame, PixelsOf("trophies/trophy_button_hover.png")), 0.1);
    EXPECT_GT(ShareOfPixelsThatDiffer(frame, PixelsOf("trophies/trophy_button_down.png")), 0.1);
}

// Each trophy's name (size 24, one-pixel outline, centred on (390, 365)) and description
// (size 18, centred on (390, 405)), both wrapped at 300 as the cabinet lays them out, lie on
// the plaque under the stage, which stands clear of the icon buttons beside it (their frames
// end at 237 and begin at 537).
TEST_F(GameSampleAssets, EveryTrophysNameAndDescriptionLieOnThePlaqueClearOfTheButtons)
{
    TDecodedImage cabinet;
    ASSERT_TRUE(LoadPngImage("trophies/trophies_bg.png", cabinet));
    const auto onPlaque = [&cabinet](int x, int y) {
        const std::uint32_t pixel = PixelAt(cabinet, x, y);
        return ((pixel >> 16) & 0xFFu) >= 240 && ((pixel >> 8) & 0xFFu) >= 235 && (pixel & 0xFFu) >= 220;
    };
    for (const int y : {340, 380, 420}) {
        EXPECT_FALSE(onPlaque(239, y)) << "the plaque reaches the left buttons at row " << y;
        EXPECT_FALSE(onPlaque(535, y)) << "the plaque reaches the right buttons at row " << y;
    }
    TStringTable table;
    ASSERT_TRUE(table.LoadStringTable("strings.xml"));
    struct Line {
        const char* label;
        int size;
        int outline;
        int y;
    };
    for (const Line line : {Line{"trophy_label_%d", 24, 1, 365}, Line{"trophy_description_%d", 18, 0, 405}}) {
        for (int trophy = 1; trophy <= 24; ++trophy) {
            const TString name = TString::Format(line.label, trophy);
            const TString text = LabelText(table, name.c_str());
            const TRect box = DrawnBox({"fonts/advert.mvec", line.size, line.outline, 300, 390, line.y, 1, 1, 0}, text);
            const int middle = (box.top + box.bottom) / 2;
            EXPECT_TRUE(onPlaque(box.left - 2, middle) && onPlaque(box.right + 1, middle)
                && onPlaque(box.left - 2, box.bottom - 1) && onPlaque(box.right + 1, box.bottom - 1))
                << name.c_str() << " \"" << text.c_str() << "\" spans " << box.left << " to " << box.right << ", "
                << box.top << " to " << box.bottom;
        }
    }
}

// A label of the progress screen's play, back or forward button as the button lays it out:
// the headline font at the push button's label size, wrapped at the width of the button's
// picture, each line centred on it and the whole centred on the button's middle, with its
// one-pixel outline.
TRect ButtonLabelBox(const TString& text, int pictureWidth)
{
    TRect box = DrawnBox({"fonts/advert.mvec", 18, 1, pictureWidth, 0, 0, 1, 1, TextPackage::kCentreOnBox}, text);
    box.left -= 1;
    box.top -= 1;
    box.right += 1;
    box.bottom += 1;
    return box;
}

// The deep blue face of the frame, not its ring, its rim or the ground around it.
bool IsFrameFace(uint32_t pixel)
{
    return pixel >> 24 == 0xFFu && (pixel & 0xFFu) >= ((pixel >> 16) & 0xFFu) + 40;
}

TEST_F(GameSampleAssets, EveryLabelOfTheProgressScreensButtonsLiesOnItsFramesFace)
{
    TStringTable table;
    ASSERT_TRUE(table.LoadStringTable("strings.xml"));
    struct Label {
        TString text;
        float scale;
    };
    // Back and forward are drawn at three quarters of the frame's size, play at its size with
    // every level's number.
    std::vector<Label> labels = {{LabelText(table, "prog_back"), 0.75f}, {LabelText(table, "prog_next"), 0.75f}};
    for (const char* name : {"prog_play", "prog_retry"}) {
        for (int level = 1; level <= 48; ++level) {
            TString text = LabelText(table, name);
            ReplaceFirst(text, "[1]", IntToString(level));
            labels.push_back({text, 1.0f});
        }
    }
    for (const char* look : {"up", "hover", "down"}) {
        const std::string name = std::string("trophies/trophy_button_") + look + ".png";
        TDecodedImage frame;
        ASSERT_TRUE(LoadPngImage(name.c_str(), frame)) << name;
        for (const Label& label : labels) {
            ASSERT_FALSE(label.text.IsEmpty());
            const TRect box = ButtonLabelBox(label.text, frame.GetWidth());
            // Round the box's edge, a point every two pixels, each where the scaled picture puts it.
            int off = 0;
            const auto countOffFace = [&](int x, int y) {
                const int px = int(std::floor(frame.GetWidth() / 2.0 + x / label.scale));
                const int py = int(std::floor(frame.GetHeight() / 2.0 + y / label.scale));
                const bool inside = px >= 0 && py >= 0 && px < frame.GetWidth() && py < frame.GetHeight();
                off += inside && IsFrameFace(PixelAt(frame, px, py)) ? 0 : 1;
            };
            for (int x = box.left; x <= box.right; x += 2) {
                countOffFace(x, box.top);
                countOffFace(x, box.bottom);
            }
            for (int y = box.top; y <= box.bottom; y += 2) {
                countOffFace(box.left, y);
                countOffFace(box.right, y);
            }
            EXPECT_EQ(off, 0) << name << ": \"" << label.text.c_str() << "\" at scale " << label.scale << ": box "
                              << box.left << ", " << box.top << " to " << box.right << ", " << box.bottom;
        }
    }
    DeleteFontTables();
}

// The report's verdict is drawn large over its dark field on the report's paper; a verdict
// wider than the field spills its grey letters onto the light paper, and past the paper's edge.
TEST_F(GameSampleAssets, EveryVerdictOfTheReportLiesWithinItsField)
{
    TStringTable table;
    ASSERT_TRUE(table.LoadStringTable("strings.xml"));
    TDecodedImage paper;
    ASSERT_TRUE(LoadPngImage("backgrounds/report_paper.png", paper));
    const TRect field = ReportFieldAround(paper, 160, 355);
    for (const char* kind : {"fail", "pass", "exp"}) {
        for (int variant = 1; variant <= 4; ++variant) {
            const std::string name = std::string("store_comp_") + kind + "_" + std::to_string(variant);
            const TString verdict = LabelText(table, name.c_str());
            const TRect box = DrawnBox({"fonts/advert.mvec", 40, 2, 600, 0, 0, 1, 0, 0}, verdict);
            EXPECT_LE(box.right - box.left + 4, field.right - field.left) << name << ": \"" << verdict.c_str() << "\"";
        }
    }
    DeleteFontTables();
}

// The ink of a headline-face text within its laid-out box, outline included: the face inks
// a line from 0.08 of its size under the line's top (the capitals, with a 2-pixel outline)
// to 0.8 (the foot of the letters) or 0.92 (the descenders); a wider outline reaches that
// much further.
TRect HeadlineInk(const TextLook& look, const TString& text)
{
    TRect box = DrawnBox(look, text);
    const int lines = std::max(1, int(std::lround(double(box.bottom - box.top) / look.size)));
    const int spread = look.outline - 2;
    box.left -= look.outline;
    box.right += look.outline;
    const std::string letters = text.c_str();
    const bool descends = letters.find_first_of("gjpqy,;") != std::string::npos;
    box.bottom = box.top + (lines - 1) * look.size + look.size * (descends ? 92 : 80) / 100 + spread;
    box.top += look.size * 8 / 100 - spread;
    return box;
}

// The ink of a text of the report's left column as the report lays it out: centred across
// x = 160, hanging from its row.
TRect ReportLineBox(int y, int size, int outline, int wrapWidth, const TString& text)
{
    return HeadlineInk({"fonts/advert.mvec", size, outline, wrapWidth, 160, y, 0, 1, 0}, text);
}

std::string BoxText(const TRect& box)
{
    return std::to_string(box.left) + ", " + std::to_string(box.top) + " to " + std::to_string(box.right) + ", "
        + std::to_string(box.bottom);
}

// Down the report's left column: the goal stamp (met or missed) on its field, under the goal
// line and over the expert goal line; the gold expert stamp on the paper between the expert
// goal line and the verdict's field; every verdict on its field, over the earned line. A field
// that reaches into a stamp hides its letters' dark outline.
TEST_F(GameSampleAssets, TheReportsStampsAndVerdictsLieClearOfEachOthersFields)
{
    TStringTable table;
    ASSERT_TRUE(table.LoadStringTable("strings.xml"));
    TDecodedImage reportPaper;
    ASSERT_TRUE(LoadPngImage("backgrounds/report_paper.png", reportPaper));
    const TRect stampPlate = ReportFieldAround(reportPaper, 160, 257);
    const TRect verdictPlate = ReportFieldAround(reportPaper, 160, 355);
    TString goalText = LabelText(table, "report_norm_goal");
    ReplaceFirst(goalText, "[1]", "9999");
    TString expertText = LabelText(table, "report_exp_goal");
    ReplaceFirst(expertText, "[1]", "9999");
    TString earnedText = LabelText(table, "store_comp_earned");
    ReplaceFirst(earnedText, "[1]", "9999");
    const TRect goalLine = ReportLineBox(218, 20, 0, 400, goalText);
    const TRect expertLine = ReportLineBox(275, 20, 0, 400, expertText);
    const TRect earnedLine = ReportLineBox(377, 20, 0, 400, earnedText);
    // A strip of paper between a stamp and a plate it is not on, and of plate round a text.
    const int paper = 6, rim = 3;
    const auto within = [rim](const TRect& inner, const TRect& outer) {
        return inner.left >= outer.left + rim && inner.right + rim <= outer.right && inner.top >= outer.top + rim
            && inner.bottom + rim <= outer.bottom;
    };

    EXPECT_LE(goalLine.bottom, stampPlate.top) << "goal line " << BoxText(goalLine);
    EXPECT_LE(stampPlate.bottom, expertLine.top) << "expert goal line " << BoxText(expertLine);
    for (const char* label : {"goal_complete", "goal_missed"}) {
        const TRect stamp = ReportLineBox(244, 30, 2, 200, LabelText(table, label));
        EXPECT_TRUE(within(stamp, stampPlate)) << label << ": " << BoxText(stamp) << ", plate " << BoxText(stampPlate);
    }
    const TRect expertStamp = ReportLineBox(305, 30, 2, 200, LabelText(table, "goal_complete"));
    EXPECT_LE(expertLine.bottom, expertStamp.top) << "expert stamp " << BoxText(expertStamp);
    EXPECT_LE(expertStamp.bottom + paper, verdictPlate.top)
        << "expert stamp " << BoxText(expertStamp) << ", verdict plate " << BoxText(verdictPlate);
    EXPECT_LE(verdictPlate.bottom, earnedLine.top) << "earned line " << BoxText(earnedLine);
    for (const char* kind : {"fail", "pass", "exp"}) {
        for (int variant = 1; variant <= 4; ++variant) {
            const std::string name = std::string("store_comp_") + kind + "_" + std::to_string(variant);
            const TRect verdict = ReportLineBox(336, 40, 2, 600, LabelText(table, name.c_str()));
            EXPECT_TRUE(within(verdict, verdictPlate))
                << name << ": " << BoxText(verdict) << ", plate " << BoxText(verdictPlate);
        }
    }
    DeleteFontTables();
}

TEST_F(GameSampleAssets, EveryTrophyHasItsOwnIconInEachMedal)
{
    const char* const medals[] = {"bronze", "silver", "golden"};
    std::vector<std::vector<std::uint32_t>> icons[3];
    for (int medal = 0; medal < 3; ++medal) {
        for (int number = 1; number <= 24; ++number) {
            const std::string name
                = std::string("trophies/") + medals[medal] + "/icon_" + std::to_string(number) + ".png";
            ExpectPictureAtItsSize({name, 48, 48});
            TDecodedImage image;
            ASSERT_TRUE(LoadPngImage(name.c_str(), image)) << name;
            ExpectShapeOnClearGround(image, name);
            icons[medal].push_back(PixelsOf(name));
        }
    }
    for (int medal = 0; medal < 3; ++medal) {
        for (int a = 0; a < 24; ++a) {
            for (int b = a + 1; b < 24; ++b) {
                EXPECT_GT(ShareOfPixelsThatDiffer(icons[medal][a], icons[medal][b]), 0.02)
                    << medals[medal] << " icons " << a + 1 << " and " << b + 1;
            }
            // The same emblem in another medal's tone.
            if (medal > 0) {
                EXPECT_GT(ShareOfPixelsThatDiffer(icons[0][a], icons[medal][a]), 0.3) << medals[medal] << " " << a + 1;
            }
        }
    }
}

TEST_F(GameSampleAssets, TheLargeDialogLiesUnderEveryOptionsControlAndTheShopPictureIsAJpeg)
{
    TDecodedImage panel;
    ASSERT_TRUE(LoadPngImage("backgrounds/largedialog.png", panel));
    TDecodedImage dialog;
    ASSERT_TRUE(LoadPngImage("backgrounds/dialog.png", dialog));
    EXPECT_GT(panel.GetWidth() * panel.GetHeight(), dialog.GetWidth() * dialog.GetHeight());
    // Centred on the screen's middle: the title's left end, the slider rails' ends, the check
    // boxes and the help button.
    const int middleX = panel.GetWidth() / 2, middleY = panel.GetHeight() / 2;
    const std::pair<int, int> controls[] = {{-160, -180}, {-158, -108}, {-150, -80}, {140, -20}, {-141, 100},
        {160, 100}, {-75, 135}, {75, 135}, {-5, 190}, {170, 190}};
    for (const auto& control : controls) {
        EXPECT_EQ(AlphaAt(panel, middleX + control.first, middleY + control.second), 0xFFu)
            << control.first << ", " << control.second;
    }

    TDecodedImage shop;
    ASSERT_TRUE(LoadJpegImage("backgrounds/gamebackground.jpg", shop));
    EXPECT_EQ(shop.GetWidth(), 800);
    EXPECT_EQ(shop.GetHeight(), 600);
}

// The first row under a dialog panel's blue header band, down its middle column.
int HeaderBandEnd(const TDecodedImage& panel)
{
    const int middle = panel.GetWidth() / 2;
    const auto isBand = [&panel, middle](int y) {
        const uint32_t pixel = PixelAt(panel, middle, y);
        return (pixel & 0xFF) > (pixel >> 16 & 0xFF) + 40;
    };
    int y = 0;
    while (y < panel.GetHeight() && !isBand(y))
        ++y;
    while (y < panel.GetHeight() && isBand(y))
        ++y;
    return y;
}

// A dialog's title and the first text under it, as the dialog places them on the 800 x 600
// screen over its panel picture centred at (400, 300).
struct TDialogTitleCase {
    const char* dialog;
    const char* panel;
    int titleY;  // the middle of a centred title's line, or the top of a hanging one
    bool centred;
    int size;
    int outline; // the title's outline width
    double below; // how far under the middle its letters reach, as a share of the size
    int bodyTop;
    int margin = 3; // the least room between the band's edge and the title or the text
};

TEST_F(GameSampleAssets, DialogTitlesLieWhollyOnTheirPanelsHeaderBandAndTheirTextsUnderIt)
{
    // The heading fonts' capitals reach 0.4 of the size above a centred line's middle and 0.25
    // under it, the descenders 0.4. The tutorial's titles ("Shop tips", "Catnip!") reach 0.3
    // under it with their descenders, and its text begins five rows under them: its band's
    // edge lies between the two.
    const int scriptTitle = 155 + 56 / 2;
    const TDialogTitleCase cases[] = {
        {"yes/no question", "backgrounds/dialog.png", scriptTitle, true, 30, 0, 0.4, 222},
        {"message with OK", "backgrounds/dialog.png", scriptTitle, true, 30, 0, 0.4, 222},
        {"help page", "backgrounds/dialog.png", scriptTitle, true, 30, 0, 0.4, 221},
        {"name prompt over its text box", "backgrounds/dialog.png", scriptTitle, true, 30, 0, 0.4, 254},
        {"tutorial's dialog box", "backgrounds/tutorialdialog.png", 205, true, 30, 3, 0.3, 222, 1},
        {"pause dialog over its first buttons", "backgrounds/pausedialog.png", 220, true, 35, 3, 0.4, 290 - 16},
        {"minigame's result", "backgrounds/dialog.png", 195, false, 18, 2, 0.4, 300 - 20},
        {"options over the sound label", "backgrounds/largedialog.png", 300 - 175, true, 40, 3, 0.4, 300 - 108 - 10},
    };
    for (const TDialogTitleCase& title : cases) {
        const int margin = title.margin;
        TDecodedImage panel;
        ASSERT_TRUE(LoadPngImage(title.panel, panel)) << title.panel;
        const int panelTop = 300 - panel.GetHeight() / 2;
        const int bandEnd = panelTop + HeaderBandEnd(panel);
        const int above = title.size * 4 / 10 + title.outline;
        const int under = int(title.size * title.below) + title.outline;
        const int top = title.centred ? title.titleY - above : title.titleY;
        const int bottom = title.centred ? title.titleY + under : title.titleY + above + under;
        EXPECT_GE(top, panelTop + margin) << title.dialog;
        EXPECT_LE(bottom + margin, bandEnd)
            << title.dialog << ": title " << top << " to " << bottom << ", band ends at " << bandEnd;
        EXPECT_GE(title.bodyTop, bandEnd + margin) << title.dialog << ": band ends at " << bandEnd;
    }
}

// The texts each tutorial shows in its dialog box, under a title: a "SetText" with no host
// word after a "SetTitle" that names a label, up to the "SetTitle" that empties it.
std::vector<std::string> TutorialDialogTexts()
{
    std::vector<std::string> labels;
    for (const auto& entry : std::filesystem::directory_iterator("assets/tutorials")) {
        std::ifstream file(entry.path());
        bool titled = false;
        std::string line;
        while (std::getline(file, line)) {
            std::istringstream words(line);
            std::string command;
            std::string first;
            std::string second;
            words >> command >> first >> second;
            if (command == "SetTitle") {
                titled = !first.empty();
            } else if (command == "SetText" && titled && second.empty()) {
                labels.push_back(first);
            }
        }
    }
    return labels;
}

// The dialog box centres its text on a fixed point between the title's band and the row of
// three pictures: a text of too many lines grows over both, its first line through the title.
TEST_F(GameSampleAssets, EveryTutorialDialogsTextLiesBetweenItsTitleBandAndItsPictures)
{
    TStringTable table;
    ASSERT_TRUE(table.LoadStringTable("strings.xml"));
    TDecodedImage panel;
    ASSERT_TRUE(LoadPngImage("backgrounds/tutorialdialog.png", panel));
    const int bandEnd = 300 - panel.GetHeight() / 2 + HeaderBandEnd(panel);
    const int picturesTop = 350 - 40 / 2;
    const int margin = 3;
    const std::vector<std::string> labels = TutorialDialogTexts();
    ASSERT_FALSE(labels.empty());
    for (const std::string& label : labels) {
        const TRect box
            = DrawnBox({"fonts/keepontruckin.mvec", 23, 0, 300, 400, 265, 1, 1, 0}, LabelText(table, label.c_str()));
        // The text's font leaves the three top rows of its line box empty over the capitals.
        EXPECT_GE(box.top + 3, bandEnd) << label << ": band ends at " << bandEnd;
        EXPECT_LE(box.bottom + margin, picturesTop) << label << ": pictures start at " << picturesTop;
    }
    DeleteFontTables();
}

TEST_F(GameSampleAssets, TheShopsCardsAndUpgradePicturesFitWhereTheShopPlacesThem)
{
    std::vector<TPictureCase> cases = {
        {"shopping/shopping_buy.png", 360, 230},
        {"shopping/shopping_purchased.png", 360, 230},
        {"shopping/shopping_unavailable.png", 360, 230},
        {"shopping/shopping_title.png", 520, 70},
        {"shopping/shopping_scroll.png", 40, 470},
        {"shopping/question.png", 142, 250},
    };
    for (int number = 1; number <= 33; ++number)
        cases.push_back({"shopping/up_" + std::to_string(number) + ".png", 142, 250});
    for (const TPictureCase& picture : cases) {
        ExpectPictureAtItsSize(picture);
        TDecodedImage image;
        ASSERT_TRUE(LoadPngImage(picture.name.c_str(), image)) << picture.name;
        ExpectShapeOnClearGround(image, picture.name);
    }

    // A card lies under everything the shop lays out from its centre: the name, the
    // description's box, the picture's box and the buy button or status text.
    const std::pair<int, int> covered[] = {{-130, -75}, {60, -75}, {-140, -50}, {30, 40}, {85 - 35, -10 - 62},
        {85 + 35, -10 + 62}, {-80, 80}, {80, 80}};
    // The status text of a card that shows one (in the shop's headline face at size 40 with
    // its outline, centred on the foot) lies inside the foot's pale pill: from the text's
    // middle row the pill reaches past both its ends before the pill's rim.
    TStringTable table;
    ASSERT_TRUE(table.LoadStringTable("strings.xml"));
    struct TCardTone {
        const char* name;
        int strongest; // 0 red, 1 green, 2 blue; -1 for a grey
        const char* status; // the status text's label; none under the buy button
        int outline;
    };
    const TCardTone tones[] = {{"shopping/shopping_buy.png", 2, nullptr, 0},
        {"shopping/shopping_purchased.png", 1, "purchased", 4},
        {"shopping/shopping_unavailable.png", -1, "not_available", 0}};
    for (const TCardTone& tone : tones) {
        TDecodedImage card;
        ASSERT_TRUE(LoadPngImage(tone.name, card));
        for (const auto& point : covered)
            EXPECT_EQ(AlphaAt(card, 180 + point.first, 115 + point.second), 0xFFu) << tone.name << " " << point.first;
        if (tone.status != nullptr) {
            const TString text = LabelText(table, tone.status);
            ASSERT_FALSE(text.IsEmpty()) << tone.status;
            const std::unique_ptr<TTextGraphic> graphic = TTextGraphic::Create(
                text, 400, 50, 0, "fonts/advert.mvec", 40, TColor(1.0f, 1.0f, 1.0f, 1.0f));
            TRect bounds;
            graphic->GetTextBounds(bounds, 1.0f);
            const int halfText = (bounds.right - bounds.left) / 2 + tone.outline;
            const auto shade = [&card](int x) {
                const uint32_t pixel = PixelAt(card, x, 115 + 80);
                return int(pixel >> 16 & 0xFF) + int(pixel >> 8 & 0xFF) + int(pixel & 0xFF);
            };
            for (const int side : {-1, 1}) {
                int reach = 0;
                while (reach < 179 && shade(180 + side * (reach + 1)) > shade(180) - 30)
                    ++reach;
                EXPECT_GE(reach, halfText + 4) << tone.name << " \"" << text.c_str() << "\" on side " << side;
            }
        }
        // The description's ground tells the state at a glance.
        const uint32_t pixel = PixelAt(card, 180 - 100, 115 - 20);
        const int channels[] = {int(pixel >> 16 & 0xFF), int(pixel >> 8 & 0xFF), int(pixel & 0xFF)};
        const int spread = *std::max_element(channels, channels + 3) - *std::min_element(channels, channels + 3);
        if (tone.strongest < 0) {
            EXPECT_LT(spread, 12) << tone.name;
        } else {
            EXPECT_GT(spread, 20) << tone.name;
            EXPECT_EQ(std::max_element(channels, channels + 3) - channels, tone.strongest) << tone.name;
        }
    }

    // The trough's groove runs the whole rail, from the screen's y 120 to 560.
    TDecodedImage trough;
    ASSERT_TRUE(LoadPngImage("shopping/shopping_scroll.png", trough));
    for (const int screenY : {120, 340, 560})
        EXPECT_EQ(AlphaAt(trough, 20, screenY - (340 - 235)), 0xFFu) << screenY;

    // Each upgrade shows its own picture, none the question tag's.
    std::vector<std::vector<std::uint32_t>> pictures;
    for (int number = 1; number <= 33; ++number)
        pictures.push_back(PixelsOf("shopping/up_" + std::to_string(number) + ".png"));
    pictures.push_back(PixelsOf("shopping/question.png"));
    for (size_t a = 0; a < pictures.size(); ++a) {
        for (size_t b = a + 1; b < pictures.size(); ++b)
            EXPECT_GT(ShareOfPixelsThatDiffer(pictures[a], pictures[b]), 0.02) << "pictures " << a + 1 << ", " << b + 1;
    }
}

TEST_F(GameSampleAssets, TheComicViewersPageButtonsAndBubblesFitTheViewer)
{
    const TPictureCase cases[] = {
        {"backgrounds/background2.png", 800, 600},
        {"buttons/arrowleft_up.png", 80, 50},
        {"buttons/arrowleft_over.png", 80, 50},
        {"buttons/arrowleft_down.png", 80, 50},
        {"story/bubble.png", 128, 96},
        {"story/bubble_wide.png", 256, 96},
        {"story/pointer.png", 48, 48},
    };
    for (const TPictureCase& picture : cases)
        ExpectPictureAtItsSize(picture);
    for (const char* name : {"buttons/arrowleft_up.png", "buttons/arrowleft_over.png", "buttons/arrowleft_down.png",
             "story/bubble.png", "story/bubble_wide.png", "story/pointer.png"}) {
        TDecodedImage image;
        ASSERT_TRUE(LoadPngImage(name, image)) << name;
        ExpectShapeOnClearGround(image, name);
    }

    // The page covers the whole screen.
    TDecodedImage page;
    ASSERT_TRUE(LoadPngImage("backgrounds/background2.png", page));
    for (const auto& point : {std::make_pair(0, 0), std::make_pair(799, 0), std::make_pair(400, 300),
             std::make_pair(0, 599), std::make_pair(799, 599)})
        EXPECT_EQ(AlphaAt(page, point.first, point.second), 0xFFu) << point.first << ", " << point.second;

    // The three looks of the arrow are told apart.
    const std::vector<std::uint32_t> up = PixelsOf("buttons/arrowleft_up.png");
    EXPECT_GT(ShareOfPixelsThatDiffer(up, PixelsOf("buttons/arrowleft_over.png")), 0.1);
    EXPECT_GT(ShareOfPixelsThatDiffer(up, PixelsOf("buttons/arrowleft_down.png")), 0.1);

    // A bubble is white almost to its edges, so a text stretched into it with a 5-pixel margin
    // stays on white.
    for (const char* name : {"story/bubble.png", "story/bubble_wide.png"}) {
        TDecodedImage bubble;
        ASSERT_TRUE(LoadPngImage(name, bubble));
        const int width = bubble.GetWidth(), height = bubble.GetHeight();
        for (const auto& point : {std::make_pair(width / 2, height / 2), std::make_pair(width / 2, 8),
                 std::make_pair(width / 2, height - 9), std::make_pair(8, height / 2),
                 std::make_pair(width - 9, height / 2)})
            EXPECT_EQ(PixelAt(bubble, point.first, point.second), 0xFFFFFFFFu) << name << " " << point.first;
    }

    // The tail starts at the picture's centre, on the bubble's edge, and reaches down and left.
    TDecodedImage pointer;
    ASSERT_TRUE(LoadPngImage("story/pointer.png", pointer));
    EXPECT_EQ(AlphaAt(pointer, 24, 24), 0xFFu);
    EXPECT_GT(AlphaAt(pointer, 10, 40), 0x80u);
    EXPECT_EQ(AlphaAt(pointer, 40, 40), 0u);
    EXPECT_EQ(AlphaAt(pointer, 10, 8), 0u);
}

namespace {

// The pixel's brightness from 0 (black) to 1 (white), its alpha left aside.
double BrightnessOf(uint32_t pixel)
{
    return (0.299 * (pixel >> 16 & 0xFF) + 0.587 * (pixel >> 8 & 0xFF) + 0.114 * (pixel & 0xFF)) / 255.0;
}

// The darkest and the brightest pixel of the rectangle from (left, top) to (right, bottom).
std::pair<double, double> BrightnessRange(const TDecodedImage& image, int left, int top, int right, int bottom)
{
    double darkest = 1.0, brightest = 0.0;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const double brightness = BrightnessOf(PixelAt(image, x, y));
            darkest = std::min(darkest, brightness);
            brightest = std::max(brightest, brightness);
        }
    }
    return {darkest, brightest};
}

// The mean brightness of the solid pixels.
double MeanSolidBrightness(const TDecodedImage& image)
{
    double sum = 0.0;
    int solid = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            const uint32_t pixel = PixelAt(image, x, y);
            if (pixel >> 24 == 0xFFu) {
                sum += BrightnessOf(pixel);
                ++solid;
            }
        }
    }
    return solid > 0 ? sum / solid : 0.0;
}

// The number of pixels that are not fully opaque: a backdrop has none.
int CountSeeThroughPixels(const TDecodedImage& image)
{
    int seeThrough = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x)
            seeThrough += AlphaAt(image, x, y) == 0xFFu ? 0 : 1;
    }
    return seeThrough;
}


// The minigames centre their nine floor lights on this 3 x 3 grid of cells.
constexpr int kFloorCellWidth = 158;
constexpr int kFloorCellHeight = 144;

} // namespace

TEST_F(GameSampleAssets, TheMinigameBackdropFramesACalmFloorUnderReadableTexts)
{
    ExpectPictureAtItsSize({"minigames/minigame_bg.png", 800, 600});
    TDecodedImage backdrop;
    ASSERT_TRUE(LoadPngImage("minigames/minigame_bg.png", backdrop));
    // It hides the paw backdrop drawn before it everywhere.
    EXPECT_EQ(CountSeeThroughPixels(backdrop), 0);

    // The titles at the top and the score and help lines at the bottom are dark: what lies
    // under them is light.
    const struct {
        const char* where;
        int left, top, right, bottom;
    } textBands[] = {{"title", 150, 8, 650, 42}, {"bottom line", 150, 568, 650, 592}};
    for (const auto& band : textBands)
        EXPECT_GT(BrightnessRange(backdrop, band.left, band.top, band.right, band.bottom).first, 0.7) << band.where;

    // Where the nine lights or a board lie, the floor is plain: no pattern or toy shows
    // through the seams between the lights or round the board's pieces.
    const int left = 400 - 3 * kFloorCellWidth / 2, top = 300 - 3 * kFloorCellHeight / 2;
    const std::pair<double, double> floor
        = BrightnessRange(backdrop, left, top, left + 3 * kFloorCellWidth - 1, top + 3 * kFloorCellHeight - 1);
    EXPECT_LT(floor.second - floor.first, 0.12);
    // The frame round it stands out from the plain floor inside.
    EXPECT_GT(std::abs(BrightnessOf(PixelAt(backdrop, left - 10, 300)) - BrightnessOf(PixelAt(backdrop, left + 5, 300))),
        0.1);
}

TEST_F(GameSampleAssets, TheMinigameFloorLightsFillTheirCellsDimUnlitAndBrightLit)
{
    const char* const colours[] = {"beige", "lightblue", "pink", "purple", "green", "orange", "yellow", "blue"};
    std::vector<std::vector<std::uint32_t>> lit, unlit;
    for (const char* colour : colours) {
        const std::string on = std::string("minigames/") + colour + "_on.png";
        const std::string off = std::string("minigames/") + colour + "_off.png";
        for (const std::string& name : {on, off}) {
            ExpectPictureAtItsSize({name, kFloorCellWidth, kFloorCellHeight});
            TDecodedImage light;
            ASSERT_TRUE(LoadPngImage(name.c_str(), light)) << name;
            ExpectShapeOnClearGround(light, name);
            // A tile under everything that stands on its cell, with a seam to each neighbour.
            const int middleX = kFloorCellWidth / 2, middleY = kFloorCellHeight / 2;
            for (const auto& offset : {std::make_pair(0, 0), std::make_pair(-60, -55), std::make_pair(60, -55),
                     std::make_pair(-60, 55), std::make_pair(60, 55)})
                EXPECT_EQ(AlphaAt(light, middleX + offset.first, middleY + offset.second), 0xFFu) << name;
            for (const auto& edge : {std::make_pair(0, middleY), std::make_pair(kFloorCellWidth - 1, middleY),
                     std::make_pair(middleX, 0), std::make_pair(middleX, kFloorCellHeight - 1)})
                EXPECT_LT(AlphaAt(light, edge.first, edge.second), 0xFFu) << name;
        }
        TDecodedImage onImage, offImage;
        ASSERT_TRUE(LoadPngImage(on.c_str(), onImage));
        ASSERT_TRUE(LoadPngImage(off.c_str(), offImage));
        EXPECT_GT(MeanSolidBrightness(onImage), MeanSolidBrightness(offImage) + 0.1) << colour;
        lit.push_back(PixelsOf(on));
        unlit.push_back(PixelsOf(off));
    }
    // Every colour is told apart from every other, lit and unlit.
    for (size_t a = 0; a < lit.size(); ++a) {
        for (size_t b = a + 1; b < lit.size(); ++b) {
            EXPECT_GT(ShareOfPixelsThatDiffer(lit[a], lit[b]), 0.5) << colours[a] << ", " << colours[b];
            EXPECT_GT(ShareOfPixelsThatDiffer(unlit[a], unlit[b]), 0.5) << colours[a] << ", " << colours[b];
        }
    }
}

namespace {

// The kittens snap through exactly this many frames: the snap's length and its catching
// first half are counted in them.
constexpr int kKittenSnapFrames = 8;
// A ball is drawn at an eighth of its picture and must stay 16 pixels across on screen.
constexpr int kBallPicture = 128;
// The whack-a-mouse mouse plays one loop a second at 8 frames a second, each frame square and
// registered at its middle on the middle of a floor light.
constexpr int kMouseLoopFrames = 8;
constexpr int kMouseFrame = 128;

// Whether something in the frame's cell of the sheet is drawn solid, and all four corners of
// the cell are clear: a shape drawn over the game, not a box.
bool FrameIsAShape(const TDecodedImage& sheet, const TAnimFrame& frame)
{
    const int right = frame.x + frame.w - 1, bottom = frame.y + frame.h - 1;
    for (const auto& corner : {std::make_pair(frame.x, frame.y), std::make_pair(right, frame.y),
             std::make_pair(frame.x, bottom), std::make_pair(right, bottom)}) {
        if (AlphaAt(sheet, corner.first, corner.second) != 0)
            return false;
    }
    for (int y = frame.y; y <= bottom; ++y) {
        for (int x = frame.x; x <= right; ++x) {
            if (AlphaAt(sheet, x, y) == 0xFFu)
                return true;
        }
    }
    return false;
}

bool FramesDiffer(const TDecodedImage& sheet, const TAnimFrame& a, const TAnimFrame& b)
{
    for (int y = 0; y < a.h; ++y) {
        for (int x = 0; x < a.w; ++x) {
            if (PixelAt(sheet, a.x + x, a.y + y) != PixelAt(sheet, b.x + x, b.y + y))
                return true;
        }
    }
    return false;
}

// The leftmost column of the frame's cell (counted from the cell's left) with a solid pixel.
int LeftmostSolidColumn(const TDecodedImage& sheet, const TAnimFrame& frame)
{
    for (int x = 0; x < frame.w; ++x) {
        for (int y = 0; y < frame.h; ++y) {
            if (AlphaAt(sheet, frame.x + x, frame.y + y) == 0xFFu)
                return x;
        }
    }
    return frame.w;
}

// The number of pixels, along the cell's middle row or middle column, that are not clear.
int DrawnAcrossMiddle(const TDecodedImage& sheet, const TAnimFrame& frame, bool alongRow)
{
    const int length = alongRow ? frame.w : frame.h;
    int drawn = 0;
    for (int i = 0; i < length; ++i) {
        const int x = frame.x + (alongRow ? i : frame.w / 2), y = frame.y + (alongRow ? frame.h / 2 : i);
        drawn += AlphaAt(sheet, x, y) != 0 ? 1 : 0;
    }
    return drawn;
}

// The description and its sheet, read as the game reads them.
bool ReadAnimation(const std::string& name, TAnimDescription& description, TDecodedImage& sheet)
{
    if (!TAnimXmlReader::Read(name.c_str(), name.c_str(), description, false))
        return false;
    const std::string sheetName = name.substr(0, name.rfind('/') + 1) + description.imageName.c_str();
    return LoadPngImage(sheetName.c_str(), sheet);
}

} // namespace

TEST_F(GameSampleAssets, TheSlotSymbolsKittensBallsAndTheMouseAreShapesMovingFromFrameToFrame)
{
    std::vector<TAnimationCase> cases = {{"minigames/mouse.xml", kMouseLoopFrames, kMouseFrame, kMouseFrame}};
    for (int item = 1; item <= 6; ++item)
        cases.push_back({"minigames/cat_slots/item_" + std::to_string(item) + ".xml", 2, 128, 128});
    for (const char* fur : {"graw", "brown", "orange", "white"})
        cases.push_back({std::string("minigames/hpc/hungry_cat_") + fur + ".xml", kKittenSnapFrames, 128, 128});
    for (const char* colour : {"blue", "green", "red", "yellow"})
        cases.push_back({std::string("minigames/hpc/ball_") + colour + ".xml", 2, kBallPicture, kBallPicture});
    for (const TAnimationCase& animation : cases) {
        ExpectAnimationOnItsSheet(animation);
        TAnimDescription description;
        TDecodedImage sheet;
        ASSERT_TRUE(ReadAnimation(animation.name, description, sheet)) << animation.name;
        ASSERT_TRUE(sheet.HasAlpha()) << animation.name;
        const int frames = description.GetFrameCount();
        for (int frame = 0; frame < frames; ++frame) {
            EXPECT_TRUE(FrameIsAShape(sheet, description.frames[frame])) << animation.name << " frame " << frame;
            EXPECT_TRUE(FramesDiffer(sheet, description.frames[frame], description.frames[(frame + 1) % frames]))
                << animation.name << " frame " << frame;
        }
    }
}

TEST_F(GameSampleAssets, TheKittensSnapTowardsTheFieldAndTheBallsFillTheirPictures)
{
    for (const char* fur : {"graw", "brown", "orange", "white"}) {
        const std::string name = std::string("minigames/hpc/hungry_cat_") + fur + ".xml";
        TAnimDescription description;
        TDecodedImage sheet;
        ASSERT_TRUE(ReadAnimation(name, description, sheet)) << name;
        ASSERT_EQ(description.GetFrameCount(), kKittenSnapFrames) << name;
        // The game turns every kitten so that the picture's left points into the field: the
        // open mouth reaches further that way than the resting head, and the snap ends near
        // where it began.
        const int resting = LeftmostSolidColumn(sheet, description.frames[0]);
        EXPECT_LT(LeftmostSolidColumn(sheet, description.frames[kKittenSnapFrames / 2 - 1]), resting) << name;
        EXPECT_LE(std::abs(LeftmostSolidColumn(sheet, description.frames[kKittenSnapFrames - 1]) - resting), 3)
            << name;
    }
    for (const char* colour : {"blue", "green", "red", "yellow"}) {
        const std::string name = std::string("minigames/hpc/ball_") + colour + ".xml";
        TAnimDescription description;
        TDecodedImage sheet;
        ASSERT_TRUE(ReadAnimation(name, description, sheet)) << name;
        for (const TAnimFrame& frame : description.frames) {
            EXPECT_EQ(DrawnAcrossMiddle(sheet, frame, true), kBallPicture) << name;
            EXPECT_EQ(DrawnAcrossMiddle(sheet, frame, false), kBallPicture) << name;
        }
    }
}

namespace {

// The topmost and bottommost rows of the frame's cell (counted from the cell's top) with a
// solid pixel, and the mean column of the solid pixels above the cell's middle.
struct TFrameExtent {
    int top = -1;
    int bottom = -1;
    double upperMiddle = 0;
};

TFrameExtent ExtentOf(const TDecodedImage& sheet, const TAnimFrame& frame)
{
    TFrameExtent extent;
    double columns = 0;
    int upperSolid = 0;
    for (int y = 0; y < frame.h; ++y) {
        for (int x = 0; x < frame.w; ++x) {
            if (AlphaAt(sheet, frame.x + x, frame.y + y) != 0xFFu)
                continue;
            extent.top = extent.top < 0 ? y : extent.top;
            extent.bottom = y;
            if (y < frame.h / 2) {
                columns += x;
                ++upperSolid;
            }
        }
    }
    extent.upperMiddle = upperSolid > 0 ? columns / upperSolid : 0;
    return extent;
}

} // namespace

TEST_F(GameSampleAssets, TheMousePopsUpOutOfItsHoleOnTheLightAndLooksBothWays)
{
    TAnimDescription description;
    TDecodedImage sheet;
    ASSERT_TRUE(ReadAnimation("minigames/mouse.xml", description, sheet));
    ASSERT_EQ(description.GetFrameCount(), kMouseLoopFrames);
    // Centred on a light's middle, the picture stays on that light.
    EXPECT_LE(kMouseFrame, kFloorCellWidth);
    EXPECT_LE(kMouseFrame, kFloorCellHeight);
    for (const TAnimFrame& frame : description.frames) {
        EXPECT_EQ(frame.regx, frame.w / 2);
        EXPECT_EQ(frame.regy, frame.h / 2);
    }
    std::vector<TFrameExtent> extents;
    for (const TAnimFrame& frame : description.frames)
        extents.push_back(ExtentOf(sheet, frame));
    // The hole stays where it is, in the lower half: every frame ends on the same row.
    for (int frame = 0; frame < kMouseLoopFrames; ++frame) {
        EXPECT_EQ(extents[frame].bottom, extents[0].bottom) << "frame " << frame;
        EXPECT_GT(extents[frame].bottom, kMouseFrame / 2) << "frame " << frame;
    }
    // The loop starts with the mouse low in its hole and has it well up a few frames on.
    int highest = extents[0].top;
    for (const TFrameExtent& extent : extents)
        highest = std::min(highest, extent.top);
    EXPECT_GE(extents[0].top - highest, 16);
    EXPECT_EQ(extents[kMouseLoopFrames / 4].top, highest);
    // While it is up it turns its head one way and then the other.
    double leftmost = kMouseFrame, rightmost = 0;
    for (const TFrameExtent& extent : extents) {
        leftmost = std::min(leftmost, extent.upperMiddle);
        rightmost = std::max(rightmost, extent.upperMiddle);
    }
    EXPECT_GT(rightmost - leftmost, 1.5);
}

// Whether the pixel of the picture whose top-left corner lies at (left, top) on the screen
// under the screen point is mostly covered (a card may be a little translucent); false off
// the picture.
bool CoveredUnder(const TDecodedImage& image, int left, int top, int x, int y)
{
    const int column = x - left, row = y - top;
    return column >= 0 && row >= 0 && column < image.GetWidth() && row < image.GetHeight()
        && AlphaAt(image, column, row) >= 0xC0u;
}

TEST_F(GameSampleAssets, TheSlotLegendHoldsItsAmountsClearOfTheReelsMat)
{
    // The legend is centred on (45, 300); the game writes its amounts from (85, 230 + 25k)
    // onto it, left and top aligned in the headline face at size 18 with a 1-pixel outline.
    // Every amount's drawn box lies on the legend's card, and the card ends before the
    // outline of the mat round the reels, which begins at x 140.
    TDecodedImage legend;
    ASSERT_TRUE(LoadPngImage("minigames/cat_slots/catslots legend.png", legend));
    const int left = 45 - legend.GetWidth() / 2, top = 300 - legend.GetHeight() / 2;
    TStringTable table;
    ASSERT_TRUE(table.LoadStringTable("strings.xml"));
    const TString prefix = LabelText(table, "_cashstr_equils");
    const int amounts[] = {25, 20, 15, 10, 5, 1};
    for (int k = 0; k < 6; ++k) {
        const TString text = TString::Format("%s%d", prefix, amounts[k]);
        const TRect box = DrawnBox({"fonts/advert.mvec", 18, 1, 200, 85, 230 + 25 * k, 0, 0, 0}, text);
        for (const int x : {box.left, box.right - 1}) {
            for (const int y : {box.top, box.bottom - 1})
                EXPECT_TRUE(CoveredUnder(legend, left, top, x, y)) << text.c_str() << " at " << x << ", " << y;
        }
    }
    int rightmost = -1;
    for (int column = 0; column < legend.GetWidth(); ++column) {
        for (int row = 0; row < legend.GetHeight(); ++row) {
            if (AlphaAt(legend, column, row) != 0)
                rightmost = column;
        }
    }
    EXPECT_LT(left + rightmost, 140);
    DeleteFontTables();
}

TEST_F(GameSampleAssets, TheSlotLegendAndTheMenusEntriesFitWhereTheyAreDrawn)
{
    TDecodedImage legend;
    ASSERT_TRUE(LoadPngImage("minigames/cat_slots/catslots legend.png", legend));
    // The legend's six rows, 25 apart, lie beside the amounts written from y 230 down.
    EXPECT_GE(300 - legend.GetHeight() / 2, 230 - 25);
    EXPECT_LE(300 + legend.GetHeight() / 2, 230 + 6 * 25 + 25);
    ExpectShapeOnClearGround(legend, "legend");

    TStringTable table;
    ASSERT_TRUE(table.LoadStringTable("strings.xml"));
    std::vector<std::vector<std::uint32_t>> screenshots;
    for (const int entry : {1, 2, 3, 5, 4}) {
        const std::string entryName = "minigame_" + std::to_string(entry);
        const std::string base = "minigames/" + entryName;
        ExpectPictureAtItsSize({base + "_thumb.png", 96, 72});
        ExpectPictureAtItsSize({base + "_screenshot.png", 320, 220});
        screenshots.push_back(PixelsOf(base + "_screenshot.png"));
        for (const std::string& label : {entryName + "_title", entryName + "_desc"}) {
            TString text;
            table.LookupString(text, label.c_str(), 0, nullptr);
            EXPECT_FALSE(text.IsEmpty()) << label;
            EXPECT_NE(text, "#####") << label;
        }
    }
    EXPECT_GT(ShareOfPixelsThatDiffer(screenshots[0], screenshots[1]), 0.3);
    // The later games' screenshots are their own too, though the floor games share the floor.
    for (size_t later = 2; later < screenshots.size(); ++later) {
        for (size_t other = 0; other < later; ++other)
            EXPECT_GT(ShareOfPixelsThatDiffer(screenshots[later], screenshots[other]), 0.15) << later << ", " << other;
    }
}

// Kitten memory's menu entry 6 shows its own board, and its labels take the numbers the game
// puts in.
TEST_F(GameSampleAssets, KittenMemorysMenuEntryShowsItsBoardAndItsLabelsTakeTheirNumbers)
{
    ExpectPictureAtItsSize({"minigames/minigame_6_thumb.png", 96, 72});
    ExpectPictureAtItsSize({"minigames/minigame_6_screenshot.png", 320, 220});
    // The same floor as whack-a-mouse's, lit elsewhere and with a kitten in place of the mice.
    EXPECT_GT(ShareOfPixelsThatDiffer(
                  PixelsOf("minigames/minigame_6_screenshot.png"), PixelsOf("minigames/minigame_5_screenshot.png")),
        0.02);
    TStringTable table;
    ASSERT_TRUE(table.LoadStringTable("strings.xml"));
    const struct {
        const char* label;
        std::vector<std::string> marks;
    } labels[] = {{"minigame_6_title", {}}, {"minigame_6_desc", {}}, {"cat_memory_help", {"[1]", "[2]", "[3]"}},
        {"minigame_memory_report", {"[1]", "[2]"}}};
    for (const auto& row : labels) {
        TString text;
        table.LookupString(text, row.label, 0, nullptr);
        EXPECT_FALSE(text.IsEmpty()) << row.label;
        EXPECT_NE(text, "#####") << row.label;
        for (const std::string& mark : row.marks) {
            EXPECT_NE(std::string(text.c_str()).find(mark), std::string::npos) << row.label << " " << mark;
        }
    }
}

// The arcade names each minigame as the minigame's own screen titles itself, where the two
// take their names from different labels.
TEST_F(GameSampleAssets, TheArcadeNamesEachMinigameAsItsOwnScreenDoes)
{
    TStringTable table;
    ASSERT_TRUE(table.LoadStringTable("strings.xml"));
    const struct {
        const char* entry;
        const char* screen;
    } names[] = {{"minigame_1_title", "cat_slots"}, {"minigame_2_title", "hpc_title"},
        {"minigame_3_title", "lg_title"}, {"minigame_8_title", "cat_n_sneak"}};
    for (const auto& name : names) {
        TString entry;
        TString screen;
        table.LookupString(entry, name.entry, 0, nullptr);
        table.LookupString(screen, name.screen, 0, nullptr);
        EXPECT_STREQ(entry.c_str(), screen.c_str()) << name.entry << " and " << name.screen;
    }
}

// The minigame menu's arcade corner and its entries' frames, and the hex-board game's
// hexagons, road, flags and die, where the menu and the board place them.
namespace {

// The menu centres its entries' frames on these points and its screenshot on (400, 330).
std::vector<std::pair<int, int>> MenuEntryPoints()
{
    std::vector<std::pair<int, int>> points;
    for (int i = 0; i < 8; ++i)
        points.emplace_back(i < 4 ? 65 : 735, 120 + 135 * (i % 4));
    return points;
}

// The number of separate spots of dark, solid pixels in the rectangle from (left, top) to
// (right, bottom), neighbours joined across edges.
int CountDarkSpots(const TDecodedImage& image, int left, int top, int right, int bottom)
{
    const int width = right - left + 1, height = bottom - top + 1;
    std::vector<char> dark(size_t(width) * height), seen(dark.size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t pixel = PixelAt(image, left + x, top + y);
            dark[size_t(y) * width + x] = pixel >> 24 == 0xFFu && BrightnessOf(pixel) < 0.5;
        }
    }
    int spots = 0;
    for (size_t start = 0; start < dark.size(); ++start) {
        if (!dark[start] || seen[start])
            continue;
        ++spots;
        std::vector<size_t> pending{start};
        seen[start] = 1;
        while (!pending.empty()) {
            const size_t at = pending.back();
            pending.pop_back();
            const int x = int(at % width), y = int(at / width);
            const std::pair<int, int> steps[] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& step : steps) {
                if (step.first < 0 || step.second < 0 || step.first >= width || step.second >= height)
                    continue;
                const size_t next = size_t(step.second) * width + step.first;
                if (dark[next] && !seen[next]) {
                    seen[next] = 1;
                    pending.push_back(next);
                }
            }
        }
    }
    return spots;
}

} // namespace

TEST_F(GameSampleAssets, TheMinigameMenusArcadeCornerHoldsTheEntriesAndTheScreenshotUnderReadableTexts)
{
    ExpectPictureAtItsSize({"minigames/minigame_story_bg.png", 800, 600});
    TDecodedImage corner;
    ASSERT_TRUE(LoadPngImage("minigames/minigame_story_bg.png", corner));
    EXPECT_EQ(CountSeeThroughPixels(corner), 0);

    // Each text of the menu on a ground it reads on: the light title on a dark wall, the
    // teal score, counts, large title and description and the black hint on light grounds.
    const struct {
        const char* where;
        int left, top, right, bottom;
        bool lightText;
    } textBands[] = {
        {"title", 280, 35, 520, 65, true},
        {"score and counts", 550, 72, 640, 132, false},
        {"large title", 280, 456, 520, 476, false},
        {"hint and description", 200, 540, 600, 572, false},
    };
    for (const auto& band : textBands) {
        const std::pair<double, double> range = BrightnessRange(corner, band.left, band.top, band.right, band.bottom);
        if (band.lightText)
            EXPECT_LT(range.second, 0.6) << band.where;
        else
            EXPECT_GT(range.first, 0.7) << band.where;
    }

    // A dark bezel runs round the screenshot's place, just outside it on every side.
    for (const auto& point : {std::make_pair(237, 330), std::make_pair(563, 330), std::make_pair(400, 217),
             std::make_pair(400, 443)})
        EXPECT_LT(BrightnessOf(PixelAt(corner, point.first, point.second)), 0.45) << point.first << ", " << point.second;

    // Every entry's point lies in a recessed holder, darker than the board between holders.
    for (const auto& point : MenuEntryPoints()) {
        const double holder = BrightnessOf(PixelAt(corner, point.first, point.second - 40));
        const double board = BrightnessOf(PixelAt(corner, point.first, point.second + 67));
        EXPECT_GT(board - holder, 0.1) << point.first << ", " << point.second;
    }
}

TEST_F(GameSampleAssets, TheMenuEntrysFrameShowsItsThumbnailThroughTheBezelAndItsTitleOnADarkPlate)
{
    // Both layers are centred on the entry's point, here (64, 64); the thumbnail on (64, 54).
    for (const char* name : {"minigames/minigame_option_bottom.png", "minigames/minigame_option_top.png"}) {
        ExpectPictureAtItsSize({name, 128, 128});
        TDecodedImage layer;
        ASSERT_TRUE(LoadPngImage(name, layer)) << name;
        ExpectShapeOnClearGround(layer, name);
    }
    TDecodedImage bottom, top;
    ASSERT_TRUE(LoadPngImage("minigames/minigame_option_bottom.png", bottom));
    ASSERT_TRUE(LoadPngImage("minigames/minigame_option_top.png", top));

    // The thumbnail's middle shows through the top layer and lies on the dark screen of the
    // bottom one, which also shows where an entry has no thumbnail.
    for (int y = 54 - 28; y <= 54 + 28; ++y) {
        for (int x = 64 - 40; x <= 64 + 40; ++x) {
            ASSERT_LT(AlphaAt(top, x, y), 0x40u) << x << ", " << y;
            ASSERT_EQ(AlphaAt(bottom, x, y), 0xFFu) << x << ", " << y;
        }
    }
    EXPECT_LT(BrightnessOf(PixelAt(bottom, 24, 30)), 0.35);

    // The edge of a 96 x 72 thumbnail lies under the opaque bezel all the way round.
    for (int x = 16; x <= 111; ++x) {
        EXPECT_EQ(AlphaAt(top, x, 18), 0xFFu) << x;
        EXPECT_EQ(AlphaAt(top, x, 89), 0xFFu) << x;
    }
    for (int y = 18; y <= 89; ++y) {
        EXPECT_EQ(AlphaAt(top, 16, y), 0xFFu) << y;
        EXPECT_EQ(AlphaAt(top, 111, y), 0xFFu) << y;
    }

    // The small light title, 90 wide round (63, 102), is written on a dark plate.
    for (int y = 96; y <= 108; ++y) {
        for (int x = 63 - 40; x <= 63 + 40; ++x)
            ASSERT_EQ(AlphaAt(top, x, y), 0xFFu) << x << ", " << y;
    }
    EXPECT_LT(BrightnessRange(top, 23, 96, 103, 108).second, 0.4);
}

TEST_F(GameSampleAssets, TheHexBoardsHexagonsLeaveASeamForTheRoadsDimUnlitAndBrightLit)
{
    const char* const colours[] = {"blue", "dkorange", "green", "ltblue", "orange", "pink", "purple"};
    std::vector<std::vector<std::uint32_t>> lit, unlit;
    for (const char* colour : colours) {
        const std::string on = std::string("minigames/sct/on/tan_") + colour + ".png";
        const std::string off = std::string("minigames/sct/off/off_tan_") + colour + ".png";
        for (const std::string& name : {on, off}) {
            TDecodedImage hex;
            ASSERT_TRUE(LoadPngImage(name.c_str(), hex)) << name;
            ExpectShapeOnClearGround(hex, name);
            // About 150 across and no taller than the 138.6 between neighbours above and
            // below, so neighbours never overlap.
            EXPECT_NEAR(hex.GetWidth(), 150, 8) << name;
            EXPECT_LE(hex.GetHeight(), 138) << name;
            const double middleX = hex.GetWidth() / 2.0, middleY = hex.GetHeight() / 2.0;
            // Solid out towards its six corners, which point left, right and along +-60 degrees.
            for (int corner = 0; corner < 6; ++corner) {
                const double angle = corner * 3.14159265358979 / 3;
                EXPECT_EQ(AlphaAt(hex, int(middleX + 60 * std::cos(angle)), int(middleY + 60 * std::sin(angle))), 0xFFu)
                    << name << " corner " << corner;
            }
            // Clear 68 from the middle towards each slanted neighbour: the seam where a road lies.
            for (int side = 0; side < 4; ++side) {
                const double angle = (side < 2 ? 1 : 7) * 3.14159265358979 / 6 + (side % 2) * 3.14159265358979 * 2 / 3;
                EXPECT_EQ(AlphaAt(hex, int(middleX + 68 * std::cos(angle)), int(middleY + 68 * std::sin(angle))), 0u)
                    << name << " side " << side;
            }
        }
        TDecodedImage onImage, offImage;
        ASSERT_TRUE(LoadPngImage(on.c_str(), onImage));
        ASSERT_TRUE(LoadPngImage(off.c_str(), offImage));
        EXPECT_GT(MeanSolidBrightness(onImage), MeanSolidBrightness(offImage) + 0.1) << colour;
        lit.push_back(PixelsOf(on));
        unlit.push_back(PixelsOf(off));
    }
    for (size_t a = 0; a < lit.size(); ++a) {
        for (size_t b = a + 1; b < lit.size(); ++b) {
            EXPECT_GT(ShareOfPixelsThatDiffer(lit[a], lit[b]), 0.5) << colours[a] << ", " << colours[b];
            EXPECT_GT(ShareOfPixelsThatDiffer(unlit[a], unlit[b]), 0.5) << colours[a] << ", " << colours[b];
        }
    }
}

TEST_F(GameSampleAssets, TheRoadIsALightPlankRoadAsLongAsAnEdge)
{
    TDecodedImage road;
    ASSERT_TRUE(LoadPngImage("minigames/sct/road.png", road));
    ExpectShapeOnClearGround(road, "road");
    // Lying along x, reaching close to both corners of its 80-long edge.
    EXPECT_GT(road.GetWidth(), road.GetHeight() * 2);
    int first = road.GetWidth(), last = -1;
    for (int x = 0; x < road.GetWidth(); ++x) {
        if (AlphaAt(road, x, road.GetHeight() / 2) == 0xFFu) {
            first = std::min(first, x);
            last = std::max(last, x);
        }
    }
    EXPECT_NEAR(last - first + 1, 80, 4);
    // Light wood, so that its owner's tint shows.
    EXPECT_GT(MeanSolidBrightness(road), 0.6);
}

TEST_F(GameSampleAssets, TheCityFlagsStandOnTheirPolesFootAndFlyToTheRight)
{
    const char* const names[] = {"minigames/sct/flags/heroflag.png", "minigames/sct/flags/dogflag.png",
        "minigames/sct/flags/manxflag.png"};
    std::vector<std::vector<std::uint32_t>> flags;
    for (const char* name : names) {
        ExpectPictureAtItsSize({name, 256, 256});
        TDecodedImage flag;
        ASSERT_TRUE(LoadPngImage(name, flag)) << name;
        ExpectShapeOnClearGround(flag, name);
        // The pole rises from its foot at (128, 230), below which nothing hangs; drawn at a
        // quarter of its size the flag stands at most 30 pixels tall, so that on the board's top
        // corners it stays below the game's title: the picture's top rows are clear.
        for (int y = 130; y <= 230; y += 10)
            EXPECT_EQ(AlphaAt(flag, 128, y), 0xFFu) << name << " " << y;
        for (int y = 245; y < 256; ++y) {
            for (int x = 0; x < 256; ++x)
                ASSERT_EQ(AlphaAt(flag, x, y), 0u) << name << " " << x << ", " << y;
        }
        for (int y = 0; y < 110; ++y) {
            for (int x = 0; x < 256; ++x)
                ASSERT_EQ(AlphaAt(flag, x, y), 0u) << name << " " << x << ", " << y;
        }
        // The cloth with its emblem flies right of the pole; left of it there is only the stone.
        EXPECT_EQ(AlphaAt(flag, 162, 157), 0xFFu) << name;
        for (int y = 0; y < 215; ++y) {
            for (int x = 0; x < 96; ++x)
                ASSERT_EQ(AlphaAt(flag, x, y), 0u) << name << " " << x << ", " << y;
        }
        flags.push_back(PixelsOf(name));
    }
    EXPECT_GT(ShareOfPixelsThatDiffer(flags[0], flags[1]), 0.02);
    EXPECT_GT(ShareOfPixelsThatDiffer(flags[0], flags[2]), 0.02);
    EXPECT_GT(ShareOfPixelsThatDiffer(flags[1], flags[2]), 0.02);
}

TEST_F(GameSampleAssets, TheDieShowsOneToSixPipsAndItsTumbleHidesItWhileItRolls)
{
    for (int pips = 1; pips <= 6; ++pips) {
        const std::string name = "minigames/sct/dice/dice" + std::to_string(pips) + ".png";
        ExpectPictureAtItsSize({name, 64, 64});
        TDecodedImage face;
        ASSERT_TRUE(LoadPngImage(name.c_str(), face)) << name;
        ExpectShapeOnClearGround(face, name);
        // Inside the die's outline, only the pips are dark.
        EXPECT_EQ(CountDarkSpots(face, 10, 9, 54, 52), pips) << name;
    }
    TDecodedImage six;
    ASSERT_TRUE(LoadPngImage("minigames/sct/dice/dice6.png", six));

    const char* blur = "minigames/sct/dice/blur.xml";
    ExpectAnimationOnItsSheet({blur, 6, 80, 80});
    TAnimDescription description;
    ASSERT_TRUE(TAnimXmlReader::Read(blur, blur, description, false));
    TDecodedImage sheet;
    ASSERT_TRUE(LoadPngImage("minigames/sct/dice/blur.png", sheet));
    // Drawn centred over the die, every frame covers the whole die below it.
    const int margin = (80 - 64) / 2;
    std::vector<std::vector<std::uint32_t>> frames;
    for (const TAnimFrame& frame : description.frames) {
        if (frame.w != 80 || frame.h != 80 || frame.x + frame.w > sheet.GetWidth() || frame.y + frame.h > sheet.GetHeight())
            continue; // reported above
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                if (AlphaAt(six, x, y) != 0u) {
                    ASSERT_EQ(AlphaAt(sheet, frame.x + margin + x, frame.y + margin + y), 0xFFu)
                        << "frame at " << frame.x << ", " << frame.y << ": " << x << ", " << y;
                }
            }
        }
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < frame.h; ++y) {
            for (int x = 0; x < frame.w; ++x)
                pixels.push_back(PixelAt(sheet, frame.x + x, frame.y + y));
        }
        frames.push_back(pixels);
    }
    // The die turns from frame to frame.
    for (size_t frame = 1; frame < frames.size(); ++frame)
        EXPECT_GT(ShareOfPixelsThatDiffer(frames[frame - 1], frames[frame]), 0.05) << frame;
}

// The dance floor's cat: nine animations of ten frames that lean it towards their way and
// back, standing on a floor tile; the red cross fits a square, and the menu's entry 7 has
// its pictures and labels.
TEST_F(GameSampleAssets, TheDancingCatLeansTowardsEachWayAndBackAndItsMenuEntryHasItsPictures)
{
    constexpr int kDanceFrames = 10;
    constexpr int kDanceFrame = 128;
    const struct {
        const char* way;
        int dx, dy;
    } ways[] = {{"idle", 0, 0}, {"n", 0, -1}, {"s", 0, 1}, {"w", -1, 0}, {"e", 1, 0}, {"nw", -1, -1},
        {"ne", 1, -1}, {"sw", -1, 1}, {"se", 1, 1}};
    for (const auto& way : ways) {
        const std::string name = std::string("minigames/ccr/dance_") + way.way + ".xml";
        SCOPED_TRACE(name);
        ExpectAnimationOnItsSheet({name, kDanceFrames, kDanceFrame, kDanceFrame});
        TAnimDescription description;
        TDecodedImage sheet;
        ASSERT_TRUE(ReadAnimation(name, description, sheet));
        ASSERT_EQ(description.GetFrameCount(), kDanceFrames);
        std::vector<TFrameExtent> extents;
        for (const TAnimFrame& frame : description.frames) {
            EXPECT_EQ(frame.regx, frame.w / 2);
            EXPECT_EQ(frame.regy, frame.h / 2);
            EXPECT_TRUE(FrameIsAShape(sheet, frame));
            extents.push_back(ExtentOf(sheet, frame));
        }
        // It ends where it began (but for a stray edge pixel of the drawing), and moves in
        // between.
        const auto differing = [&sheet](const TAnimFrame& a, const TAnimFrame& b) {
            int count = 0;
            for (int y = 0; y < a.h; ++y) {
                for (int x = 0; x < a.w; ++x)
                    count += PixelAt(sheet, a.x + x, a.y + y) != PixelAt(sheet, b.x + x, b.y + y) ? 1 : 0;
            }
            return count;
        };
        const TAnimFrame& first = description.frames[0];
        EXPECT_LE(differing(first, description.frames[kDanceFrames - 1]), 8);
        EXPECT_GT(differing(first, description.frames[kDanceFrames / 2]), 400);
        // Its feet stay on the same row in the frame's lower half.
        EXPECT_GT(extents[0].bottom, kDanceFrame * 3 / 4);
        // Leaning east or west moves the upper body that way; north stretches up, south
        // crouches.
        const double shift = extents[kDanceFrames / 2].upperMiddle - extents[0].upperMiddle;
        if (way.dx != 0) {
            EXPECT_GT(shift * way.dx, 4.0);
        }
        if (way.dx == 0 && way.dy < 0) {
            EXPECT_LT(extents[kDanceFrames / 2].top, extents[0].top - 3);
        }
        if (way.dx == 0 && way.dy > 0) {
            EXPECT_GT(extents[kDanceFrames / 2].top, extents[0].top);
        }
    }

    TDecodedImage cross;
    ASSERT_TRUE(LoadPngImage("misc/red_x.png", cross));
    ExpectShapeOnClearGround(cross, "misc/red_x.png");
    EXPECT_LE(cross.GetWidth(), kFloorCellWidth);
    EXPECT_LE(cross.GetHeight(), kFloorCellHeight);

    ExpectPictureAtItsSize({"minigames/minigame_7_thumb.png", 96, 72});
    ExpectPictureAtItsSize({"minigames/minigame_7_screenshot.png", 320, 220});
    EXPECT_GT(ShareOfPixelsThatDiffer(PixelsOf("minigames/minigame_7_screenshot.png"),
                  PixelsOf("minigames/minigame_5_screenshot.png")),
        0.15);
    TStringTable table;
    ASSERT_TRUE(table.LoadStringTable("strings.xml"));
    for (const char* label : {"minigame_7_title", "minigame_7_desc", "ccr_score", "minigame_ccr_report", "sequences"}) {
        TString text;
        table.LookupString(text, label, 0, nullptr);
        EXPECT_FALSE(text.IsEmpty()) << label;
        EXPECT_NE(text, "#####") << label;
    }
}

namespace {

// The dancing cat's outline in one frame: which pixels are more than half opaque.
std::vector<bool> SilhouetteOf(const TDecodedImage& sheet, const TAnimFrame& frame)
{
    std::vector<bool> solid;
    for (int y = 0; y < frame.h; ++y) {
        for (int x = 0; x < frame.w; ++x)
            solid.push_back(AlphaAt(sheet, frame.x + x, frame.y + y) >= 0x80u);
    }
    return solid;
}

int PixelsWhereOutlinesDiffer(const std::vector<bool>& a, const std::vector<bool>& b)
{
    if (a.size() != b.size())
        return 0;
    int count = 0;
    for (size_t i = 0; i < a.size(); ++i)
        count += a[i] != b[i] ? 1 : 0;
    return count;
}

// The outline of a way's dance at its fullest reach.
std::vector<bool> FullestReach(const char* way)
{
    TAnimDescription description;
    TDecodedImage sheet;
    const std::string name = std::string("minigames/ccr/dance_") + way + ".xml";
    if (!ReadAnimation(name, description, sheet) || description.GetFrameCount() < 2)
        return {};
    return SilhouetteOf(sheet, description.frames[size_t(description.GetFrameCount() / 2)]);
}

} // namespace

// A player tells the ways apart by the cat's outline alone, at a glance: at its fullest reach
// every way's outline stands as far from each pose of the idle dance, and the north and south
// dances as far from each other, as the east and west dances stand from the idle dance.
TEST_F(GameSampleAssets, EveryDancesOutlineStandsApartFromTheIdleDanceAsFarAsEastAndWest)
{
    TAnimDescription idle;
    TDecodedImage idleSheet;
    ASSERT_TRUE(ReadAnimation("minigames/ccr/dance_idle.xml", idle, idleSheet));
    const auto apartFromIdle = [&](const char* way) {
        const std::vector<bool> reach = FullestReach(way);
        int nearest = int(reach.size());
        for (const TAnimFrame& frame : idle.frames)
            nearest = std::min(nearest, PixelsWhereOutlinesDiffer(reach, SilhouetteOf(idleSheet, frame)));
        return nearest;
    };
    const int sideways = std::min(apartFromIdle("e"), apartFromIdle("w"));
    ASSERT_GT(sideways, 0);
    const int enough = sideways * 3 / 4;
    for (const char* way : {"n", "s", "nw", "ne", "sw", "se"})
        EXPECT_GE(apartFromIdle(way), enough) << way << " against east and west's " << sideways;
    EXPECT_GE(PixelsWhereOutlinesDiffer(FullestReach("n"), FullestReach("s")), enough)
        << "north against south, east and west from idle " << sideways;
}

TEST_F(GameSampleAssets, EveryHiddenCatKeepsAPartInViewThroughTheLayersInFrontOfIt)
{
    const TPictureCase cases[] = {
        {"seasons/season1_top.png", 320, 380},
        {"minigames/minigame_8_thumb.png", 96, 72},
        {"minigames/minigame_8_screenshot.png", 320, 220},
    };
    for (const TPictureCase& picture : cases)
        ExpectPictureAtItsSize(picture);
    std::vector<TDecodedImage> layers;
    LoadHiddenCatsLayers(layers);
    ASSERT_FALSE(HasFatalFailure());
    // The back wall is solid but for its window, through which the garden (centred on
    // (270, 150)) shows.
    EXPECT_EQ(AlphaAt(layers[0], 220, 160), 0u);
    EXPECT_EQ(AlphaAt(layers[0], 700, 30), 0xFFu);
    EXPECT_EQ(AlphaAt(layers[0], 60, 580), 0xFFu);
    // Where each cat is drawn, by layer, back to front (the wall cats of layer 2 also at the
    // bottom of their bob): a tenth of the body above that point at least must show through
    // the layers in front.
    const struct {
        int layer;
        int x, y;
    } cats[] = {{1, 25, 260}, {1, 210, 225}, {1, 370, 260}, {1, 540, 257}, {1, 701, 310}, {2, 400, 490},
        {2, 240, 450}, {2, 600, 430}, {2, 456, 290}, {2, 600, 330}, {2, 400, 520}, {2, 240, 480}, {2, 600, 460},
        {2, 456, 330}, {2, 600, 360}, {3, 155, 490}, {3, 90, 530}, {3, 200, 495}, {3, 245, 530}, {3, 180, 560},
        {4, 480, 530}, {4, 555, 530}, {4, 585, 494}, {4, 730, 460}, {4, 630, 455}};
    for (const auto& cat : cats) {
        const ShownPoints shown = ShownAround(layers, cat.layer, cat.x, cat.y, TRect(-20, -60, 20, 20), 4);
        EXPECT_GE(shown.open * 10, shown.all) << "layer " << cat.layer << " cat at " << cat.x << ", " << cat.y;
    }
}

TEST_F(GameSampleAssets, EveryCatStandingInItsHidingPlaceShowsPartOfItsFigure)
{
    std::vector<TDecodedImage> layers;
    LoadHiddenCatsLayers(layers);
    ASSERT_FALSE(HasFatalFailure());
    // The cats that stand or lie in their own pose, where each is drawn: our pets stand about
    // 30 px tall and 40 px long, from 12 px above that point to 26 px below it. A fifth of that
    // box at least shows through the layers in front, so that a person finds each cat by sight.
    const struct {
        const char* cat;
        int layer;
        int x, y;
    } cats[] = {
        {"behind the half wall at the left", 1, 25, 260},
        {"on the window sill", 1, 210, 225},
        {"behind the half wall under the window", 1, 370, 260},
        {"behind the half wall by the cat tree", 1, 540, 257},
        {"behind the low wall", 1, 701, 310},
        {"on its side behind the sofa's cushions", 3, 90, 530},
        {"behind the heart cushion", 3, 245, 530},
        {"behind the planter, left", 4, 480, 530},
        {"behind the planter, right", 4, 555, 530},
        {"behind the drawers", 4, 730, 460},
        {"behind the drawers' edge", 4, 630, 455},
    };
    for (const auto& cat : cats) {
        const ShownPoints shown = ShownAround(layers, cat.layer, cat.x, cat.y, TRect(-20, -12, 20, 26), 2);
        EXPECT_GE(shown.open * 5, shown.all) << "the cat " << cat.cat << " at " << cat.x << ", " << cat.y << ": "
                                             << shown.open << " of " << shown.all << " points show";
    }
}

TEST_F(GameSampleAssets, TheFurnitureInFrontOfEveryHidingPlaceCoversPartOfItsCat)
{
    std::vector<TDecodedImage> layers;
    LoadHiddenCatsLayers(layers);
    ASSERT_FALSE(HasFatalFailure());
    // A point of each cat of layers 1 to 4 that a layer in front must cover, as the cat is
    // posed there: the legs of a cat standing behind the half wall or peeking over
    // something, the head of a wall cat that dives head first (below and left of where it is
    // drawn, at both ends of its bob), the body of a cat lying on its back. (The cat on its
    // back at (585, 494) lies in plain view in front of the lower cubby.)
    const struct {
        const char* cat;
        int layer;
        int x, y;
    } covered[] = {
        {"on the left of the half wall", 1, 25, 271},
        {"on the window sill", 1, 210, 217},
        {"behind the half wall, left", 1, 370, 271},
        {"behind the half wall, right", 1, 540, 270},
        {"behind the low wall", 1, 701, 325},
        {"diving into the box", 2, 370, 512},
        {"diving into the box, lowered", 2, 370, 542},
        {"diving behind the sofa", 2, 210, 472},
        {"diving behind the sofa, lowered", 2, 210, 502},
        {"diving into the lower cubby", 2, 570, 452},
        {"diving into the lower cubby, lowered", 2, 570, 482},
        {"diving behind the bush", 2, 426, 312},
        {"diving behind the bush, lowered", 2, 426, 352},
        {"diving into the upper cubby", 2, 570, 352},
        {"diving into the upper cubby, lowered", 2, 570, 382},
        {"under the sofa's cushion", 3, 125, 512},
        {"under the sofa's cushion, right", 3, 170, 517},
        {"under the blanket", 3, 150, 582},
        {"on its back behind a cushion", 3, 90, 560},
        {"behind the heart cushion", 3, 245, 522},
        {"behind the planter, left", 4, 470, 550},
        {"behind the planter, right", 4, 555, 550},
        {"behind the drawers", 4, 730, 474},
        {"behind the drawers' edge", 4, 630, 474},
    };
    for (const auto& spot : covered) {
        EXPECT_TRUE(CoveredInFront(layers, spot.layer, spot.x, spot.y)) << "the cat " << spot.cat << " at " << spot.x << ", " << spot.y;
    }
}

TEST_F(GameSampleAssets, TheHiddenCatsScoreBoardLiesDarkUnderEveryTurnedText)
{
    std::vector<TDecodedImage> layers;
    LoadHiddenCatsLayers(layers);
    ASSERT_FALSE(HasFatalFailure());
    // Where the game puts its six LED texts, and a little further along their 17-degree turn
    // and below it, the front layer shows the board's dark panel, not a lamp or the wall.
    const double tilt = 17.0 * 3.14159265 / 180.0;
    const struct {
        const char* text;
        int x, y;
        double run;
    } texts[] = {
        {"title", 581, 53, 150},
        {"cat-count label", 726, 143, 50},
        {"cat-count value", 726, 183, 20},
        {"found label", 576, 103, 70},
        {"found value", 576, 133, 10},
        {"time left", 640, 146, 50},
    };
    for (const auto& text : texts) {
        for (const double along : {0.0, text.run / 2, text.run}) {
            const int x = int(std::lround(text.x + along * std::cos(tilt)));
            const int y = int(std::lround(text.y + along * std::sin(tilt)));
            const uint32_t pixel = PixelAt(layers[4], x, y);
            EXPECT_EQ(pixel >> 24, 0xFFu) << text.text << " at " << along;
            const uint32_t brightest = std::max({(pixel >> 16) & 0xFFu, (pixel >> 8) & 0xFFu, pixel & 0xFFu});
            EXPECT_LT(brightest, 80u) << text.text << " at " << along;
        }
    }
}

TEST_F(GameSampleAssets, TheTrophyPopUpsTitleStaysOnTheScreen)
{
    TStringTable table;
    ASSERT_TRUE(table.LoadStringTable("strings.xml"));
    TString text;
    table.LookupString(text, "trophy_comp", 0, nullptr);
    ASSERT_FALSE(text.IsEmpty());
    // The pop-up centres its title on x = 60 in the headline face at size 24 with a 2-pixel
    // outline: a title wider than 116 pixels would start off the screen's left edge.
    const std::unique_ptr<TTextGraphic> graphic
        = TTextGraphic::Create(text, 800, 50, 0, "fonts/advert.mvec", 24, TColor(1.0f, 1.0f, 1.0f, 1.0f));
    TRect bounds;
    graphic->GetTextBounds(bounds, 1.0f);
    EXPECT_EQ(graphic->GetLineCount(), 1);
    EXPECT_LE(bounds.right - bounds.left, 116) << text.c_str();
    DeleteFontTables();
}

TEST_F(GameSampleAssets, TheMinigamesOwnResultTextsFitOneLineOfTheResultPanel)
{
    TStringTable table;
    ASSERT_TRUE(table.LoadStringTable("strings.xml"));
    // The result panel centres its text on x = 400 by the text's own width and starts every
    // wrapped line at the same left edge (size 18, 385 wide): a result told in one line
    // stands centred on the panel. "[1]" holds the amount, at most two digits for the
    // slot machine's credits and three for the hidden cats' prize.
    const struct {
        const char* label;
        const char* amount;
    } results[] = {{"slots_win", "74"}, {"mini_game_lose", ""}, {"mini_game_win", ""}, {"lg_win", ""},
        {"lg_loose", ""}, {"sct_win", ""}, {"sct_loose", ""}, {"cns_game_win", "250"}};
    for (const auto& result : results) {
        TString text;
        table.LookupString(text, result.label, 0, nullptr);
        ASSERT_FALSE(text.IsEmpty()) << result.label;
        ReplaceFirst(text, "[1]", result.amount);
        const std::unique_ptr<TTextGraphic> graphic = TTextGraphic::Create(
            text, 385, 50, 0, "fonts/keepontruckin.mvec", 18, TColor(0.0f, 0.0f, 0.0f, 1.0f));
        EXPECT_EQ(graphic->GetLineCount(), 1) << result.label << ": " << text.c_str();
    }
    DeleteFontTables();
}

TEST_F(GameSampleAssets, TheMinigameReportsBuiltFromPiecesFitOneLineOfTheResultPanel)
{
    TStringTable table;
    ASSERT_TRUE(table.LoadStringTable("strings.xml"));
    const auto lookup = [&table](const char* label) { return LabelText(table, label); };
    // Wrapped lines of the result panel share one left edge, so a report stands centred only
    // in one line. Each is filled with its widest numbers and the longer of the win and lose
    // lines.
    const TString win = lookup("mini_game_win");
    const TString lose = lookup("mini_game_lose");
    const TString verdict = win.Length() > lose.Length() ? win : lose;
    const struct {
        const char* label;
        std::vector<std::pair<const char*, TString>> pieces;
    } reports[] = {
        {"minigame_whack_report", {{"[1]", "99"}, {"[2]", "99"}, {"[3]", "100%"}, {"[4]", verdict}}},
        {"minigame_guess_report",
            {{"[1]", "12"}, {"[2]", lookup("minigame_count_otc")}, {"[3]", "12"}, {"[4]", verdict}}},
        {"minigame_memory_report", {{"[1]", "12"}, {"[2]", verdict}}},
        {"minigame_ccr_report", {{"[1]", "19"}, {"[4]", "29"}, {"[2]", lookup("sequences")}, {"[3]", verdict}}},
    };
    for (const auto& report : reports) {
        TString text = lookup(report.label);
        ASSERT_FALSE(text.IsEmpty()) << report.label;
        for (const auto& piece : report.pieces) {
            ASSERT_TRUE(ReplaceFirst(text, piece.first, piece.second)) << report.label << " " << piece.first;
        }
        const std::unique_ptr<TTextGraphic> graphic = TTextGraphic::Create(
            text, 385, 50, 0, "fonts/keepontruckin.mvec", 18, TColor(0.0f, 0.0f, 0.0f, 1.0f));
        EXPECT_EQ(graphic->GetLineCount(), 1) << report.label << ": " << text.c_str();
    }
    DeleteFontTables();
}

TEST_F(GameSampleAssets, TheSlotMachinesWinMessageStaysOverTheMiddleReel)
{
    TStringTable table;
    ASSERT_TRUE(table.LoadStringTable("strings.xml"));
    TString prefix;
    table.LookupString(prefix, "slots_win_single", 0, nullptr);
    // The message is centred on the middle reel's middle row in the headline face at size 44
    // with a 3-pixel outline and stays up for seconds into the next spin: it may cover the
    // middle reel's symbol (128 wide, centred on x = 400) but never reach the left and right
    // reels', whose near edges lie 158 - 64 = 94 pixels to either side.
    constexpr int kClearWidth = 2 * (158 - 128 / 2);
    constexpr int kOutline = 3;
    for (int payout : {1, 5, 10, 15, 20, 25}) {
        const TString text = TString::Format("%s%d", prefix, payout);
        const std::unique_ptr<TTextGraphic> graphic
            = TTextGraphic::Create(text, 800, 50, 0, "fonts/advert.mvec", 44, TColor(1.0f, 1.0f, 1.0f, 1.0f));
        TRect bounds;
        graphic->GetTextBounds(bounds, 1.0f);
        EXPECT_EQ(graphic->GetLineCount(), 1) << text.c_str();
        EXPECT_LE(bounds.right - bounds.left + 2 * kOutline, kClearWidth) << text.c_str();
    }
    DeleteFontTables();
}

TEST_F(GameSampleAssets, TheHexBoardGamesHelpLinesStayClearOfTheDie)
{
    TStringTable table;
    ASSERT_TRUE(table.LoadStringTable("strings.xml"));
    // The help line is centred on x = 400 along the bottom in the headline face at size 24;
    // the die stands beside it with its right edge at x = 232, so a line may be 336 wide.
    for (const char* label : {"sct_help_2", "sct_roll_dice", "sct_comp_roll_dice", "sct_place_marker_line",
             "sct_place_line", "sct_place_marker", "sct_no_plays", "sct_comp_place_marker", "sct_comp_place_line",
             "sct_comp_no_plays", "sct_win", "sct_loose"}) {
        TString text;
        table.LookupString(text, label, 0, nullptr);
        ASSERT_FALSE(text.IsEmpty()) << label;
        const std::unique_ptr<TTextGraphic> graphic
            = TTextGraphic::Create(text, 700, 50, 0, "fonts/advert.mvec", 24, TColor(1.0f, 1.0f, 1.0f, 1.0f));
        TRect bounds;
        graphic->GetTextBounds(bounds, 1.0f);
        EXPECT_EQ(graphic->GetLineCount(), 1) << label;
        EXPECT_LE(bounds.right - bounds.left, 336) << label << ": " << text.c_str();
    }
    DeleteFontTables();
}

TEST_F(GameSampleAssets, EveryHiddenCatsBoardLabelFitsOneLineInTheLedFont)
{
    TStringTable table;
    ASSERT_TRUE(table.LoadStringTable("strings.xml"));
    ASSERT_TRUE(FileExists("fonts/led_font.mvec"));
    TMiniVecFont* led = GetFont("fonts/led_font.mvec");
    ASSERT_NE(led, nullptr);
    // The board turns each label as one line: at the game's size 24 in the text box's
    // default width of 200, every character drawn by the LED face itself.
    for (const char* label : {"cat_n_sneak", "num_cats", "num_found"}) {
        TString text;
        table.LookupString(text, label, 0, nullptr);
        EXPECT_FALSE(text.IsEmpty()) << label;
        for (const char* c = text.c_str(); *c != 0; ++c)
            EXPECT_GE(led->FindGlyph(static_cast<unsigned char>(*c)), 0) << label << " '" << *c << "'";
        const std::unique_ptr<TTextGraphic> graphic
            = TTextGraphic::Create(text, 200, 50, 0, "fonts/led_font.mvec", 24, TColor(1.0f, 1.0f, 1.0f, 1.0f));
        EXPECT_EQ(graphic->GetLineCount(), 1) << label;
    }
    DeleteFontTables();
}
