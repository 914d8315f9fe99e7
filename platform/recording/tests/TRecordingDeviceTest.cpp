/*
 * Checks the recording device through its own interface: state setters, forced failures,
 * memory-backed resources, kept draws and shader programs. Each test makes a fresh device, so
 * logs, counters and the numbers in recorded names start over. Within a test the order matters,
 * because later expectations rest on the calls before them.
 */
#include "platform/recording/TRecordingDevice.h"
#include "core/graphics/device/TDeviceCubeTexture.h"
#include "core/graphics/device/TDeviceShader.h"
#include "platform/recording/TRecordingSurface.h"
#include "platform/recording/TRecordingTexture.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Velt;

TEST(TRecordingDeviceTest, RecordsCallsAndKeepsTheState)
{
    TRecordingDevice device;
    device.SetRenderState(TRenderStateType::kSrcBlend, uint32_t(TBlendFactor::kSrcAlpha));
    device.SetSamplerState(1, TSamplerStateType::kAddressU, uint32_t(TTextureAddressValue::kMirror));
    device.LightEnable(2, true);
    // Taking the calls also empties the log, while the states set by those calls stay readable.
    EXPECT_EQ(device.TakeCalls(),
        (std::vector<std::string>{"SetRenderState(SrcBlend, SrcAlpha)",
            "SetSamplerState(1, AddressU, Mirror)", "LightEnable(2, 1)"}));
    EXPECT_TRUE(device.GetCalls().empty());
    EXPECT_EQ(device.GetRenderState(TRenderStateType::kSrcBlend), uint32_t(TBlendFactor::kSrcAlpha));
    EXPECT_TRUE(device.IsLightEnabled(2));
    EXPECT_FALSE(device.IsLightEnabled(3));
}

TEST(TRecordingDeviceTest, ForcedFailuresLostDeviceAndCaps)
{
    TRecordingDevice device;
    // The count of 2 makes the next two SetLight calls fail; the third goes through and stores the
    // light.
    device.FailCall("SetLight", D3DERR_INVALIDCALL, 2);
    TDeviceLight light;
    EXPECT_EQ(device.SetLight(0, light), D3DERR_INVALIDCALL);
    EXPECT_EQ(device.SetLight(0, light), D3DERR_INVALIDCALL);
    EXPECT_EQ(device.SetLight(0, light), D3D_OK);
    EXPECT_NE(device.GetLight(0), nullptr);

    EXPECT_EQ(device.BeginScene(), D3D_OK);
    device.SetLost(true);
    EXPECT_EQ(device.BeginScene(), D3DERR_DEVICELOST);

    // Edits made here are what GetCaps reports afterwards, so a test can shape the caps before the
    // code under test reads them.
    device.GetCapsForEdit().powerOfTwoTexturesOnly = true;
    device.GetCapsForEdit().maxPrimitiveCount = 100;
    TDeviceCaps caps;
    device.GetCaps(caps);
    EXPECT_TRUE(caps.powerOfTwoTexturesOnly);
    EXPECT_EQ(caps.maxPrimitiveCount, 100u);

    EXPECT_TRUE(device.CheckTextureFormat(TDeviceFormat::kA8R8G8B8, 0));
    // Support is switched for a format together with a usage, so the check below asks with the
    // same usage.
    device.SetFormatSupported(TDeviceFormat::kA8R8G8B8, kUsageRenderTarget, false);
    EXPECT_FALSE(device.CheckTextureFormat(TDeviceFormat::kA8R8G8B8, kUsageRenderTarget));
    EXPECT_STREQ(device.GetAdapterDescription(), "");
    // Null is kept as null and not turned into an empty string, so both cases can be produced.
    device.SetAdapterDescription(nullptr);
    EXPECT_EQ(device.GetAdapterDescription(), nullptr);
}

TEST(TRecordingDeviceTest, TexturesAndRenderTargetsHoldMemory)
{
    TRecordingDevice device;
    std::shared_ptr<TDeviceTexture> texture;
    // A level count of 0 asks for the full chain down to 1x1.
    ASSERT_EQ(device.CreateTexture(
                  8, 4, 0, kUsageRenderTarget, TDeviceFormat::kA8R8G8B8, TDevicePool::kDefault, texture),
        D3D_OK);
    EXPECT_EQ(texture->GetLevelCount(), 4u); // 8x4, 4x2, 2x1, 1x1

    TLockedRect locked;
    const TRect part(2, 1, 4, 3);
    ASSERT_EQ(texture->LockRect(0, locked, &part, 0), D3D_OK);
    // The pitch is that of the whole level, 8 * 4 = 32 bytes, even though only a part is locked;
    // bits points at pixel (2, 1).
    EXPECT_EQ(locked.pitch, 32);
    static_cast<uint32_t*>(locked.bits)[0] = 0xFF00FF00;
    // The refused lock leaves the first one in force, so the single unlock below still succeeds.
    EXPECT_EQ(texture->LockRect(0, locked, nullptr, 0), D3DERR_INVALIDCALL); // already locked
    ASSERT_EQ(texture->UnlockRect(0), D3D_OK);

    std::shared_ptr<TDeviceSurface> level;
    ASSERT_EQ(texture->GetSurfaceLevel(0, level), D3D_OK);
    ASSERT_EQ(device.SetRenderTarget(0, level), D3D_OK);
    TDeviceViewport viewport;
    device.GetViewport(viewport);
    EXPECT_EQ(viewport.width, 8u); // a new target resets the viewport

    std::shared_ptr<TDeviceSurface> copy;
    ASSERT_EQ(
        device.CreateOffscreenPlainSurface(8, 4, TDeviceFormat::kA8R8G8B8, TDevicePool::kSystemMemory, copy),
        D3D_OK);
    ASSERT_EQ(device.GetRenderTargetData(*level, *copy), D3D_OK);
    uint32_t pixel = 0;
    // Pixel (2, 1) sits at byte 1 * 32 + 2 * 4 = 40, the place written through the partial lock,
    // so this covers both the lock offset and the copy.
    std::memcpy(&pixel, static_cast<TRecordingSurface&>(*copy).GetBytes().data() + 1 * 32 + 2 * 4, 4);
    EXPECT_EQ(pixel, 0xFF00FF00u);
    EXPECT_EQ(device.CallsStartingWith("GetRenderTargetData"),
        std::vector<std::string>{"GetRenderTargetData(texsurface, surf1)"});
}

