/*
 * Checks which graphics devices the engine accepts, what it logs when it refuses one, and how it
 * adjusts the device settings. Most tests start from a fake device that can do everything, take
 * something away, and compare the answer and the log through the fixture's Accept. Settings and
 * log lines outlive a single call, so the fixture clears the first and Accept takes the second
 * each time.
 */
#include "platform/main/EngineCallbacks.h"
#include "core/foundation/TSettings.h"
#include "testing/LogCapture.h"
#include "testing/platform/FakeDeviceBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Velt {
namespace {

// Settings are shared by the whole process, so they are cleared on both sides of a test: before,
// against leftovers from elsewhere, and after, so that "needshaders" or "disablealphatest" can't
// change a later test.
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
            // Searching backwards from position 0 can match only at the start of the line, which
            // makes this a prefix test. The version line depends on earlier calls, so leaving it
            // in would make the comparisons depend on test order.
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
        // A pointer to member lets each row name the one flag the loop switches off.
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
    // The full device must pass first; otherwise a refusal in the loop would not show that the
    // missing ability caused it.
    EXPECT_TRUE(Accept(VeltTest::FakeDeviceBackend::CapableDevice(), refusals));
    EXPECT_TRUE(refusals.empty());
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.reason != nullptr ? row.reason : "back buffer format");
        TDeviceFeatures caps = VeltTest::FakeDeviceBackend::CapableDevice();
        // The device is made anew for each row, so one ability is missing at a time.
        caps.*row.ability = false;
        EXPECT_FALSE(Accept(caps, refusals));
        // A null reason stands for a refusal that logs nothing, as with the back buffer format.
        EXPECT_EQ(row.reason != nullptr ? std::vector<std::string>{row.reason} : std::vector<std::string>{},
            refusals);
    }
}

// Textures with alpha, render targets (alpha formats) and opaque textures each need one
// format of their candidates, in any of them; a device without is refused before any other
// texture check, without a reason in the log.
TEST_F(EngineCallbacksTest, ADeviceNeedsAFormatForEachKindOfTexture)
{
    // No usage flag at all: the format serves for ordinary textures but not as a render target.
    constexpr uint32_t kPlain = 0;
    constexpr uint32_t kTarget = kUsageRenderTarget;
    struct TCase {
        const char* what;
        std::vector<TTextureFormatSupport> formats;
        bool accepted;
    };
    // A row passes when its formats cover all three kinds between them. An entry can serve two
    // kinds, as kA8R8G8B8 with kTarget does for alpha and render target, but an alpha format does
    // not count as opaque. The last row passes with none of the formats of the row before it.
    const TCase cases[] = {
        {"none", {}, false},
        {"no alpha format", {{TDeviceFormat::kX8R8G8B8, kTarget}}, false},
        {"alpha, but no render target",
            {{TDeviceFormat::kA8R8G8B8, kPlain | kUsageDynamic}, {TDeviceFormat::kX8R8G8B8, kTarget}}, false},
        {"no opaque format", {{TDeviceFormat::kA8R8G8B8, kTarget}}, false},
        {"an alpha format as opaque",
            {{TDeviceFormat::kA8R8G8B8, kTarget}, {TDeviceFormat::kA4R4G4B4, kPlain}}, false},
        {"one of each", {{TDeviceFormat::kA8R8G8B8, kTarget}, {TDeviceFormat::kX8R8G8B8, kPlain}}, true},
        {"later candidates",
            {{TDeviceFormat::kA4R4G4B4, kPlain}, {TDeviceFormat::kA2R10G10B10, kTarget},
                {TDeviceFormat::kR5G6B5, kPlain}},
            true},
    };
    std::vector<std::string> refusals;
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.what);
        TDeviceFeatures caps = VeltTest::FakeDeviceBackend::CapableDevice();
        caps.textureFormats = row.formats;
        EXPECT_EQ(row.accepted, Accept(caps, refusals));
        // Holds for accepted and refused rows alike, as a missing format gives no reason in the
        // log.
        EXPECT_TRUE(refusals.empty());
    }

    // Checked before blending: the missing formats refuse the device, not the blending.
    TDeviceFeatures caps = VeltTest::FakeDeviceBackend::CapableDevice();
    caps.textureFormats.clear();
    // Missing blending logs a reason of its own, so an empty log below shows that the formats were
    // checked first.
    caps.alphaBlending = false;
    EXPECT_FALSE(Accept(caps, refusals));
    EXPECT_TRUE(refusals.empty());
}

TEST_F(EngineCallbacksTest, TheAlphaTestMayBeWaivedAndShadersRequired)
{
    std::vector<std::string> refusals;
    TDeviceFeatures caps = VeltTest::FakeDeviceBackend::CapableDevice();
    caps.alphaTestGreaterEqual = false;
    // The setting stays on for the rest of the test, which does not disturb the shader checks, as
    // their devices have the alpha test.
    SetSetting("disablealphatest", "1");
    EXPECT_TRUE(Accept(caps, refusals));

    SetSetting("needshaders", "1");
    EXPECT_TRUE(Accept(
        VeltTest::FakeDeviceBackend::CapableDevice(), refusals)); // shader model 2 has what 1.4 and 1.1 have
    caps = VeltTest::FakeDeviceBackend::CapableDevice();
    // Versions hold the major number in the high byte and the minor in the low one: 0x103 is 1.3,
    // just below the 1.4 needed, and 0x100 further down is 1.0, just below 1.1.
    caps.pixelShaderVersion = 0x103;
    EXPECT_FALSE(Accept(caps, refusals));
    EXPECT_EQ(std::vector<std::string>{"Device failed: No support for pixel shader 1.4."}, refusals);
    // Starting again from the full device restores the pixel shader version, so the vertex shader
    // is the one thing left to refuse.
    caps = VeltTest::FakeDeviceBackend::CapableDevice();
    caps.vertexShaderVersion = 0x100;
    EXPECT_FALSE(Accept(caps, refusals));
    EXPECT_EQ(std::vector<std::string>{"Device failed: No support for vertex shader 1.1."}, refusals);
}

TEST_F(EngineCallbacksTest, ThePixelShaderVersionIsLoggedOncePerChange)
{
    TDeviceFeatures caps = VeltTest::FakeDeviceBackend::CapableDevice();
    caps.pixelShaderVersion = 0x301;
    // Called directly, because Accept would filter out the very lines this test is about. Three
    // calls give two lines: the repeat with 0x301 adds none.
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
    // The same object is used again, with lockableBackBuffer just seen false, so the second call
    // must itself turn it on.
    settings.multisampleSamples = 0;
    EXPECT_TRUE(ModifyDeviceSettings(settings, nullptr));
    EXPECT_TRUE(settings.lockableBackBuffer);
}

} // namespace
} // namespace Velt
