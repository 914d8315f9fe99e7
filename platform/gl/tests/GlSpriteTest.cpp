// A sprite tree drawn on the OpenGL device: its layers stack as they should on the screen
// and in a saved screenshot, and the pixel hit test reads the alpha under the point.
#include "GlFixture.h"

#include "core/foundation/files/FileLayer.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TSprite.h"
#include "core/graphics/TSurfaceTexture.h"
#include "core/graphics/image/PngCodec.h"
#include "core/graphics/image/TDecodedImage.h"
#include "platform/gl/TGlTexture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

using namespace Velt;

namespace {

class GlSpriteTest : public GlTest {
protected:
    std::shared_ptr<TTexture> Solid(uint32_t side, uint32_t color)
    {
        return MakeTexture(side, side, std::vector<uint32_t>(size_t(side) * side, color));
    }

    static std::shared_ptr<TSprite> Place(int32_t layer, std::shared_ptr<TTexture> texture, float x, float y)
    {
        std::shared_ptr<TSprite> sprite = TSprite::Create(layer, std::move(texture));
        sprite->GetSpec().transform.m[2] = TVec3(x, y, 1);
        return sprite;
    }

    static TDrawSpec Identity() { return TDrawSpec(TVec2(0, 0), 1, 1, 0); }

    static uint32_t At(const std::vector<uint32_t>& pixels, int x, int y)
    {
        return pixels[size_t(y) * kWidth + size_t(x)];
    }
};

TEST_F(GlSpriteTest, ATreeDrawsNegativeLayersBelowItsTextureAndTheScreenshotShowsIt)
{
    // A red 8 x 8 root at (20, 20), a green 16 x 16 child on layer -1 moved by (4, 4) and a
    // blue 4 x 4 child on layer 1 moved by (-4, -4).
    std::shared_ptr<TSprite> root = Place(0, Solid(8, kRed), 20, 20);
    root->AddChild(Place(1, Solid(4, kBlue), -4, -4), false);
    root->AddChild(Place(-1, Solid(16, kGreen), 4, 4), false);
    const std::shared_ptr<TTexture> capture
        = MakeTexture(kWidth, kHeight, std::vector<uint32_t>(kWidth * kHeight, 0));
    renderer->SetCaptureTexture(capture);

    ASSERT_TRUE(renderer->BeginDraw());
    ClearTarget(kDarkGrey);
    ASSERT_TRUE(renderer->Begin2d());
    Effect2d().SetTextureFilter(kFilterPoint);
    root->Draw(Identity(), -1);
    renderer->End2d();
    renderer->EndDraw(true);

    const std::vector<uint32_t> screen = ReadBackBuffer();
    struct Probe {
        int x;
        int y;
        uint32_t color;
    };
    const Probe probes[] = {
        {28, 28, kGreen}, // the layer -1 child beside its parent
        {22, 22, kRed},   // the parent over it
        {17, 17, kBlue},  // the layer 1 child over the parent
        {14, 14, kBlue},
        {13, 13, kDarkGrey},
        {33, 20, kDarkGrey},
        {31, 31, kGreen},
    };
    for (const Probe& probe : probes) {
        EXPECT_EQ(At(screen, probe.x, probe.y), probe.color) << probe.x << ", " << probe.y;
    }

    // The capture of that frame, saved and read back as a PNG file.
    ASSERT_EQ(renderer->GetCaptureTexture(), nullptr);
    SetVirtualFolders(UserFolder().c_str(), "", "");
    const std::string path = "user:gl-sprite-tree.png";
    ASSERT_TRUE(capture->Save(path.c_str(), 1.0f));
    TDecodedImage loaded;
    ASSERT_TRUE(LoadPngImage(path.c_str(), loaded));
    ASSERT_EQ(loaded.GetWidth(), kWidth);
    ASSERT_EQ(loaded.GetHeight(), kHeight);
    const std::vector<uint32_t> saved(loaded.GetWords(), loaded.GetWords() + kWidth * kHeight);
    for (const Probe& probe : probes) {
        EXPECT_EQ(At(saved, probe.x, probe.y), probe.color) << probe.x << ", " << probe.y;
    }
}

// A picture made ready ahead of its first draw: its OpenGL texture exists and holds the
// pixels before any draw, whatever texture the unit had bound stays bound, and the sprite
// then draws the picture.
TEST_F(GlSpriteTest, APreloadedPictureIsReadyBeforeItsFirstDrawAndLeavesTheBindingAlone)
{
    const std::shared_ptr<TTexture> picture = Solid(8, kBlue);
    auto& device = static_cast<TGlTexture&>(*picture->GetDeviceTexture());
    ASSERT_TRUE(device.NeedsUpload());
    GLuint other = 0;
    glGenTextures(1, &other);
    glBindTexture(GL_TEXTURE_2D, other);

    GetSurfaceOf(*picture)->PreLoad();

    EXPECT_FALSE(device.NeedsUpload());
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GLuint(bound), other);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &other);

    ASSERT_TRUE(renderer->BeginDraw());
    ClearTarget(kDarkGrey);
    ASSERT_TRUE(renderer->Begin2d());
    Place(0, picture, 10, 10)->Draw(Identity(), -1);
    renderer->End2d();
    renderer->EndDraw(false);
    const std::vector<uint32_t> screen = ReadBackBuffer();
    EXPECT_EQ(At(screen, 12, 12), kBlue);
    EXPECT_EQ(At(screen, 30, 30), kDarkGrey);
}

