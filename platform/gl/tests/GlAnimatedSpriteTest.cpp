// An animated sprite drawn on the OpenGL device at two moments of its timeline: the
// screenshot shows the frame that the play time selects, placed by its registration point.
#include "GlFixture.h"

#include "core/foundation/TClock.h"
#include "core/foundation/files/FileLayer.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TAnimatedTexture.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/animation/TAnimationInstance.h"
#include "core/graphics/animation/TKeyFramedAnimation.h"
#include "core/graphics/image/PngCodec.h"
#include "core/graphics/image/TDecodedImage.h"

#include <string>
#include <vector>

using namespace Velt;

namespace {

// A clock that shows whatever time the test sets.
class HandClock : public TClock {
public:
    uint32_t GetTime() override { return now; }
    uint32_t now = 0;
};

class GlAnimatedSpriteTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        if (IsSkipped())
            return;
        SetVirtualFolders(UserFolder().c_str(), "", "");
        // A 16 x 8 sheet: a red frame and a blue frame, side by side.
        std::vector<uint32_t> sheet(16 * 8);
        for (size_t i = 0; i < sheet.size(); ++i)
            sheet[i] = i % 16 < 8 ? kRed : kBlue;
        ASSERT_TRUE(SavePngImage(
            "user:gl-anim/sheet.png", reinterpret_cast<const uint8_t*>(sheet.data()), 16, 8, 16 * 4));
        const std::string description
            = "<blink><img name='sheet.png'/><framelist>"
              "<frame x='0' y='0' w='8' h='8' regx='2' regy='2'/>"
              "<frame x='8' y='0' w='8' h='8' regx='0' regy='0'/></framelist></blink>";
        TFile* file = OpenFile("user:gl-anim/blink.xml", kFileWrite);
        ASSERT_NE(file, nullptr);
        WriteFileData(file, description.data(), int(description.size()));
        CloseFile(file);
    }

    // Loaded here, on the thread that holds the OpenGL context.
    static std::shared_ptr<TAnimatedTexture> LoadBlink()
    {
        std::shared_ptr<TAnimatedTexture> texture = TAnimatedTexture::Create("user:gl-anim/blink", false);
        if (!texture->Process())
            return nullptr;
        texture->SetLoadState(TAsset::kLoaded);
        return texture;
    }

    // The frame that the timeline shows at the play time.
    static int FrameAt(TKeyFramedAnimation& timeline, float seconds)
    {
        const int ms = int(seconds * 1000.0f);
        int start = 0;
        int frame = 0;
        TVgList<T2dKeyFrame>& keyFrames = timeline.GetKeyFrames();
        for (auto it = keyFrames.Begin(); it != keyFrames.End(); ++it) {
            if (it->kind != kFrame)
                continue;
            frame = it->frame;
            start += timeline.GetKeyFrameDuration(*it, T2dKeyFrame::kTimeDefault);
            if (ms < start)
                break;
        }
        return frame;
    }

    std::vector<uint32_t> DrawFrame(TAnimatedSprite& sprite)
    {
        EXPECT_TRUE(renderer->BeginDraw());
        ClearTarget(kDarkGrey);
        EXPECT_TRUE(renderer->Begin2d());
        Effect2d().SetTextureFilter(kFilterPoint);
        sprite.Draw(TDrawSpec(TVec2(0, 0), 1, 1, 0), -1);
        renderer->End2d();
        renderer->EndDraw(true);
        return ReadBackBuffer();
    }

    static uint32_t At(const std::vector<uint32_t>& pixels, int x, int y)
    {
        return pixels[size_t(y) * kWidth + size_t(x)];
    }
};

TEST_F(GlAnimatedSpriteTest, TheScreenshotShowsTheFrameOfThePlayTime)
{
    const std::shared_ptr<TAnimatedTexture> blink = LoadBlink();
    ASSERT_NE(blink, nullptr);
    ASSERT_EQ(blink->GetFrameCount(), 2);
    const std::shared_ptr<TKeyFramedAnimation> main = blink->GetTimeline("main");
    ASSERT_NE(main, nullptr);

    std::shared_ptr<TAnimatedSprite> sprite = TAnimatedSprite::Create(0);
    sprite->SetTexture(blink);
    sprite->GetSpec().transform.m[2] = TVec3(20, 20, 1);
    auto clock = std::make_shared<HandClock>();
    TAnimationInstance playback(main, clock);

    // At 0 ms the red frame, its registration point (2, 2) on (20, 20): x and y 18 to 25.
    sprite->SetFrame(FrameAt(*main, playback.GetTime()));
    std::vector<uint32_t> screen = DrawFrame(*sprite);
    EXPECT_EQ(At(screen, 18, 18), kRed);
    EXPECT_EQ(At(screen, 25, 25), kRed);
    EXPECT_EQ(At(screen, 26, 22), kDarkGrey);
    EXPECT_EQ(At(screen, 17, 22), kDarkGrey);

    // At 60 ms the blue frame, anchored at its top-left corner: x and y 20 to 27.
    clock->now = 60;
    sprite->SetFrame(FrameAt(*main, playback.GetTime()));
    EXPECT_EQ(sprite->GetFrame(), 1);
    const std::shared_ptr<TTexture> capture
        = MakeTexture(kWidth, kHeight, std::vector<uint32_t>(kWidth * kHeight, 0));
    renderer->SetCaptureTexture(capture);
    screen = DrawFrame(*sprite);
    EXPECT_EQ(At(screen, 20, 20), kBlue);
    EXPECT_EQ(At(screen, 27, 27), kBlue);
    EXPECT_EQ(At(screen, 19, 22), kDarkGrey);
    EXPECT_EQ(At(screen, 28, 22), kDarkGrey);

    // The capture of that frame, saved and read back as a PNG file.
    ASSERT_TRUE(capture->Save("user:gl-anim/blink.png", 1.0f));
    TDecodedImage loaded;
    ASSERT_TRUE(LoadPngImage("user:gl-anim/blink.png", loaded));
    ASSERT_EQ(loaded.GetWidth(), kWidth);
    const std::vector<uint32_t> saved(loaded.GetWords(), loaded.GetWords() + kWidth * kHeight);
    EXPECT_EQ(At(saved, 20, 20), kBlue);
    EXPECT_EQ(At(saved, 19, 22), kDarkGrey);
}

} // namespace
