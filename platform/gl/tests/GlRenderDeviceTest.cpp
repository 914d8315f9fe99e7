// Pixel tests of the OpenGL device under the renderer: what the engine draws must land on
// the pixels, in the colours, that the device conventions promise.
#include "GlFixture.h"

#include "core/foundation/TMat4.h"
#include "core/foundation/files/FileLayer.h"
#include "core/graphics/TDxTextureData.h"
#include "core/graphics/device/TDeviceResourceQuery.h"
#include "core/graphics/effects/RenderModes.h"
#include "core/graphics/effects/TLight.h"
#include "core/graphics/effects/TMaterial.h"
#include "core/graphics/image/PngCodec.h"
#include "core/graphics/image/TDecodedImage.h"
#include "testing/LogCapture.h"

#include <cmath>
#include <string>

using namespace Velt;

namespace {

// The colour channels differ from one another in both pixels, so a blend that swaps them gives a
// wrong result instead of passing by chance.
constexpr uint32_t kTexel = 0x80C04020;      // alpha 128, red 192, green 64, blue 32
constexpr uint32_t kTranslucentBackground = 0x40603090; // alpha 64, red 96, green 48, blue 144

float Unit(uint32_t pixel, int c)
{
    return float(Channel(pixel, c)) / 255.0f;
}

// Takes red, green, blue, alpha and puts alpha in the top byte. Values are clamped to 0..1 before
// rounding, as an 8-bit target does, so a sum above 1 gives 255 and can't spill into the next
// channel.
uint32_t Pack(const float rgba[4])
{
    auto byte
        = [](float value) { return uint32_t(std::lround(std::min(1.0f, std::max(0.0f, value)) * 255.0f)); };
    return byte(rgba[3]) << 24 | byte(rgba[0]) << 16 | byte(rgba[1]) << 8 | byte(rgba[2]);
}

// The blend table's result for the texel drawn white over the background (colour and
// alpha writes on, as in a 2D block).
uint32_t Blended(int mode)
{
    // Channel() counts from blue, so the indices are turned round here: in s, d and out, 0 is red
    // and 2 is blue. d[3] holds the background's alpha.
    const float s[3] = {Unit(kTexel, 2), Unit(kTexel, 1), Unit(kTexel, 0)};
    const float d[4] = {Unit(kTranslucentBackground, 2), Unit(kTranslucentBackground, 1),
        Unit(kTranslucentBackground, 0), Unit(kTranslucentBackground, 3)};
    const float texAlpha = Unit(kTexel, 3);
    // Stage 0 gives alpha 1 in the opaque and darkening modes, the texture's otherwise.
    const float a = (mode == 1 || mode == 3) ? 1.0f : texAlpha;
    float out[4];
    for (int c = 0; c < 3; ++c) {
        switch (mode) {
        case 0:
            // With a = 128/255, red is 192 x 0.502 + 96 x 0.498, which rounds to 144.
            out[c] = s[c] * a + d[c] * (1 - a);
            break;
        case 1:
            out[c] = s[c];
            break;
        case 2:
            // The background is added at full strength: red is 96.4 + 96, which rounds to 192.
            out[c] = s[c] * a + d[c];
            break;
        case 3:
            // A bright texel darkens: red is 96 x (1 - 192/255), which rounds to 24.
            out[c] = d[c] * (1 - s[c]);
            break;
        case 4:
            // Red is 96 x 192/255, which rounds to 72.
            out[c] = d[c] * s[c];
            break;
        case 5:
            out[c] = s[c];
            break;
        default:
            out[c] = s[c] * a + d[c] * (1 - a);
            break;
        }
    }
    // Alpha passes through blend factors too, so in modes 0 and 2 the source alpha is multiplied
    // by itself. Mode 0 gives 0.252 + 0.251 x 0.498 = 0.377, or 96 of 255.
    switch (mode) {
    case 0:
        out[3] = a * a + d[3] * (1 - a);
        break;
    case 1:
        out[3] = 1;
        break;
    case 2:
        out[3] = a * a + d[3];
        break;
    case 3:
        out[3] = 0;
        break; // ZERO, 1 - source alpha (1)
    case 4:
        out[3] = d[3] * a;
        break;
    case 5:
        out[3] = a;
        break; // copied
    default:
        // Mode 6 has the colours of mode 0, so alpha alone tells them apart: 128 + 64 = 192 here
        // against 96 there.
        out[3] = a + d[3];
        break; // accumulated
    }
    return Pack(out);
}

// The width is a parameter because the render targets read here are narrower or wider than one
// another and than the back buffer.
uint32_t At(const std::vector<uint32_t>& pixels, int width, int x, int y)
{
    return pixels[size_t(y) * size_t(width) + size_t(x)];
}

} // namespace

