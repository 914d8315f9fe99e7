#include "platform/main/EngineCallbacks.h"
#include "core/foundation/TSettings.h"
#include "testing/LogCapture.h"
#include "testing/platform/FakeDeviceBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Velt {
namespace {

class EngineCallbacksTest : public ::testing::Test {
protected:
    void SetUp() override { ClearSettings(); }
    void TearDown() override { ClearSettings(); }

    // Whether the device is accepted, and what was logged other than the shader version.
    bool Accept(const TDeviceFeatures& caps, std::vector<std::string>& refusals)
    {
        const bool accepted = IsDeviceAcceptable(caps, TDeviceSettings(), nullptr);
        refusals.clear();
        for (const std::string& line : log.Take()) {
            if (line.rfind("Pixel Shader Version", 0) != 0) {
                refusals.push_back(line);
            }
        }
        return accepted;
    }

    VeltTest::LogCapture log;
};

TEST_F(EngineCallbacksTest, EachMissingAbilityRefusesTheDeviceWithItsReason)
{
    struct TCase {
        bool TDeviceFeatures::*ability;
        const char* reason;
    };
    const TCase cases[] = {
        {&TDeviceFeatures::alphaTestGreaterEqual,
            "Device failed: No support for alpha test D3DCMP_GREATEREQUAL"},
        {&TDeviceFeatures::alphaBlending, "Device failed: No support for alpha blending."},
        {&TDeviceFeatures::textureWrapAndMipmap,
            "Device failed: No support for texture wrapping and mipmapping."},
        {&TDeviceFeatures::renderTargetTextures, "Device failed: No support for render target textures."},
        {&TDeviceFeatures::dynamicTextures, "Device failed: No support for dynamic textures."},
        {&TDeviceFeatures::backBufferX8R8G8B8, nullptr},
    };
    std::vector<std::string> refusals;
    EXPECT_TRUE(Accept(VeltTest::FakeDeviceBackend::CapableDevice(), refusals));
    EXPECT_TRUE(refusals.empty());
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.reason != nullptr ? row.reason : "back buffer format");
        TDeviceFeatures caps = VeltTest::FakeDeviceBackend::CapableDevice();
        caps.*row.ability = false;
        EXPECT_FALSE(Accept(caps, refusals));
        EXPECT_EQ(row.reason != nullptr ? std::vector<std::string>{row.reason} : std::vector<std::string>{},
            refusals);
    }
}

TEST_F(EngineCallbacksTest, TheAlphaTestMayBeWaivedAndShadersRequired)
{
    std::vector<std::string> refusals;
    TDeviceFeatures caps = VeltTest::FakeDeviceBackend::CapableDevice();
    caps.alphaTestGreaterEqual = false;
    SetSetting("disablealphatest", "1");
    EXPECT_TRUE(Accept(caps, refusals));

    SetSetting("needshaders", "1");
    EXPECT_TRUE(Accept(
        VeltTest::FakeDeviceBackend::CapableDevice(), refusals)); // shader model 2 has what 1.4 and 1.1 have
    caps = VeltTest::FakeDeviceBackend::CapableDevice();
    caps.pixelShaderVersion = 0x103;
    EXPECT_FALSE(Accept(caps, refusals));
    EXPECT_EQ(std::vector<std::string>{"Device failed: No support for pixel shader 1.4."}, refusals);
    caps = VeltTest::FakeDeviceBackend::CapableDevice();
    caps.vertexShaderVersion = 0x100;
    EXPECT_FALSE(Accept(caps, refusals));
    EXPECT_EQ(std::vector<std::string>{"Device failed: No support for vertex shader 1.1."}, refusals);
}

TEST_F(EngineCallbacksTest, ThePixelShaderVersionIsLoggedOncePerChange)
{
    TDeviceFeatures caps = VeltTest::FakeDeviceBackend::CapableDevice();
    caps.pixelShaderVersion = 0x301;
    IsDeviceAcceptable(caps, TDeviceSettings(), nullptr);
    IsDeviceAcceptable(caps, TDeviceSettings(), nullptr);
    caps.pixelShaderVersion = 0x302;
    IsDeviceAcceptable(caps, TDeviceSettings(), nullptr);
    EXPECT_EQ(
        (std::vector<std::string>{"Pixel Shader Version: 301", "Pixel Shader Version: 302"}), log.Take());
}

TEST_F(EngineCallbacksTest, DeviceSettingsAreMultithreadedAndLockableWithoutSamples)
{
    TDeviceSettings settings;
    settings.multisampleSamples = 4;
    EXPECT_TRUE(ModifyDeviceSettings(settings, nullptr));
    EXPECT_TRUE(settings.multithreaded);
    EXPECT_FALSE(settings.lockableBackBuffer);
    settings.multisampleSamples = 0;
    EXPECT_TRUE(ModifyDeviceSettings(settings, nullptr));
    EXPECT_TRUE(settings.lockableBackBuffer);
}

} // namespace
} // namespace Velt