// A picture made ready in bands of rows: it takes several steps, each leaves the binding
// alone, and a draw between them shows every row of the picture, the rows no band reached
// yet too. A picture changed while its bands move starts over and draws only its new
// pixels; one that fits in a band is made whole in one step.
TEST_F(GlSpriteTest, APictureMadeReadyInBandsNeverDrawsHalfMoved)
{
    constexpr uint32_t kSide = 16;
    constexpr std::size_t kFourRows = kSide * 4 * 4;
    const auto rowsOf = [](uint32_t top, uint32_t bottom) {
        std::vector<uint32_t> pixels(kSide * kSide, bottom);
        std::fill(pixels.begin(), pixels.begin() + kSide * kSide / 2, top);
        return pixels;
    };
    const std::shared_ptr<TTexture> picture = MakeTexture(kSide, kSide, rowsOf(kBlue, kRed));
    TSurfaceTexture& store = *GetSurfaceOf(*picture);
    auto& device = static_cast<TGlTexture&>(*picture->GetDeviceTexture());
    GLuint other = 0;
    glGenTextures(1, &other);
    glBindTexture(GL_TEXTURE_2D, other);
    const auto expectScreen = [&](uint32_t top, uint32_t bottom) {
        ASSERT_TRUE(renderer->BeginDraw());
        ClearTarget(kDarkGrey);
        ASSERT_TRUE(renderer->Begin2d());
        // Centred on (20, 20): rows 12 to 27 of the screen.
        Place(0, picture, 20, 20)->Draw(Identity(), -1);
        renderer->End2d();
        renderer->EndDraw(false);
        const std::vector<uint32_t> screen = ReadBackBuffer();
        EXPECT_EQ(At(screen, 20, 12), top);
        EXPECT_EQ(At(screen, 20, 19), top);
        EXPECT_EQ(At(screen, 20, 20), bottom);
        EXPECT_EQ(At(screen, 20, 27), bottom);
        EXPECT_FALSE(device.NeedsUpload());
        glBindTexture(GL_TEXTURE_2D, other);
    };

    // Made without pixels, then the first four rows.
    EXPECT_FALSE(store.PreLoadPart(kFourRows));
    EXPECT_FALSE(store.PreLoadPart(kFourRows));
    EXPECT_TRUE(device.NeedsUpload());
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GLuint(bound), other);
    expectScreen(kBlue, kRed);
    EXPECT_TRUE(store.PreLoadPart(kFourRows));

    uint32_t* bits = nullptr;
    uint32_t pitch = 0;
    ASSERT_TRUE(picture->Lock(bits, pitch, TTexture::kLockWriteAll));
    const std::vector<uint32_t> changed = rowsOf(kRed, kBlue);
    for (uint32_t row = 0; row < kSide; ++row) {
        std::copy_n(changed.begin() + row * kSide, kSide, bits + row * pitch);
    }
    picture->Unlock();
    EXPECT_FALSE(store.PreLoadPart(kFourRows));
    expectScreen(kRed, kBlue);

    const std::shared_ptr<TTexture> small = Solid(4, kBlue);
    EXPECT_TRUE(GetSurfaceOf(*small)->PreLoadPart(kFourRows));
    EXPECT_FALSE(static_cast<TGlTexture&>(*small->GetDeviceTexture()).NeedsUpload());
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &other);
}

TEST_F(GlSpriteTest, ThePixelHitTestMissesTransparentPixelsInsideTheBounds)
{
    // Left half transparent, right half opaque red, centred on (40, 24): x 36 to 43.
    std::vector<uint32_t> halves(64);
    for (size_t i = 0; i < halves.size(); ++i) {
        halves[i] = i % 8 < 4 ? 0x00000000u : kRed;
    }
    std::shared_ptr<TSprite> sprite = Place(0, MakeTexture(8, 8, halves), 40, 24);
    Effect2d().SetTextureFilter(kFilterPoint);

    struct Case {
        TPoint point;
        int32_t threshold;
        bool hit;
    };
    const Case cases[] = {
        {TPoint(37, 24), 128, false}, // transparent, inside the bounds
        {TPoint(37, 24), -1, true},   // the bounds alone
        {TPoint(37, 24), 0, true},    // any alpha reaches 0
        {TPoint(42, 24), 128, true},
        {TPoint(42, 24), 255, true},
        {TPoint(44, 24), 128, false}, // the right edge is outside
        {TPoint(36, 20), 1, false},
        {TPoint(43, 27), 1, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sprite->HitTest(c.point, Identity(), c.threshold, -1), c.hit)
            << c.point.x << ", " << c.point.y << " threshold " << c.threshold;
    }

    // A child that covers the transparent half makes it hit; only up to the depth.
    sprite->AddChild(Place(1, Solid(4, kBlue), -2, 0), false);
    EXPECT_TRUE(sprite->HitTest(TPoint(37, 24), Identity(), 128, -1));
    EXPECT_FALSE(sprite->HitTest(TPoint(37, 24), Identity(), 128, 0));

    // Inside a frame's draw block the pixel test can not run.
    ASSERT_TRUE(renderer->BeginDraw());
    EXPECT_FALSE(sprite->HitTest(TPoint(42, 24), Identity(), 128, -1));
    EXPECT_TRUE(sprite->HitTest(TPoint(42, 24), Identity(), -1, -1));
    renderer->EndDraw(true);
}

} // namespace
