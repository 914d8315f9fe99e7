/*
 * Checks TAnimatedTexture from loading to drawing: reading a description and its sheet, making one
 * proxy texture for each frame, selecting frames and drawing them. The fixture supplies the asset
 * manager, the captured log and the six-frame "walk" animation, and tests write further files
 * beside it when they need others. Drawing is tested by replacing the frames with recorders, which
 * keep each draw spec they receive. The last tests reach the same textures through the asset
 * manager, asset maps, the renderer's links and container names. Some of these install
 * process-wide hooks and take them out again at the end.
 */
#include "AnimFiles.h"
#include "AnimatedTextureFixture.h"

#include "core/graphics/TProxyTexture.h"
#include "core/graphics/TSurfaceTexture.h"
#include "core/graphics/animation/AnimationFromContainer.h"
#include "core/graphics/animation/TAnimatedFrameLinks.h"
#include "core/graphics/animation/TKeyFramedAnimation.h"
#include "core/graphics/assets/AssetNames.h"
#include "core/graphics/assets/TAssetMap.h"

#include <gtest/gtest.h>

using namespace Velt;

namespace {

using Lines = std::vector<std::string>;

TEST_F(AnimatedTextureTest, LoadsTheSheetAndMakesOneNamedProxyPerFrame)
{
    const std::shared_ptr<TAnimatedTexture> walk
        = TAnimatedTexture::Get(Virtual("walk.xml?slow").c_str(), true);
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->GetLoadState(), TAsset::kLoaded);
    EXPECT_EQ(walk->GetFrameCount(), 6);
    EXPECT_EQ(walk->GetWidth(), 16u);
    EXPECT_EQ(walk->GetHeight(), 32u);
    EXPECT_TRUE(walk->IsSlow());
    // The texture keeps the option in its own name, but the names of its frames below go without
    // it.
    EXPECT_EQ(walk->GetFileName(), Virtual("walk.xml?slow").c_str());

    const TAnimatedTextureData& data = walk->GetData();
    EXPECT_EQ(data.folder, Virtual("").c_str());
    EXPECT_EQ(data.description.imageName, "sheet.png?slow");
    ASSERT_EQ(data.frameTextures.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        const std::shared_ptr<TTexture>& frame = data.frameTextures[i];
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->GetFileName(), (Virtual("walk.xml") + "[" + std::to_string(i) + "]").c_str());
        // The proxies are registered under their names, so a frame can be found without its
        // animated texture.
        EXPECT_EQ(TProxyTexture::Find(frame->GetFileName()), frame);
        // The frames lie side by side: frame 2 covers x from 32 to 48 of the sheet.
        const TRect rect = walk->GetFrameRect(i);
        EXPECT_EQ(rect.left, 16 * i);
        EXPECT_EQ(rect.right, 16 * i + 16);
        EXPECT_EQ(rect.bottom, 32);
    }
    // The proxies show the frames of the sheet.
    walk->SetFrame(3);
    EXPECT_EQ(walk->GetCurrentFrameTexture(), data.frameTextures[3]);

    // Options other than "slow" and "proxyload" stay in the frame names.
    const std::shared_ptr<TAnimatedTexture> mipmapped
        = TAnimatedTexture::Get(Virtual("walk.xml?mipmap").c_str(), true);
    ASSERT_NE(mipmapped, nullptr);
    ASSERT_EQ(mipmapped->GetData().frameTextures.size(), 6u);
    EXPECT_EQ(
        mipmapped->GetData().frameTextures[1]->GetFileName(), (Virtual("walk.xml?mipmap") + "[1]").c_str());
}