// Draws one scene in a given blend mode and checks it against Blended(). The scene opens no frame
// or target itself, so the same drawing and checks serve the back buffer and a render target.
class GlBlendTest : public GlTest {
protected:
    void DrawScene(const std::shared_ptr<TTexture>& texture, int mode)
    {
        // The clear sets the destination that Blended() assumes, alpha 64 included, so results of
        // an earlier mode don't carry over.
        ClearTarget(kTranslucentBackground);
        ASSERT_TRUE(renderer->Begin2d());
        Effect2d().SetBlendMode(mode);
        // Right and bottom are exclusive: the quad covers x 8 to 23 and y 4 to 19.
        DrawQuad(texture, 8, 4, 24, 20);
        renderer->End2d();
    }

    void CheckScene(const std::vector<uint32_t>& pixels, int width, int mode)
    {
        SCOPED_TRACE(testing::Message() << "blend mode " << mode);
        const uint32_t expected = Blended(mode);
        // Every pixel of the quad, and none beside it.
        EXPECT_TRUE(PixelNear(At(pixels, width, 8, 4), expected));
        // (23, 19) is the last pixel inside the quad. The four points after the centre lie one
        // pixel outside its left, right, top and bottom edges and must equal the clear colour
        // exactly, since no blending touches them.
        EXPECT_TRUE(PixelNear(At(pixels, width, 23, 19), expected));
        EXPECT_TRUE(PixelNear(At(pixels, width, 15, 11), expected));
        EXPECT_EQ(At(pixels, width, 7, 4), kTranslucentBackground);
        EXPECT_EQ(At(pixels, width, 24, 19), kTranslucentBackground);
        EXPECT_EQ(At(pixels, width, 8, 3), kTranslucentBackground);
        EXPECT_EQ(At(pixels, width, 23, 20), kTranslucentBackground);
    }
};

TEST_F(GlBlendTest, EveryBlendModeOnTheBackBufferAndInARenderTarget)
{
    // All 16 texels are alike, so texture filtering can't alter the colour and a mismatch points
    // to the blending.
    const auto texture = MakeTexture(4, 4, std::vector<uint32_t>(16, kTexel));
    const auto target = MakeRenderTarget(32, 24);
    // Modes 0 to 5 have their own cases in Blended(), and 6 takes the default one.
    for (int mode = 0; mode <= 6; ++mode) {
        ASSERT_TRUE(renderer->BeginDraw());
        DrawScene(texture, mode);
        renderer->EndDraw(true);
        CheckScene(ReadBackBuffer(), kWidth, mode);

        ASSERT_TRUE(renderer->BeginRenderTarget(target));
        DrawScene(texture, mode);
        renderer->EndRenderTarget();
        CheckScene(ReadRenderTarget(*target), 32, mode);
    }
}