TEST(TRecordingDeviceTest, DrawsKeepACopyOfTheirVertices)
{
    TRecordingDevice device;
    const float vertices[6] = {1, 2, 3, 4, 5, 6};
    const uint16_t indices[3] = {2, 1, 0};
    device.DrawIndexedPrimitiveUp(4, 0, 1, 1, indices, vertices, 24);
    ASSERT_EQ(device.GetDraws().size(), 1u);
    EXPECT_EQ(device.GetDraws()[0].indices, (std::vector<uint16_t>{2, 1, 0}));
    // One vertex at a stride of 24 makes 24 bytes, the whole array.
    EXPECT_EQ(device.GetDraws()[0].vertices.size(), 24u);

    device.SetRecordingLines(false);
    // With recording off the draw is still counted but not kept, hence two calls and one stored
    // draw. Three vertices at a stride of 8 fit the array exactly.
    device.DrawPrimitiveUp(4, 1, vertices, 8);
    EXPECT_EQ(device.GetDraws().size(), 1u);
    EXPECT_EQ(device.GetDrawCallCount(), 2u);
}

TEST(TRecordingDeviceTest, ProgramsConstantsAndCubeTextures)
{
    TRecordingDevice device;
    std::shared_ptr<TDeviceShader> shader;
    // A vertex program is refused as a pixel shader, and the output pointer stays null.
    EXPECT_EQ(device.CreatePixelShader(TShaderProgram::kToonVertex, shader), D3DERR_INVALIDCALL);
    EXPECT_EQ(shader, nullptr);
    ASSERT_EQ(device.CreateVertexShader(TShaderProgram::kToonVertex, shader), D3D_OK);
    device.SetVertexShader(shader.get());
    shader.reset(); // the device keeps which program is set
    ASSERT_NE(device.GetVertexShaderProgram(), nullptr);
    EXPECT_EQ(*device.GetVertexShaderProgram(), TShaderProgram::kToonVertex);
    device.SetVertexShader(nullptr);
    EXPECT_EQ(device.GetVertexShaderProgram(), nullptr);

    const float values[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Each register takes four floats: register 6 gets 1 to 4 and register 7 gets 5 to 8, so its w
    // is 8.
    EXPECT_EQ(device.SetPixelShaderConstantF(6, values, 2), D3D_OK);
    EXPECT_EQ(device.GetPixelShaderConstant(7).w, 8.0f);
    // Two registers from 7 would run past the last one, so the call is refused as a whole:
    // register 7 keeps x at 5 and does not become 1.
    EXPECT_EQ(device.SetPixelShaderConstantF(7, values, 2), D3DERR_INVALIDCALL); // past register 7
    EXPECT_EQ(device.GetPixelShaderConstant(7).x, 5.0f);

    std::shared_ptr<TDeviceCubeTexture> cube;
    ASSERT_EQ(
        device.CreateCubeTexture(8, 0, 0, TDeviceFormat::kX8R8G8B8, TDevicePool::kManaged, cube), D3D_OK);
    EXPECT_EQ(cube->GetLevelCount(), 4u);
    TLockedRect locked;
    ASSERT_EQ(cube->LockRect(TCubeMapFace::kNegativeY, 1, locked, nullptr, 0), D3D_OK);
    // Level 1 of an 8-pixel cube is 4 pixels wide, so a row takes 4 * 4 = 16 bytes.
    EXPECT_EQ(locked.pitch, 16);
    EXPECT_EQ(cube->LockRect(TCubeMapFace::kNegativeY, 1, locked, nullptr, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(cube->UnlockRect(TCubeMapFace::kNegativeY, 1), D3D_OK);
    device.SetTexture(0, cube.get());
    EXPECT_EQ(device.GetBoundTexture(0), cube.get());
    EXPECT_EQ(device.CallsStartingWith("SetTexture"), std::vector<std::string>{"SetTexture(0, cube1)"});
}