TEST_F(AnimatedTextureTest, TimelinesBelongToTheTexture)
{
    std::shared_ptr<TAnimatedTexture> walk = TAnimatedTexture::Get(Virtual("walk").c_str(), true);
    ASSERT_NE(walk, nullptr);
    std::shared_ptr<TKeyFramedAnimation> run = walk->GetTimeline("run");
    ASSERT_NE(run, nullptr);
    // Timeline names are case-sensitive. There is no "main" either, because the default timeline
    // is made only for a file without timelines.
    EXPECT_EQ(walk->GetTimeline("Run"), nullptr);
    EXPECT_EQ(walk->GetTimeline("main"), nullptr);
    EXPECT_EQ(run->GetTexture(), walk);
    EXPECT_FLOAT_EQ(run->GetDuration(), 0.2f);
    // The test still holds the timeline, but a timeline does not keep its texture alive. If it
    // did, the two would hold each other and neither would be freed.
    walk.reset();
    manager->ReleaseFinishedLoads(); // the loader's reference to its finished job
    EXPECT_EQ(run->GetTexture(), nullptr);
}

TEST_F(AnimatedTextureTest, GetFindsTheXmlFileAndSharesRegisteredTextures)
{
    AnmWriter anm;
    anm.Header(2).Image(2, "sheet.png", "").Tag("FRMS").Int(0);
    WriteBytes("old.anm", std::vector<uint8_t>(anm.Bytes().begin(), anm.Bytes().end()));
    // Get accepts only names with an XML file, so an animation that exists just as old.anm gives
    // null. Create, used in the next test, does read it.
    EXPECT_EQ(TAnimatedTexture::Get(Virtual("old").c_str(), false), nullptr);
    EXPECT_EQ(TAnimatedTexture::Get(Virtual("none").c_str(), false), nullptr);

    const std::shared_ptr<TAnimatedTexture> first = TAnimatedTexture::Get(Virtual("walk").c_str(), true);
    ASSERT_NE(first, nullptr);
    const std::shared_ptr<TTexture> source = first->GetData().sourceImage;
    // The second call finds the registered texture and returns the same object, with the sheet it
    // already has.
    EXPECT_EQ(TAnimatedTexture::Get(Virtual("walk").c_str(), true), first);
    EXPECT_EQ(first->GetData().sourceImage, source); // not loaded again

    // A "mask=" image must exist.
    EXPECT_EQ(TAnimatedTexture::Get(Virtual("walk?mask=nomask.png").c_str(), false), nullptr);
}

TEST_F(AnimatedTextureTest, TheOlderBinaryFormIsReadWhenNoXmlExists)
{
    AnmWriter anm;
    anm.Header(1).Image(1, "sheet.png", "").Tag("FRMS").Int(2);
    for (int i = 0; i < 2; ++i) {
        // Two frames of 16 x 32 side by side, each with registration point (3, 4), no transform,
        // no name and no anchors.
        anm.Int(3).Int(4).Int(16 * i).Int(0).Int(16).Int(32);
        anm.Float(TAnimFrame::kNoTransform).Float(0).Float(0).Float(0).Float(0).Float(0).String("").Int(0);
    }
    WriteBytes("old.anm", std::vector<uint8_t>(anm.Bytes().begin(), anm.Bytes().end()));
    const std::shared_ptr<TAnimatedTexture> old = TAnimatedTexture::Create(Virtual("old").c_str(), true);
    EXPECT_EQ(old->GetLoadState(), TAsset::kLoaded);
    EXPECT_EQ(old->GetFrameCount(), 2);
    EXPECT_EQ(old->GetFrameRegPoint(1).x, 3);
    // The file has no script, so the reader makes the "main" timeline, and the load ties it to the
    // texture.
    ASSERT_NE(old->GetTimeline("main"), nullptr);
    EXPECT_EQ(old->GetTimeline("main")->GetTexture(), old);
}

