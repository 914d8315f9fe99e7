// The toon shader path of the back end on the recording device: the programs, their
// constants, the stages and the normalisation cube map's life around device resets.
#include "BackEndFixture.h"

#include "core/graphics/TNullTexture.h"
#include "core/graphics/device/TDeviceCubeTexture.h"
#include "core/graphics/device/TDeviceTexture.h"
#include "core/graphics/effects/TLight.h"
#include "core/graphics/effects/TMaterial.h"
#include "platform/recording/TRecordingCubeTexture.h"
#include "platform/recording/TRecordingSurface.h"

#include <cmath>

using namespace Velt;

namespace {

::testing::AssertionResult VecNear(const TVec4& actual, const TVec4& expected)
{
    // The tolerance is absolute and holds for each component on its own. A mismatch prints both
    // vectors whole, so the failure message shows the complete register.
    const float tolerance = 1e-5f;
    for (int i = 0; i < 4; ++i) {
        if (std::fabs(actual[i] - expected[i]) > tolerance) {
            return ::testing::AssertionFailure()
                << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w
                << ") instead of (" << expected.x << ", " << expected.y << ", " << expected.z << ", "
                << expected.w << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// The device texture that stores a texture's pixels, as a stage holds it.
TDeviceBaseTexture* StorageOf(TTexture& texture)
{
    return texture.GetDeviceTexture();
}

} // namespace

// Adds two textures and a finished device reset to the back end fixture; the reset builds the
// normalisation cube map that a toon draw binds at stage 0. The tests set the wanted state with
// WantToonMesh, draw with DrawMesh, then read programs, constants, stages and calls back from the
// recording device.
class ToonPathTest : public BackEndTest {
protected:
    ToonPathTest()
    {
        // Made before the ramp, so the recording device numbers it first; a later test expects it
        // under the name tex1.
        texture = MakeSurface(64, 64);
        ramp = MakeSurface(16, 16);
        // A finish event builds the cube map only if a begin event came before it, so the pair
        // must be sent in this order.
        backEnd.OnDeviceEvent(TRendererImpl::kEventResetBegins);
        backEnd.OnDeviceEvent(TRendererImpl::kEventResetFinished);
        // Drops the calls of the setup, because the tests compare whole lists of calls and would
        // otherwise see those as well.
        device.ClearRecord();
    }

    // Starts from the fixture's 2D state and overrides what a toon mesh needs. The shader programs
    // are not created here but by the draw, which is why a test can still make their creation fail
    // after calling this.
    void WantToonMesh()
    {
        WantTwoDState();
        backEnd.SetBlendMode(kBlendOpaque);
        backEnd.SetShadeMode(kShadeToon);
        backEnd.SetTexture(texture);
        backEnd.SetRampTexture(ramp);
    }

    // The mesh format carries a normal for each vertex and leads to the PositionNormalTexture
    // layout. DrawQuad without an argument leads to the sprite layout with a colour instead.
    void DrawMesh() { DrawQuad(TVertexArray::kMeshFormat); }

    std::shared_ptr<TTexture> texture;
    std::shared_ptr<TTexture> ramp;
};

TEST_F(ToonPathTest, ConstantsComeFromTheDeviceTransformsLightZeroAndTheMaterial)
{
    // World: scale (2, 4, 5) then move by (1, 2, 3); a view and a projection of their own.
    const TMat4 world(2, 0, 0, 0, 0, 4, 0, 0, 0, 0, 5, 0, 1, 2, 3, 1);
    // The view and projection both differ from the identity, so a factor left out or multiplied in
    // the wrong order shows up in the clip coordinates below.
    TMat4 view;
    view.SetLookAt(TVec3(1, 2, -10), TVec3(0, 0, 0), TVec3(0, 1, 0));
    TMat4 projection;
    projection.SetPerspective(1.0f, 100.0f, 0.8f, 4.0f / 3.0f);
    backEnd.SetWorldTransform(world);
    backEnd.SetViewTransform(view);
    backEnd.SetProjection(projection);
    TLight light;
    // This direction has length 1, as 0.36 + 0.64 = 1, so the expected registers are its plain
    // negation whether or not it is normalised on the way.
    light.direction = TVec3(0, 0.6f, 0.8f);
    light.diffuse = TColor(0.5f, 0.6f, 0.7f, 1.0f);
    backEnd.SetLight(0, light);
    TLight second;
    second.direction = TVec3(1, 0, 0);
    backEnd.SetLight(1, second); // only light 0 lights toon meshes
    TMaterial material;
    material.diffuse = TColor(0.2f, 0.3f, 0.4f, 0.9f);
    backEnd.SetMaterial(material);
    WantToonMesh();
    DrawMesh();

    // These two are fatal checks because the pointers are dereferenced right after.
    ASSERT_NE(device.GetVertexShaderProgram(), nullptr);
    ASSERT_NE(device.GetPixelShaderProgram(), nullptr);
    EXPECT_EQ(*device.GetVertexShaderProgram(), TShaderProgram::kToonVertex);
    EXPECT_EQ(*device.GetPixelShaderProgram(), TShaderProgram::kToonPixel);

    // c0..c3 give a point's clip coordinates one dot product each.
    const TMat4 clip = world * view * projection;
    // Points are row vectors here, so the dot product with register i gives coordinate i when that
    // register holds column i of the combined matrix. The origin tests the translation alone; the
    // other points bring in the remaining rows.
    for (const TVec4& point : {TVec4(0, 0, 0, 1), TVec4(1, -2, 3, 1), TVec4(-4, 5, 0.5f, 1)}) {
        const TVec4 expected = point * clip;
        for (int i = 0; i < 4; ++i) {
            // The allowed error grows with the expected value: a coordinate of 20 may be off by
            // 0.002, while one below 1 may be off by 0.0001.
            EXPECT_NEAR(Dot(point, device.GetVertexShaderConstant(uint32_t(i))), expected[i],
                1e-4f * std::max(1.0f, std::fabs(expected[i])));
        }
    }
    // c4 to c6 hold the inverse of the world scale: 1/2, 1/4 and 1/5. The fourth components are 0,
    // so the translation has no part in them; a full inverse would also carry -0.5, -0.5 and -0.6.
    EXPECT_TRUE(VecNear(device.GetVertexShaderConstant(4), TVec4(0.5f, 0, 0, 0)));
    EXPECT_TRUE(VecNear(device.GetVertexShaderConstant(5), TVec4(0, 0.25f, 0, 0)));
    EXPECT_TRUE(VecNear(device.GetVertexShaderConstant(6), TVec4(0, 0, 0.2f, 0)));
    // The light's direction is negated, so the vector points from the surface towards the light.
    // c7 and c8 hold the same value in this setup.
    EXPECT_TRUE(VecNear(device.GetVertexShaderConstant(7), TVec4(0, -0.6f, -0.8f, 1)));
    EXPECT_TRUE(VecNear(device.GetVertexShaderConstant(8), TVec4(0, -0.6f, -0.8f, 1)));
    // The last component is 0.4 although the material's alpha is 0.9, so the alpha does not reach
    // this register.
    EXPECT_TRUE(VecNear(device.GetPixelShaderConstant(2), TVec4(0.2f, 0.3f, 0.4f, 0.4f)));
    EXPECT_TRUE(VecNear(device.GetPixelShaderConstant(3), TVec4(0.5f, 0.6f, 0.7f, 1.0f)));
    // One call sends all nine vertex registers, c0 to c8, and one sends the two pixel registers
    // from c2 on. Splitting either upload would break these expectations even with the right
    // values.
    EXPECT_EQ(device.CallsStartingWith("SetVertexShaderConstantF"), Lines{"SetVertexShaderConstantF(0, 9)"});
    EXPECT_EQ(device.CallsStartingWith("SetPixelShaderConstantF"), Lines{"SetPixelShaderConstantF(2, 2)"});
}

TEST_F(ToonPathTest, WithoutLightsTheLightRegistersAreZero)
{
    WantToonMesh();
    DrawMesh();
    // All four components must be 0, including the last one, which is 1 when a light is set.
    for (uint32_t i : {7u, 8u}) {
        EXPECT_TRUE(VecNear(device.GetVertexShaderConstant(i), TVec4(0, 0, 0, 0))) << "c" << i;
    }
    EXPECT_TRUE(VecNear(device.GetPixelShaderConstant(3), TVec4(0, 0, 0, 0)));
}

TEST_F(ToonPathTest, StagesHoldCubeMapRampAndTextureWithTheirStates)
{
    WantToonMesh();
    DrawMesh();
    // Without this check a missing cube map would let the next comparison pass as null against
    // null.
    ASSERT_NE(backEnd.GetNormalCubeMap(), nullptr);
    EXPECT_EQ(device.GetBoundTexture(0), backEnd.GetNormalCubeMap());
    EXPECT_EQ(device.GetBoundTexture(2), StorageOf(*ramp));
    EXPECT_EQ(device.GetBoundTexture(3), StorageOf(*texture));
    EXPECT_EQ(device.CallsStartingWith("SetVertexLayout"), Lines{"SetVertexLayout(PositionNormalTexture)"});
    // Stage 3 multiplies the colour of the earlier stages by the texture and takes alpha from the
    // texture alone. The order of the calls is compared too. The parentheses around the list are
    // needed because the preprocessor splits macro arguments at commas inside braces.
    EXPECT_EQ(device.CallsStartingWith("SetTextureStageState(3"),
        (Lines{"SetTextureStageState(3, ColorArg1, Current)", "SetTextureStageState(3, ColorOp, Modulate)",
            "SetTextureStageState(3, ColorArg2, Texture)", "SetTextureStageState(3, AlphaArg1, Texture)",
            "SetTextureStageState(3, AlphaOp, SelectArg1)"}));
    EXPECT_EQ(device.CallsStartingWith("SetSamplerState(3"),
        (Lines{"SetSamplerState(3, AddressU, Wrap)", "SetSamplerState(3, AddressV, Wrap)",
            "SetSamplerState(3, MinFilter, Linear)", "SetSamplerState(3, MagFilter, Linear)",
            "SetSamplerState(3, MipFilter, Linear)"}));
    // The ramp is clamped at both edges, so a coordinate at one end of it does not wrap round to
    // the tone of the other end.
    EXPECT_EQ(device.CallsStartingWith("SetSamplerState(2"),
        (Lines{"SetSamplerState(2, AddressU, Clamp)", "SetSamplerState(2, AddressV, Clamp)"}));
    EXPECT_EQ(
        device.GetSamplerState(0, TSamplerStateType::kMinFilter), uint32_t(TTextureFilterValue::kLinear));
    // The state kept for fixed-function draws records no texture at stage 0, although the cube map
    // is bound there. The next fixed-function draw depends on this to notice that it must bind its
    // own texture.
    EXPECT_EQ(backEnd.GetAppliedState().boundTexture, TNullTexture::GetInstance().get());

    // The stage states go through the caches; the point filter follows textureFilter 0.
    device.ClearRecord();
    backEnd.SetTextureFilter(kFilterPoint);
    DrawMesh();
    EXPECT_EQ(device.CallsStartingWith("SetTextureStageState(3"), Lines{});
    // The point filter changes the samplers of stage 0 but sends nothing for stage 3, which
    // therefore stays linear.
    EXPECT_EQ(device.CallsStartingWith("SetSamplerState(3"), Lines{});
    EXPECT_EQ(
        device.GetSamplerState(0, TSamplerStateType::kMagFilter), uint32_t(TTextureFilterValue::kPoint));
    EXPECT_EQ(
        device.GetSamplerState(0, TSamplerStateType::kMinFilter), uint32_t(TTextureFilterValue::kPoint));
    EXPECT_EQ(
        device.GetSamplerState(0, TSamplerStateType::kMipFilter), uint32_t(TTextureFilterValue::kPoint));
}

TEST_F(ToonPathTest, WithoutTextureOrRampThoseStagesAreLeftAlone)
{
    WantToonMesh();
    // The two calls cover both ways of having no texture: a null pointer here, and the shared null
    // texture for the ramp.
    backEnd.SetTexture(nullptr);
    backEnd.SetRampTexture(TNullTexture::GetInstance());
    DrawMesh();
    EXPECT_EQ(device.CallsStartingWith("SetTexture(3"), Lines{});
    EXPECT_EQ(device.CallsStartingWith("SetTexture(2"), Lines{});
    EXPECT_EQ(
        device.CallsStartingWith("SetTexture(0"), (Lines{"SetTexture(0, null)", "SetTexture(0, cube1)"}));
}

// The next fixed-function draw has no programs and binds its own texture at stage 0
// again, even when it wants the texture the toon draw had.
TEST_F(ToonPathTest, TheNextFixedFunctionDrawDropsTheProgramsAndRebindsStageZero)
{
    WantToonMesh();
    DrawMesh();
    device.ClearRecord();

    // The wanted texture stays the same and just the shade mode changes, so a comparison of wanted
    // textures alone would miss that stage 0 still holds the cube map.
    backEnd.SetShadeMode(kShadeGouraud);
    DrawMesh();
    EXPECT_EQ(device.CallsStartingWith("SetPixelShader("), Lines{"SetPixelShader(null)"});
    EXPECT_EQ(device.CallsStartingWith("SetVertexShader("), Lines{"SetVertexShader(null)"});
    EXPECT_EQ(device.GetVertexShaderProgram(), nullptr);
    EXPECT_EQ(device.GetPixelShaderProgram(), nullptr);
    EXPECT_EQ(device.CallsStartingWith("SetTexture("), Lines{"SetTexture(0, tex1)"});
    EXPECT_EQ(device.GetBoundTexture(0), StorageOf(*texture));
    EXPECT_EQ(backEnd.GetAppliedState().boundTexture, texture.get());
    EXPECT_EQ(device.CallsStartingWith("CreateVertexShader"), Lines{});

    // With no programs bound, a sprite changes only the layout; the next toon draw sets its
    // programs and layout again.
    device.ClearRecord();
    DrawQuad();
    EXPECT_EQ(device.CallsStartingWith("SetPixelShader("), Lines{});
    EXPECT_EQ(device.CallsStartingWith("SetVertexLayout("), Lines{"SetVertexLayout(PositionColorTexture)"});
    device.ClearRecord();
    WantToonMesh();
    DrawMesh();
    EXPECT_EQ(device.CallsStartingWith("SetPixelShader("), Lines{"SetPixelShader(ToonPixel)"});
    EXPECT_EQ(device.CallsStartingWith("SetVertexLayout("), Lines{"SetVertexLayout(PositionNormalTexture)"});
    ASSERT_NE(device.GetPixelShaderProgram(), nullptr);
}

TEST_F(ToonPathTest, AProgramThatCannotBeMadeIsLoggedAndTheOtherStillSet)
{
    WantToonMesh();
    // Set after the wanted state and before the draw, since the draw is what creates the programs.
    device.FailCall("CreatePixelShader", D3DERR_OUTOFVIDEOMEMORY);
    DrawMesh();
    EXPECT_EQ(host.outOfMemoryReports, 1);
    const Lines lines = log.Take();
    ASSERT_EQ(lines.size(), 1u);
    // A search with rfind from position 0 can match only at the start, so this tests the prefix of
    // the line.
    EXPECT_EQ(lines[0].rfind("DX Error: D3DERR_OUTOFVIDEOMEMORY", 0), 0u) << lines[0];
    // Stops before the line number itself, so that edits to the back end's source do not break the
    // test.
    EXPECT_NE(lines[0].find("(0x8876017c), File rendererimpl, Line "), std::string::npos) << lines[0];
    // The pixel program is not set at all, not even to null, while the vertex program is set and
    // the draw still goes out.
    EXPECT_EQ(device.CallsStartingWith("SetPixelShader("), Lines{});
    EXPECT_EQ(device.CallsStartingWith("SetVertexShader("), Lines{"SetVertexShader(ToonVertex)"});
    EXPECT_EQ(device.GetDraws().size(), 1u);
}

TEST_F(BackEndTest, NormalCubeMapIsBuiltWhenAResetFinishesAndGoesWithTheDevice)
{
    const std::shared_ptr<TTexture> made = MakeSurface(4, 4); // chooses the texture formats
    device.ClearRecord();
    backEnd.OnDeviceEvent(TRendererImpl::kEventCreated);
    backEnd.OnDeviceEvent(TRendererImpl::kEventResetFinished); // not after a reset began
    EXPECT_EQ(backEnd.GetNormalCubeMap(), nullptr);

    backEnd.OnDeviceEvent(TRendererImpl::kEventResetBegins);
    backEnd.OnDeviceEvent(TRendererImpl::kEventResetFinished);
    // The pointer is borrowed from the back end. The test stops using it once the loss event below
    // makes the back end drop the map.
    auto* cube = dynamic_cast<TRecordingCubeTexture*>(backEnd.GetNormalCubeMap());
    ASSERT_NE(cube, nullptr);
    const TDeviceFormat opaque = TDxTextureData::GetOpaqueFormat();
    EXPECT_EQ(device.CallsStartingWith("CreateCubeTexture"),
        Lines{"CreateCubeTexture(cube1, 128, levels 1, usage 0, format " + std::to_string(uint32_t(opaque))
            + ", pool " + std::to_string(uint32_t(TDevicePool::kManaged)) + ")"});
    // The texel reader below steps four bytes for each pixel, so any other size must end the test
    // here.
    ASSERT_EQ(TRecordingSurface::GetBytesPerPixel(opaque), 4u);
    // Texels (0, 0) and (127, 127) of +X, and the centre of -Z, as blue, green, red bytes.
    const auto texel = [cube](TCubeMapFace face, uint32_t x, uint32_t y) {
        const TRecordingSurface* surface = cube->GetFace(face, 0);
        // Rows are a pitch apart, which need not equal 128 * 4 bytes, so the row offset uses the
        // pitch.
        const uint8_t* bytes = surface->GetBytes().data() + y * surface->GetPitch() + x * 4;
        EXPECT_FALSE(surface->IsLocked());
        return std::vector<int>{bytes[2], bytes[1], bytes[0]};
    };
    // The bytes match 127 + 127 times each component of the unit direction, rounded down. The
    // first corner points roughly along (1, 1, 1), with components near 0.577: 127 + 73.3 gives
    // 200. In the opposite corner y and z are negative, and 127 - 73.3 gives 53.
    EXPECT_EQ(texel(TCubeMapFace::kPositiveX, 0, 0), (std::vector<int>{200, 200, 200}));
    EXPECT_EQ(texel(TCubeMapFace::kPositiveX, 127, 127), (std::vector<int>{200, 53, 53}));
    // Texel 63 of 128 lies just short of the middle. On this face that leaves x and y slightly
    // above 0, which round down to 127. On the +Y face below, x and z are slightly below 0 and
    // give 126, and y just under 1 gives 253.
    EXPECT_EQ(texel(TCubeMapFace::kNegativeZ, 63, 63), (std::vector<int>{127, 127, 0}));
    EXPECT_EQ(texel(TCubeMapFace::kPositiveY, 63, 63), (std::vector<int>{126, 253, 126}));

    // Another finished reset keeps the map; loss and destruction drop it.
    backEnd.OnDeviceEvent(TRendererImpl::kEventResetBegins);
    backEnd.OnDeviceEvent(TRendererImpl::kEventResetFinished);
    EXPECT_EQ(backEnd.GetNormalCubeMap(), cube);
    backEnd.OnDeviceEvent(TRendererImpl::kEventLost);
    EXPECT_EQ(backEnd.GetNormalCubeMap(), nullptr);
    backEnd.OnDeviceEvent(TRendererImpl::kEventResetBegins);
    backEnd.OnDeviceEvent(TRendererImpl::kEventResetFinished);
    EXPECT_NE(backEnd.GetNormalCubeMap(), nullptr);
    backEnd.OnDeviceEvent(TRendererImpl::kEventDestroyed);
    EXPECT_EQ(backEnd.GetNormalCubeMap(), nullptr);
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(BackEndTest, ACubeMapThatCannotBeMadeIsLoggedAndTriedAtTheNextReset)
{
    // The failure hits one call: the second reset below succeeds without any change to the device.
    device.FailCall("CreateCubeTexture", D3DERR_OUTOFVIDEOMEMORY);
    backEnd.OnDeviceEvent(TRendererImpl::kEventResetBegins);
    backEnd.OnDeviceEvent(TRendererImpl::kEventResetFinished);
    EXPECT_EQ(backEnd.GetNormalCubeMap(), nullptr);
    const Lines lines = log.Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("DX Error: D3DERR_OUTOFVIDEOMEMORY", 0), 0u) << lines[0];

    // A failed build leaves no map behind, so the next begin and finish pair tries again.
    backEnd.OnDeviceEvent(TRendererImpl::kEventResetBegins);
    backEnd.OnDeviceEvent(TRendererImpl::kEventResetFinished);
    EXPECT_NE(backEnd.GetNormalCubeMap(), nullptr);
}
