// The toon shader path on OpenGL: meshes drawn with shade mode 3 take their colour from
// the ramp texture looked up with the renormalised normal, times the material and the
// base texture, and the fixed-function pipeline comes back for the next draw.
#include "GlFixture.h"

#include "core/graphics/effects/RenderModes.h"
#include "core/graphics/effects/TLight.h"
#include "core/graphics/effects/TMaterial.h"

using namespace Velt;

namespace {

constexpr int kRampSide = 4;
constexpr int kBackBufferWidth = 64; // the fixture's

// Every texel of the ramp differs, so the colour drawn tells where it was read.
uint32_t RampTexel(int x, int y)
{
    return 0xFF000000u | uint32_t(40 + 60 * x) << 16 | uint32_t(30 + 70 * y) << 8
        | uint32_t(250 - 20 * (x + y));
}

constexpr uint32_t kBase = 0xFFC864FFu; // red 200, green 100, blue 255

uint32_t At(const std::vector<uint32_t>& pixels, int x, int y)
{
    return pixels[size_t(y) * size_t(kBackBufferWidth) + size_t(x)];
}

// light x (material x base) x ramp, per colour channel, as the pixel program computes it.
uint32_t Lit(uint32_t ramp, const TColor& material)
{
    const float factors[3] = {material.b, material.g, material.r};
    uint32_t result = 0xFF000000u;
    for (int c = 0; c < 3; ++c) {
        const float value = factors[c] * float(Channel(kBase, c)) / 255.0f * float(Channel(ramp, c)) / 255.0f;
        result |= uint32_t(value * 255.0f + 0.5f) << (8 * c);
    }
    return result;
}

} // namespace

class GlToonTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        std::vector<uint32_t> rampPixels;
        for (int y = 0; y < kRampSide; ++y) {
            for (int x = 0; x < kRampSide; ++x) {
                rampPixels.push_back(RampTexel(x, y));
            }
        }
        ramp = MakeTexture(kRampSide, kRampSide, rampPixels);
        base = MakeTexture(2, 2, std::vector<uint32_t>(4, kBase));
        // The cube map is built when a reset finishes, as after the device's creation.
        backEnd().OnDeviceEvent(TRendererImpl::kEventResetBegins);
        backEnd().OnDeviceEvent(TRendererImpl::kEventResetFinished);
        ASSERT_NE(backEnd().GetNormalCubeMap(), nullptr);
        material.diffuse = TColor(1.0f, 0.5f, 0.25f, 1.0f);
    }

    TRendererImpl& backEnd() { return renderer->GetBackEnd(); }

    void WantToonState()
    {
        backEnd().SetBlendMode(kBlendOpaque);
        backEnd().SetAlphaRef(0);
        backEnd().SetColorWrite(true);
        backEnd().SetAlphaWrite(true);
        backEnd().SetDepthTest(false);
        backEnd().SetDepthWrite(false);
        backEnd().SetCullMode(kCullNone);
        backEnd().SetTextureFilter(kFilterLinear);
        backEnd().SetShadeMode(kShadeToon);
        backEnd().SetTexture(base);
        backEnd().SetRampTexture(ramp);
        backEnd().SetMaterial(material);
    }

    void SetLight(const TVec3& direction)
    {
        TLight light;
        light.direction = direction;
        light.diffuse = TColor(1, 1, 1, 1);
        backEnd().SetLight(0, light);
    }

    // An 8 x 8 pixel square of the mesh whose every normal is the one given.
    void DrawMesh(float left, float top, const TVec3& normal)
    {
        TMeshVertex quad[4];
        const float xs[4] = {left, left + 8, left + 8, left};
        const float ys[4] = {top, top, top + 8, top + 8};
        const float us[4] = {0, 1, 1, 0};
        const float vs[4] = {0, 0, 1, 1};
        for (int i = 0; i < 4; ++i) {
            quad[i].position = TVec3(xs[i], ys[i], 0.5f);
            quad[i].normal = normal;
            quad[i].u = us[i];
            quad[i].v = vs[i];
        }
        backEnd().DrawVertices(kTriangleFan, TVertexArray::FromMeshVertices(quad, 4));
    }

    void BeginFrame()
    {
        ASSERT_TRUE(renderer->BeginDraw());
        ClearTarget(0xFF808080);
        backEnd().Set2dProjection(0.0f, 1.0f);
        WantToonState();
    }

    std::shared_ptr<TTexture> ramp;
    std::shared_ptr<TTexture> base;
    TMaterial material;
};