TEST_F(AnimatedTextureTest, FailedReadsFailTheLoad)
{
    WriteText("broken.xml", "<walk><framelist><frame/></framelist></walk>");
    const std::shared_ptr<TAnimatedTexture> broken = TAnimatedTexture::Get(Virtual("broken").c_str(), true);
    // The XML file exists, so Get returns a texture; the failure shows only in its load state.
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->GetLoadState(), TAsset::kLoadFailed);
    EXPECT_EQ(broken->GetFrameCount(), 0);
    EXPECT_EQ(broken->GetWidth(), 0u);
    Lines lines = log.Take();
    // Searches the lines instead of comparing them all, since the load may log others as well.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                  "Animation " + Virtual("broken") + " does not contain an img node"),
        lines.end());

    WriteText(
        "noimage.xml", "<walk><img name='missing.png'/><framelist><frame w='4' h='4'/></framelist></walk>");
    const std::shared_ptr<TAnimatedTexture> noImage = TAnimatedTexture::Get(Virtual("noimage").c_str(), true);
    ASSERT_NE(noImage, nullptr);
    EXPECT_EQ(noImage->GetLoadState(), TAsset::kLoadFailed);
    // The description was read before the image failed, so the frame is counted although there is
    // no texture to show for it.
    EXPECT_EQ(noImage->GetFrameCount(), 1);
    EXPECT_EQ(noImage->GetCurrentFrameTexture(), nullptr);
    broken->Draw(10, 10, 1, 1, 0, 0); // draws nothing, does not fail
    noImage->Draw(10, 10, 1, 1, 0, 0);
}

// The sheet is handed out only once the load has ended well: what the frames show parts of.
TEST_F(AnimatedTextureTest, TheSheetIsTheFramesParentOnceLoaded)
{
    // Built directly and never loaded, so it has no sheet to give.
    const auto unloaded = std::make_shared<TAnimatedTexture>(Virtual("walk").c_str());
    EXPECT_EQ(unloaded->GetSheet(), nullptr);

    const std::shared_ptr<TAnimatedTexture> walk = TAnimatedTexture::Get(Virtual("walk").c_str(), true);
    ASSERT_NE(walk, nullptr);
    ASSERT_FALSE(walk->GetData().frameTextures.empty());
    const std::shared_ptr<TTexture> sheet = walk->GetSheet();
    ASSERT_NE(sheet, nullptr);
    // The frame proxy leads back to the very object that GetSheet returns, not to a second copy of
    // the image.
    EXPECT_EQ(GetSurfaceOf(walk->GetData().frameTextures[0]), sheet);

    WriteText(
        "nosheet.xml", "<walk><img name='missing.png'/><framelist><frame w='4' h='4'/></framelist></walk>");
    const std::shared_ptr<TAnimatedTexture> failed = TAnimatedTexture::Get(Virtual("nosheet").c_str(), true);
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->GetSheet(), nullptr);
}

TEST_F(AnimatedTextureTest, FrameSelectionStaysInRange)
{
    const std::shared_ptr<TAnimatedTexture> walk = TAnimatedTexture::Get(Virtual("walk").c_str(), true);
    ASSERT_NE(walk, nullptr);
    std::vector<std::shared_ptr<SpecRecorder>> frames = RecordFrames(*walk);

    walk->SetFrame(4);
    // 6 is the first number past the end and -2 lies below the "no frame" value -1; both are
    // ignored and frame 4 stays.
    walk->SetFrame(6);
    walk->SetFrame(-2);
    EXPECT_EQ(walk->GetCurrentFrameTexture(), frames[4]);
    walk->SetFrame(-1);
    EXPECT_EQ(walk->GetCurrentFrameTexture(), nullptr);
    // With no frame selected the texture has no size, and drawing it reaches none of the
    // recorders.
    EXPECT_EQ(walk->GetWidth(), 0u);
    walk->Draw(50, 50, 1, 1, 0, 0);
    for (const auto& frame : frames)
        EXPECT_TRUE(frame->drawn.empty());

    // Frames that do not exist have no registration point, rectangle or transform.
    EXPECT_EQ(walk->GetFrameRegPoint(1).y, 20);
    // Takes in -1 too: it is valid for SetFrame but names no frame that could be looked up.
    for (int frame : {-1, 6, 1000}) {
        EXPECT_EQ(walk->GetFrameRegPoint(frame).x, 0);
        EXPECT_EQ(walk->GetFrameRect(frame).right, 0);
        TMat3 transform;
        EXPECT_FALSE(walk->GetFrameTransform(frame, transform));
    }
}