// A render target is drawn into with its rows from the top, used as a texture, and the
// screen's viewport and clip come back afterwards.
TEST_F(GlTest, RenderTargetRoundTripKeepsOrientationViewportAndClip)
{
    const auto target = MakeRenderTarget(16, 16);
    ASSERT_TRUE(renderer->BeginDraw());
    ClearTarget(0xFF000000);
    renderer->EndDraw(true);
    // Pushed before the render target begins, so the later drawing shows whether the clip at x =
    // 40 survives the switch to the target and back.
    renderer->PushClipRect(TRect(0, 0, 40, 48));
    ASSERT_TRUE(renderer->BeginRenderTarget(target));
    EXPECT_EQ(renderer->GetViewport().right, 16);
    ClearTarget(0x00000000);
    ASSERT_TRUE(renderer->Begin2d());
    // Red fills the top left quarter and blue the bottom right, with the other two left
    // transparent. Were the rows upside down, the colours would land in the empty quarters and the
    // checks below would fail.
    Effect2d().SetBlendMode(kBlendCopy);
    DrawQuad(nullptr, 0, 0, 8, 8, TColor(1, 0, 0, 1));
    DrawQuad(nullptr, 8, 8, 16, 16, TColor(0, 0, 1, 1));
    renderer->End2d();
    renderer->EndRenderTarget();

    const TRect& viewport = renderer->GetViewport();
    EXPECT_EQ(viewport.right, kWidth);
    EXPECT_EQ(viewport.bottom, kHeight);

    ASSERT_TRUE(renderer->BeginDraw());
    ClearTarget(0xFF000000); // the clip cuts clears too
    ASSERT_TRUE(renderer->Begin2d());
    // Drawn one texel per pixel with linear filtering: only exact pixel centres keep the
    // texels unmixed.
    DrawQuad(target, 10, 10, 26, 26);
    DrawQuad(nullptr, 0, 40, 64, 48, TColor(0, 1, 0, 1)); // cut by the clip at x = 40
    renderer->End2d();
    renderer->EndDraw(true);

    const std::vector<uint32_t> pixels = ReadBackBuffer();
    EXPECT_EQ(At(pixels, kWidth, 10, 10), 0xFFFF0000u);
    EXPECT_EQ(At(pixels, kWidth, 17, 17), 0xFFFF0000u);
    // The target is drawn at (10, 10), so this is texel (8, 8), the first blue one, and (17, 17)
    // is texel (7, 7), the last red one. (18, 10) is texel (8, 0), which is transparent and leaves
    // the black background.
    EXPECT_EQ(At(pixels, kWidth, 18, 18), 0xFF0000FFu);
    EXPECT_EQ(At(pixels, kWidth, 25, 25), 0xFF0000FFu);
    EXPECT_EQ(At(pixels, kWidth, 18, 10), 0xFF000000u);
    EXPECT_EQ(At(pixels, kWidth, 26, 26), 0xFF000000u);
    EXPECT_EQ(At(pixels, kWidth, 9, 9), 0xFF000000u);
    // x = 39 is the last column inside the clip, and x = 40 the first one cut.
    EXPECT_EQ(At(pixels, kWidth, 39, 44), 0xFF00FF00u);
    EXPECT_EQ(At(pixels, kWidth, 40, 44), 0xFF000000u);
    renderer->PopClipRect();
}

// Two frames are drawn with one capture request. The texture must hold the first frame, which
// shows that the capture is taken at the end of a frame and then dropped.
TEST_F(GlTest, CaptureCopiesTheBackBufferOnceAndSavesAsPng)
{
    const auto capture = MakeTexture(kWidth, kHeight, std::vector<uint32_t>(kWidth * kHeight, 0));
    renderer->SetCaptureTexture(capture);
    ASSERT_EQ(renderer->GetCaptureTexture(), capture);

    ASSERT_TRUE(renderer->BeginDraw());
    ClearTarget(0xFFFF0000);
    ASSERT_TRUE(renderer->Begin2d());
    DrawQuad(nullptr, 0, 0, 4, 4, TColor(0, 1, 0, 1));
    renderer->End2d();
    renderer->EndDraw(true);
    EXPECT_EQ(renderer->GetCaptureTexture(), nullptr);

    // A blue frame after the capture: had the request stayed in force, the red and green checked
    // below would be overwritten.
    ASSERT_TRUE(renderer->BeginDraw());
    ClearTarget(0xFF0000FF);
    renderer->EndDraw(true);

    uint32_t* pixels = nullptr;
    uint32_t pitch = 0;
    ASSERT_TRUE(capture->Lock(pixels, pitch, TTexture::kLockReadOnly));
    EXPECT_EQ(pixels[0], 0xFF00FF00u);
    // The pitch counts pixels, so this is (3, 3), the last green pixel of the 4 x 4 quad; (4, 4)
    // is the first red one on the diagonal.
    EXPECT_EQ(pixels[3 * pitch + 3], 0xFF00FF00u);
    EXPECT_EQ(pixels[4 * pitch + 4], 0xFFFF0000u);
    EXPECT_EQ(pixels[47 * pitch + 63], 0xFFFF0000u);

    const std::string native = UserFolder() + "/gl-capture.png";
    // The prefix "user:" needs its folder before the path is used. The native name points at the
    // same file and serves to delete it at the end.
    SetVirtualFolders(UserFolder().c_str(), "", "");
    const std::string path = "user:gl-capture.png";
    // Saving reads straight from the locked pixels, so Unlock() has to wait until it is done. The
    // PNG writer takes its row stride in bytes, hence the pitch times 4.
    ASSERT_TRUE(SavePngImage(
        path.c_str(), reinterpret_cast<const uint8_t*>(pixels), kWidth, kHeight, int(pitch) * 4));
    capture->Unlock();
    TDecodedImage loaded;
    ASSERT_TRUE(LoadPngImage(path.c_str(), loaded));
    EXPECT_EQ(loaded.GetWidth(), kWidth);
    EXPECT_EQ(loaded.GetWords()[0], 0xFF00FF00u);
    std::remove(native.c_str());
}