TEST_F(GlToonTest, WithoutLightsTheMeshIsBlack)
{
    BeginFrame();
    DrawMesh(0, 0, TVec3(0, 0, -1));
    renderer->EndDraw(true);
    const std::vector<uint32_t> pixels = ReadBackBuffer();
    EXPECT_EQ(At(pixels, 4, 4), 0xFF000000u);
    EXPECT_EQ(At(pixels, 9, 4), 0xFF808080u); // beside the mesh
}

// A light along +z on a normal facing -z lights fully: the ramp's last texel. A normal
// half-way up the +X face, lit from above, reads the ramp near 0.45: texel (1, 1); had the
// cube map's rows or faces been laid out the other way, it would read 0 (texel (0, 0)).
TEST_F(GlToonTest, TheRampIsReadWhereTheLightMeetsTheRenormalisedNormal)
{
    BeginFrame();
    SetLight(TVec3(0, 0, 1));
    DrawMesh(0, 0, TVec3(0, 0, -1));
    SetLight(TVec3(0, -1, 0));
    DrawMesh(16, 0, TVec3(1, 0.5f, 0));
    SetLight(TVec3(0, 1, 0)); // from below: a and b are 0
    DrawMesh(32, 0, TVec3(1, 0.5f, 0));
    renderer->EndDraw(true);

    const std::vector<uint32_t> pixels = ReadBackBuffer();
    EXPECT_TRUE(PixelNear(At(pixels, 4, 4), Lit(RampTexel(3, 3), material.diffuse), 2));
    EXPECT_TRUE(PixelNear(At(pixels, 20, 4), Lit(RampTexel(1, 1), material.diffuse), 2));
    EXPECT_TRUE(PixelNear(At(pixels, 36, 4), Lit(RampTexel(0, 0), material.diffuse), 2));
}

// After a toon mesh the fixed-function pipeline draws again, with its own texture at
// stage 0 rather than the cube map.
TEST_F(GlToonTest, TheNextFixedFunctionDrawIsItsOwn)
{
    BeginFrame();
    SetLight(TVec3(0, 0, 1));
    DrawMesh(0, 0, TVec3(0, 0, -1));
    backEnd().SetShadeMode(kShadeGouraud);
    backEnd().SetLight(0, TLight());
    TSpriteVertex quad[4];
    const float xs[4] = {16, 24, 24, 16};
    const float ys[4] = {0, 0, 8, 8};
    const float us[4] = {0, 1, 1, 0};
    const float vs[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        quad[i].x = xs[i];
        quad[i].y = ys[i];
        quad[i].u = us[i];
        quad[i].v = vs[i];
        quad[i].color.SetValue(0xFFFFFFFFu);
    }
    backEnd().DrawVertices(kTriangleFan, TVertexArray::FromSpriteVertices(quad, 4));
    renderer->EndDraw(true);

    const std::vector<uint32_t> pixels = ReadBackBuffer();
    EXPECT_TRUE(PixelNear(At(pixels, 4, 4), Lit(RampTexel(3, 3), material.diffuse), 2));
    EXPECT_EQ(At(pixels, 20, 4), kBase);
}

// A lost device takes the cube map and the programs; after the reset both come back.
TEST_F(GlToonTest, ToonMeshesDrawAgainAfterADeviceReset)
{
    LoseAndResetDevice();
    ASSERT_NE(backEnd().GetNormalCubeMap(), nullptr);
    BeginFrame();
    SetLight(TVec3(0, 0, 1));
    DrawMesh(0, 0, TVec3(0, 0, -1));
    renderer->EndDraw(true);
    EXPECT_TRUE(PixelNear(At(ReadBackBuffer(), 4, 4), Lit(RampTexel(3, 3), material.diffuse), 2));
}