TEST_F(AnimatedTextureTest, DrawPlacesTheRegistrationPointAndAppliesTransformAndAlpha)
{
    const std::shared_ptr<TAnimatedTexture> walk = TAnimatedTexture::Get(Virtual("walk").c_str(), true);
    ASSERT_NE(walk, nullptr);
    std::vector<std::shared_ptr<SpecRecorder>> frames = RecordFrames(*walk);

    // Frame 0: registration point (10, 20), alpha 0.5.
    walk->SetFrame(0);
    // The caller's alpha is multiplied by the frame's: 0.5 * 0.5 = 0.25.
    walk->DrawSprite(TDrawSpec(TVec2(100, 100), 0.5f, 1, 0));
    ASSERT_EQ(frames[0]->drawn.size(), 1u);
    // The reference stays valid through the test, because the later draws go to the recorders of
    // other frames.
    const TDrawSpec& placed = frames[0]->drawn[0];
    EXPECT_TRUE(placed.flags & TDrawSpec::kAnchorAtOrigin);
    EXPECT_EQ(placed.origin, TVec2(10, 20));
    EXPECT_FLOAT_EQ(placed.alpha, 0.25f);

    // A caller that anchors at its own origin keeps it.
    TDrawSpec anchored(TVec2(100, 100), 1, 1, TDrawSpec::kAnchorAtOrigin);
    // Differs from the registration point (10, 20) of frame 0 and from frame 1's y of 20, so a
    // replaced origin would show.
    anchored.origin = TVec2(3, 4);
    walk->SetFrame(1);
    walk->DrawSprite(anchored);
    ASSERT_EQ(frames[1]->drawn.size(), 1u);
    EXPECT_EQ(frames[1]->drawn[0].origin, TVec2(3, 4));
    EXPECT_FLOAT_EQ(frames[1]->drawn[0].alpha, 1.0f);

    // Frame 2 doubles in its own space before the draw's transform moves it.
    walk->SetFrame(2);
    walk->Draw(100, 50, 1, 1, 0, 0);
    ASSERT_EQ(frames[2]->drawn.size(), 1u);
    const TMat3& m = frames[2]->drawn[0].transform;
    // Points are multiplied from the left, so the frame's own matrix applies first: (1, 1) doubles
    // to (2, 2) and moves by (100, 50) to (102, 52). The other order would give (202, 102).
    EXPECT_EQ(TVec2(1, 1) * m, TVec2(102, 52));
}

TEST_F(AnimatedTextureTest, ImageOptionReplacesTheSheetAndProxyLoadWaitsForFirstUse)
{
    // 96 x 32 pixels hold the same six 16 x 32 frames, so the rectangles of the description still
    // fit the new sheet.
    WritePng("other.png", 96, 32, [](int, int) { return 0xFF00FF00u; });
    const std::shared_ptr<TAnimatedTexture> other
        = TAnimatedTexture::Get(Virtual("walk?image=other.png").c_str(), true);
    ASSERT_NE(other, nullptr);
    ASSERT_NE(other->GetData().sourceImage, nullptr);
    EXPECT_NE(other->GetData().sourceImage->GetFileName().Find("other.png"), -1);

    const std::shared_ptr<TAnimatedTexture> proxied
        = TAnimatedTexture::Create(Virtual("walk?proxyload").c_str(), false);
    // The texture is registered at once, even though nothing has been loaded.
    EXPECT_EQ(manager->FindAsset(Virtual("walk?proxyload").c_str()), proxied);
    // This check has to come before GetWidth, since asking for the width is the first use that
    // starts the load.
    EXPECT_EQ(proxied->GetLoadState(), TAsset::kNotLoaded);
    EXPECT_EQ(proxied->GetWidth(), 16u);
    EXPECT_EQ(proxied->GetLoadState(), TAsset::kLoaded);
    // A texture made with "proxyload" gets no frame proxies even after loading. Its size is known,
    // but there is no current frame to draw.
    EXPECT_TRUE(proxied->GetData().frameTextures.empty());
    EXPECT_EQ(proxied->GetCurrentFrameTexture(), nullptr);
}