// Covers the states in which FillRect can be called: outside a frame, within a 2D block, and with
// a render target or an ordinary texture as destination.
TEST_F(GlTest, FillRectOutsideAndInsideADrawBlockAndIntoTargets)
{
    ASSERT_TRUE(renderer->BeginDraw());
    ClearTarget(0xFF000000);
    renderer->EndDraw(true);

    // Outside a frame it opens one of its own; copy mode writes colour and alpha.
    renderer->FillRect(TRect(4, 4, 12, 12), TColor(1, 0, 0, 0.5f), nullptr);
    EXPECT_FALSE(renderer->IsInDrawBlock());

    ASSERT_TRUE(renderer->BeginDraw());
    ASSERT_TRUE(renderer->Begin2d());
    renderer->FillRect(TRect(20, 20, 30, 30), TColor(0, 1, 0, 1), nullptr);
    // The fill must leave the surrounding 2D block open, or the next quad and End2d() would have
    // no block to work in.
    EXPECT_TRUE(renderer->IsIn2d());
    DrawQuad(nullptr, 40, 0, 44, 4, TColor(0, 0, 1, 1)); // drawing goes on after the fill
    renderer->End2d();
    renderer->EndDraw(true);

    std::vector<uint32_t> pixels = ReadBackBuffer();
    // An alpha of 0.5 is 127.5 of 255 and may round either way, so one step of difference is
    // allowed.
    EXPECT_TRUE(PixelNear(At(pixels, kWidth, 4, 4), 0x80FF0000u));
    EXPECT_TRUE(PixelNear(At(pixels, kWidth, 11, 11), 0x80FF0000u));
    EXPECT_EQ(At(pixels, kWidth, 12, 12), 0xFF000000u);
    EXPECT_EQ(At(pixels, kWidth, 20, 20), 0xFF00FF00u);
    EXPECT_EQ(At(pixels, kWidth, 29, 29), 0xFF00FF00u);
    EXPECT_EQ(At(pixels, kWidth, 30, 30), 0xFF000000u);
    EXPECT_EQ(At(pixels, kWidth, 41, 1), 0xFF0000FFu);

    // Into a render target (its own block) and into a texture's pixels (no device).
    const auto target = MakeRenderTarget(16, 8);
    renderer->FillRect(TRect(2, 1, 6, 3), TColor(0, 0, 1, 1), target);
    const std::vector<uint32_t> targetPixels = ReadRenderTarget(*target);
    // The rectangle covers columns 2 to 5 and rows 1 to 2. The test doesn't clear this target, so
    // the zeros just outside also show that it starts blank.
    EXPECT_EQ(At(targetPixels, 16, 2, 1), 0xFF0000FFu);
    EXPECT_EQ(At(targetPixels, 16, 5, 2), 0xFF0000FFu);
    EXPECT_EQ(At(targetPixels, 16, 6, 2), 0u);
    EXPECT_EQ(At(targetPixels, 16, 2, 3), 0u);
    EXPECT_EQ(renderer->GetViewport().right, kWidth);

    const auto texture = MakeTexture(4, 4, std::vector<uint32_t>(16, 0));
    renderer->FillRect(TRect(1, 1, 3, 3), TColor(1, 1, 0, 1), texture);
    ASSERT_TRUE(renderer->BeginDraw());
    ASSERT_TRUE(renderer->Begin2d());
    // Copy mode writes the transparent texels as they are, so (0, 0) reads back as 0 and not as
    // the black left by the earlier frame.
    Effect2d().SetBlendMode(kBlendCopy);
    DrawQuad(texture, 0, 0, 4, 4);
    renderer->End2d();
    renderer->EndDraw(true);
    pixels = ReadBackBuffer();
    EXPECT_EQ(At(pixels, kWidth, 0, 0), 0u);
    EXPECT_EQ(At(pixels, kWidth, 1, 1), 0xFFFFFF00u);
    EXPECT_EQ(At(pixels, kWidth, 2, 2), 0xFFFFFF00u);
}

