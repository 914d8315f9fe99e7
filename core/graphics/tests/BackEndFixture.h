#pragma once

#include "core/graphics/TDxTextureData.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TRendererImpl.h"
#include "core/graphics/TSurfaceTexture.h"
#include "core/graphics/TVertexArray.h"
#include "core/graphics/device/TRendererHost.h"
#include "core/graphics/effects/RenderModes.h"
#include "platform/recording/TRecordingDevice.h"
#include "testing/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Lines = std::vector<std::string>;

// A host whose display geometry a test sets.
class FakeHost : public Velt::TRendererHost {
public:
    Velt::TPoint GetCenteringOffset() const override { return offset; }
    bool IsViewportScaling() const override { return scaling; }
    float GetViewportScale() const override { return scale; }
    int GetClientWidth() const override { return clientWidth; }
    int GetClientHeight() const override { return clientHeight; }
    void OnOutOfVideoMemory() override { ++outOfMemoryReports; }

    Velt::TPoint offset;
    bool scaling = false;
    float scale = 1.0f;
    int clientWidth = 800;
    int clientHeight = 600;
    int outOfMemoryReports = 0;
};

// A back end on a recording device with an 800 x 600 target.
class BackEndTest : public ::testing::Test {
protected:
    BackEndTest()
    {
        backEnd.SetDevice(&device);
        backEnd.SetHost(&host);
        backEnd.SetTargetSize(800, 600);
        device.ClearRecord();
    }

    // The wanted state of an ordinary 2D draw.
    void WantTwoDState()
    {
        backEnd.SetBlendMode(Velt::kBlendAlpha);
        backEnd.SetColorWrite(true);
        backEnd.SetAlphaWrite(true);
        backEnd.SetAlphaRef(1);
        backEnd.SetCullMode(Velt::kCullNone);
        backEnd.SetDepthTest(false);
        backEnd.SetDepthWrite(false);
        backEnd.SetTextureFilter(Velt::kFilterLinear);
        backEnd.SetTextureAddress(Velt::kAddressClamp, Velt::kAddressClamp, 0);
    }

    // A blank surface texture with storage of that size on the recording device. Surface
    // textures reach the device through the renderer, which exists only for the making.
    std::shared_ptr<Velt::TTexture> MakeSurface(int width, int height)
    {
        Velt::TRenderer::GetInstance()->GetBackEnd().SetDevice(&device);
        EXPECT_TRUE(Velt::TDxTextureData::ChooseTextureFormats(device));
        std::shared_ptr<Velt::TTexture> surface
            = Velt::TSurfaceTexture::CreateBlank(width, height, true, 0, true, false);
        Velt::TRenderer::DestroyInstance();
        return surface;
    }

    void DrawQuad(int32_t format = Velt::TVertexArray::kSpriteFormat)
    {
        backEnd.DrawVertices(Velt::kTriangleFan, Velt::TVertexArray(format, quad, 4));
    }

    // The recorded calls other than the per-draw shader, layout and draw calls.
    Lines TakeStateCalls()
    {
        Lines states;
        for (const std::string& call : device.TakeCalls()) {
            if (call.rfind("SetPixelShader", 0) != 0 && call.rfind("SetVertexShader", 0) != 0
                && call.rfind("SetVertexLayout", 0) != 0 && call.rfind("Draw", 0) != 0) {
                states.push_back(call);
            }
        }
        return states;
    }

    VeltTest::LogCapture log;
    Velt::TRecordingDevice device;
    FakeHost host;
    Velt::TRendererImpl backEnd;
    Velt::TMeshVertex quad[4]; // big enough for every format
};