TEST_F(AnimatedTextureTest, TheAssetManagerAndAssetMapsHandOutAnimatedTextures)
{
    // Lets the manager turn names into animated textures; without it the generic LoadAsset below
    // would have no creator for them.
    TAnimatedTexture::RegisterAssetCreators();
    const std::shared_ptr<TAsset> asset = manager->LoadAsset(Virtual("walk").c_str(), true, false);
    ASSERT_NE(asset, nullptr);
    EXPECT_TRUE(asset->IsKindOf(&TAnimatedTexture::ClassId));
    EXPECT_TRUE(asset->IsKindOf(&TTexture::ClassId));
    EXPECT_STREQ(asset->GetClassName(), "TAnimatedTexture");

    TAssetMap map;
    map.AddAsset("walk", asset, false);
    EXPECT_EQ(map.GetAnimatedTexture("walk"), asset);
    EXPECT_EQ(map.GetTexture("walk"), asset);
    map.AddAsset("plain", std::make_shared<FakeTexture>(), false);
    // The asset exists but is not animated, so the result is null. The single line in the log
    // further down shows that only the unknown name is reported.
    EXPECT_EQ(map.GetAnimatedTexture("plain"), nullptr);
    EXPECT_EQ(map.GetAnimatedTexture("none"), nullptr);
    EXPECT_EQ(log.Take(), Lines{"Animated texture asset not found: none (auto load set to false)"});
    // The creators are static and outlast this test's manager, so both extensions are cleared for
    // the tests that follow.
    TAssetManager::RegisterCreator("xml", nullptr);
    TAssetManager::RegisterCreator("anm", nullptr);
}

TEST_F(AnimatedTextureTest, TheRendererSeesAnAnimatedTextureAsItsCurrentFrame)
{
    const std::shared_ptr<TAnimatedTexture> walk = TAnimatedTexture::Get(Virtual("walk").c_str(), true);
    ASSERT_NE(walk, nullptr);
    // Makes TTextureLinks able to look inside animated textures, for the whole process.
    TAnimatedFrameLinks::InstallForProcess();
    walk->SetFrame(2);
    // The link follows the selected frame and returns the proxy itself, or null when no frame is
    // selected. A texture that is not animated gives null too.
    EXPECT_EQ(TTextureLinks::CurrentFrameOf(*walk), walk->GetData().frameTextures[2]);
    walk->SetFrame(-1);
    EXPECT_EQ(TTextureLinks::CurrentFrameOf(*walk), nullptr);
    EXPECT_EQ(TTextureLinks::CurrentFrameOf(FakeTexture()), nullptr);
    // Takes the links out again, so that later tests do not depend on this one having run.
    TTextureLinks::Install(nullptr);
}

TEST_F(AnimatedTextureTest, ContainerNamesReachTheTimelinesOfDescriptions)
{
    // The timeline's name stands in angle brackets after the name of the animation. Options may
    // follow the closing bracket, as in the "?slow" case below.
    const std::shared_ptr<TAnimation> run
        = GetAnimationFromContainer((Virtual("walk") + "<run>").c_str(), true);
    ASSERT_NE(run, nullptr);
    EXPECT_TRUE(run->IsKindOf(&TKeyFramedAnimation::ClassId));
    EXPECT_EQ(run->GetName(), "run");
    EXPECT_EQ(
        GetAnimationFromContainer((Virtual("walk.xml") + "<run>?slow").c_str(), true)->GetName(), "run");

    // In turn: no closing bracket, brackets the wrong way round, no brackets at all, an unknown
    // timeline and a missing animation. Each gives null.
    for (const std::string& name : {Virtual("walk") + "<run", Virtual("walk") + ">run<", Virtual("walk"),
             Virtual("walk") + "<none>", Virtual("missing") + "<run>"})
        EXPECT_EQ(GetAnimationFromContainer(name.c_str(), true), nullptr) << name;
}

} // namespace