// Draws the same frame before and after a loss, to check that texture contents survive while a
// render target's are dropped.
TEST_F(GlTest, ForcedDeviceLossAndResetKeepDrawingCorrectly)
{
    const std::vector<uint32_t> checker = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    const auto texture = MakeTexture(2, 2, checker);
    const auto target = MakeRenderTarget(8, 8);
    // An ASSERT that fails in here leaves only the lambda, and the test goes on with its next
    // step.
    auto drawFrame = [&] {
        ASSERT_TRUE(renderer->BeginDraw());
        ClearTarget(0xFF000000);
        ASSERT_TRUE(renderer->Begin2d());
        // The 2 x 2 texture is stretched to 4 x 4 pixels. Point sampling gives each texel a plain
        // 2 x 2 block, where linear filtering would mix the colours.
        Effect2d().SetTextureFilter(kFilterPoint);
        DrawQuad(texture, 2, 2, 6, 6);
        renderer->End2d();
        renderer->EndDraw(true);
        const std::vector<uint32_t> pixels = ReadBackBuffer();
        EXPECT_EQ(At(pixels, kWidth, 2, 2), checker[0]);
        EXPECT_EQ(At(pixels, kWidth, 5, 3), checker[1]);
        EXPECT_EQ(At(pixels, kWidth, 3, 5), checker[2]);
        EXPECT_EQ(At(pixels, kWidth, 5, 5), checker[3]);
    };
    drawFrame();
    // Fills the target with white, so that the zero read after the reset proves its contents were
    // cleared.
    renderer->FillRect(TRect(0, 0, 8, 8), TColor(1, 1, 1, 1), target);

    // The loss is reported alone first, to see BeginDraw() refuse. LoseAndResetDevice() then
    // reports it again, so the device has to accept a second call.
    device->OnDeviceLost();
    EXPECT_FALSE(renderer->BeginDraw());
    LoseAndResetDevice();

    // The test doesn't fill the texture again, so its pixels must have been restored by the
    // engine.
    drawFrame();
    // A render target comes back cleared, as the device's default pool does.
    EXPECT_EQ(ReadRenderTarget(*target)[0], 0u);
}

// The framework reports the texture formats before the device over its context is made:
// the report must say what the device then makes, and offer every format the engine needs.
TEST_F(GlTest, TheReportedTextureFormatsAreThoseTheDeviceMakes)
{
    const uint32_t usages[] = {
        0, kUsageRenderTarget, kUsageDynamic, kUsageAutoGenMipmap, kUsageRenderTarget | kUsageAutoGenMipmap};
    // Walks the numbers themselves and not a list of formats, so the report and the device must
    // also agree on what they refuse.
    for (uint32_t number = 1; number <= uint32_t(TDeviceFormat::kD32); ++number) {
        const TDeviceFormat format = TDeviceFormat(number);
        for (uint32_t usage : usages) {
            EXPECT_EQ(
                device->CheckTextureFormat(format, usage), s_features.SupportsTextureFormat(format, usage))
                << "format " << number << ", usage " << usage;
        }
    }
    // SetUp chose the formats by asking the device; this asks the same question of the stored
    // report alone.
    EXPECT_TRUE(TDxTextureData::HasTextureFormats([](TDeviceFormat format, uint32_t usage) {
        return s_features.SupportsTextureFormat(format, usage);
    }));
}

// Depth after the projection runs 0..1, a directional light shines along its direction,
// and clockwise culling removes triangles clockwise on screen in every target.
TEST_F(GlTest, DepthRangeLightDirectionAndWindingFollowTheDeviceConventions)
{
    TRendererImpl& backEnd = renderer->GetBackEnd();
    // The test drives the back end directly without Begin2d(), so it sets the states its drawing
    // depends on by hand, once for the screen and once for the render target.
    auto prepare = [&] {
        backEnd.SetTexture(nullptr);
        backEnd.SetBlendMode(kBlendOpaque);
        backEnd.SetAlphaRef(0);
        backEnd.SetColorWrite(true);
        backEnd.SetAlphaWrite(true);
        backEnd.SetShadeMode(kShadeGouraud);
    };
    // DrawQuad() takes no depth, so this builds the quad itself with the given z at all four
    // corners.
    auto sprite = [&](float left, float top, float right, float bottom, float z, uint32_t color) {
        TSpriteVertex quad[4];
        const float xs[4] = {left, right, right, left};
        const float ys[4] = {top, top, bottom, bottom};
        for (int i = 0; i < 4; ++i) {
            quad[i].x = xs[i];
            quad[i].y = ys[i];
            quad[i].z = z;
            quad[i].color.SetValue(color);
        }
        backEnd.DrawVertices(kTriangleFan, TVertexArray::FromSpriteVertices(quad, 4));
    };

    ASSERT_TRUE(renderer->BeginDraw());
    // A depth of 0.5 lies between the two quads. If z went to OpenGL uncorrected, its -1..1 range
    // would turn 0.25 into (0.25 + 1) / 2 = 0.625, and the front quad would wrongly be hidden.
    EXPECT_EQ(device->Clear(kClearTarget | kClearZBuffer, 0xFF000000, 0.5f, 0), D3D_OK);
    prepare();
    backEnd.Set2dProjection(0.0f, 1.0f);
    backEnd.SetDepthTest(true);
    // With depth writes off, both quads are tested against the cleared 0.5 and not against each
    // other.
    backEnd.SetDepthWrite(false);
    backEnd.SetCullMode(kCullNone);
    sprite(0, 0, 8, 8, 0.25f, 0xFFFF0000);  // in front of the cleared depth
    sprite(8, 0, 16, 8, 0.75f, 0xFF00FF00); // behind it
    backEnd.SetDepthTest(false);

    // Culling clockwise triangles: on a screen whose y runs down, (0,0) (8,0) (0,8) is
    // clockwise.
    backEnd.SetCullMode(kCullClockwise);
    const float clockwise[3][2] = {{20, 0}, {28, 0}, {20, 8}};
    // The same shape moved 10 to the right with its last two corners swapped, so winding is the
    // only difference that culling can act on.
    const float counter[3][2] = {{30, 0}, {30, 8}, {38, 0}};
    for (const auto* triangle : {clockwise, counter}) {
        TSpriteVertex vertices[3];
        for (int i = 0; i < 3; ++i) {
            vertices[i].x = triangle[i][0];
            vertices[i].y = triangle[i][1];
            vertices[i].color.SetValue(0xFFFFFFFFu);
        }
        backEnd.DrawVertices(kTriangleList, TVertexArray::FromSpriteVertices(vertices, 3));
    }
    backEnd.SetCullMode(kCullNone);

    // Lit meshes facing the viewer (normal -z): a light shining along +z lights them.
    TMaterial material;
    material.diffuse = TColor(1, 0, 0, 1);
    backEnd.SetMaterial(material);
    // Black ambient light leaves an unlit quad fully black, so any red comes from the directional
    // light.
    backEnd.SetAmbient(TColor(0, 0, 0, 1));
    // Draws an 8 x 8 quad facing the viewer, replacing light 0 each time. Two calls thus differ
    // only in position and light direction.
    auto mesh = [&](float left, const TVec3& direction) {
        TLight light;
        light.direction = direction;
        light.diffuse = TColor(1, 1, 1, 1);
        backEnd.SetLight(0, light);
        TMeshVertex quad[4];
        const float xs[4] = {left, left + 8, left + 8, left};
        const float ys[4] = {16, 16, 24, 24};
        for (int i = 0; i < 4; ++i) {
            quad[i].position = TVec3(xs[i], ys[i], 0.5f);
            quad[i].normal = TVec3(0, 0, -1);
        }
        backEnd.DrawVertices(kTriangleFan, TVertexArray::FromMeshVertices(quad, 4));
    };
    // The light runs against the normal (0, 0, -1), so the diffuse factor is 1 and the quad is
    // full red. The next one is lit from behind: its factor of -1 is clamped to 0.
    mesh(0, TVec3(0, 0, 1));
    mesh(8, TVec3(0, 0, -1));
    renderer->EndDraw(true);

    const std::vector<uint32_t> pixels = ReadBackBuffer();
    EXPECT_EQ(At(pixels, kWidth, 4, 4), 0xFFFF0000u);
    EXPECT_EQ(At(pixels, kWidth, 12, 4), 0xFF000000u);
    // (21, 1) lies inside the clockwise triangle, which must be gone, and (31, 1) inside the
    // counter-clockwise one, which must remain.
    EXPECT_EQ(At(pixels, kWidth, 21, 1), 0xFF000000u);
    EXPECT_EQ(At(pixels, kWidth, 31, 1), 0xFFFFFFFFu);
    EXPECT_TRUE(PixelNear(At(pixels, kWidth, 4, 20), 0xFFFF0000u));
    EXPECT_EQ(At(pixels, kWidth, 12, 20), 0xFF000000u);

    // The same triangles in a render target, whose rows OpenGL stores the other way up.
    const auto target = MakeRenderTarget(48, 8);
    ASSERT_TRUE(renderer->BeginRenderTarget(target));
    ClearTarget(0xFF000000);
    prepare();
    backEnd.Set2dProjection(0.0f, 1.0f);
    // Turning the rows over also reverses the winding OpenGL sees. Unless the device allows for
    // that, the wrong triangle disappears here while the back buffer still looks right.
    backEnd.SetCullMode(kCullClockwise);
    for (const auto* triangle : {clockwise, counter}) {
        TSpriteVertex vertices[3];
        for (int i = 0; i < 3; ++i) {
            vertices[i].x = triangle[i][0];
            vertices[i].y = triangle[i][1];
            vertices[i].color.SetValue(0xFFFFFFFFu);
        }
        backEnd.DrawVertices(kTriangleList, TVertexArray::FromSpriteVertices(vertices, 3));
    }
    backEnd.SetCullMode(kCullNone);
    renderer->EndRenderTarget();
    const std::vector<uint32_t> targetPixels = ReadRenderTarget(*target);
    EXPECT_EQ(At(targetPixels, 48, 21, 1), 0xFF000000u);
    EXPECT_EQ(At(targetPixels, 48, 31, 1), 0xFFFFFFFFu);
}

// OpenGL keeps no resource manager: switching the statistics on says so once, and there
// is never a report.
TEST_F(GlTest, ResourceStatisticsHaveNoQueryOnOpenGl)
{
    std::shared_ptr<TDeviceResourceQuery> query;
    // The failure code has to come with a null query, which is how the back end's log line below
    // arises without a query to report from.
    EXPECT_EQ(D3DERR_NOTAVAILABLE, device->CreateResourceQuery(query));
    EXPECT_EQ(nullptr, query);

    VeltTest::LogCapture log;
    renderer->GetBackEnd().EnableResourceStats(true);
    renderer->GetBackEnd().ReportResourceStats();
    renderer->GetBackEnd().EnableResourceStats(false);
    // The whole log is compared, so the report and the switching off must add no line of their own
    // to the one from switching on.
    EXPECT_EQ(
        (std::vector<std::string>{"Error creating D3DQUERYTYPE_RESOURCEMANAGER query: This requires that "
                                  "you're running the debug DX libs."}),
        log.Take());
}
