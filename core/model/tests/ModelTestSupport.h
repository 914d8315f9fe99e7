#pragma once

#include "core/foundation/TMat4.h"
#include "core/foundation/TVec3.h"
#include "core/foundation/TVec4.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/graphics/effects/TEffect.h"
#include "core/graphics/effects/TMaterial.h"
#include "platform/recording/TRecordingDevice.h"
#include "testing/LogCapture.h"
#include "testing/graphics/RendererOnDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// Float comparisons of the model tests.
inline ::testing::AssertionResult Near(
    const Velt::TVec3& actual, const Velt::TVec3& expected, float tolerance = 1e-5f)
{
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance
        && std::fabs(actual.z - expected.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

inline ::testing::AssertionResult Near(
    const Velt::TVec4& actual, const Velt::TVec4& expected, float tolerance = 1e-5f)
{
    for (int i = 0; i < 4; ++i) {
        if (!(std::fabs(actual[i] - expected[i]) <= tolerance)) {
            return ::testing::AssertionFailure()
                << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w << ") is not ("
                << expected.x << ", " << expected.y << ", " << expected.z << ", " << expected.w << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult Near(
    const Velt::TMat4& actual, const Velt::TMat4& expected, float tolerance = 1e-5f)
{
    for (int r = 0; r < 4; ++r) {
        ::testing::AssertionResult row = Near(actual.m[r], expected.m[r], tolerance);
        if (!row) {
            return row << " in row " << r;
        }
    }
    return ::testing::AssertionSuccess();
}

// A column-vector matrix that moves points by (x, y, z): the bone matrices' layout.
inline Velt::TMat4 ColumnTranslation(float x, float y, float z)
{
    return Velt::TMat4(1, 0, 0, x, 0, 1, 0, y, 0, 0, 1, z, 0, 0, 0, 1);
}

// A row-vector matrix that moves points by (x, y, z): the renderer's world transforms.
inline Velt::TMat4 RowTranslation(float x, float y, float z)
{
    return Velt::TMat4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1);
}

// A recording device that also notes the world transform and the material's diffuse colour
// in force at every indexed draw.
class WorldNotingDevice : public Velt::TRecordingDevice {
public:
    Velt::HRESULT SetMaterial(const Velt::TMaterial& material) override
    {
        m_diffuse = material.diffuse;
        return TRecordingDevice::SetMaterial(material);
    }

    Velt::HRESULT DrawIndexedPrimitiveUp(int32_t primitiveType, uint32_t minVertexIndex, uint32_t vertexCount,
        uint32_t primitiveCount, const uint16_t* indices, const void* vertices, uint32_t stride) override
    {
        Velt::TMat4 world;
        GetTransform(Velt::TTransformType::kWorld, world);
        worlds.push_back(world);
        diffuses.push_back(m_diffuse);
        return TRecordingDevice::DrawIndexedPrimitiveUp(
            primitiveType, minVertexIndex, vertexCount, primitiveCount, indices, vertices, stride);
    }

    std::vector<Velt::TMat4> worlds;
    std::vector<Velt::TColor> diffuses;

private:
    Velt::TColor m_diffuse;
};

// The renderer on a 64 x 64 recording device with the asset manager's loader thread
// started, for one test; at the end the loader's finished jobs are dropped and the
// renderer is destroyed.
class LoaderOnRecordingDevice {
public:
    explicit LoaderOnRecordingDevice(Velt::TAssetManager& manager) : m_manager(manager)
    {
        VeltTest::PutRendererOnDevice(*Velt::TRenderer::GetInstance(), m_device, 64, 64);
        m_manager.ReleaseFinishedLoads(); // starts the loader
    }
    ~LoaderOnRecordingDevice()
    {
        m_manager.ReleaseFinishedLoads();
        Velt::TRenderer::DestroyInstance();
    }
    LoaderOnRecordingDevice(const LoaderOnRecordingDevice&) = delete;
    LoaderOnRecordingDevice& operator=(const LoaderOnRecordingDevice&) = delete;

private:
    Velt::TRecordingDevice m_device;
    Velt::TAssetManager& m_manager;
};

// The renderer on a recording device with an 800 x 600 target, destroyed after each test.
// BeginBlock opens a frame's 3D block with a plain effect in force.
class ModelDrawTest : public ::testing::Test {
protected:
    ModelDrawTest() : renderer(*Velt::TRenderer::GetInstance())
    {
        VeltTest::PutRendererOnDevice(renderer, device, 800, 600);
        device.ClearRecord();
    }

    ~ModelDrawTest() override { Velt::TRenderer::DestroyInstance(); }

    void BeginBlock()
    {
        ASSERT_TRUE(renderer.BeginDraw());
        ASSERT_TRUE(renderer.Begin3d());
        renderer.SetEffect(std::make_shared<Velt::TEffect>());
    }

    // Closes the block, so that every batched draw reaches the device.
    void EndBlock()
    {
        renderer.End3d();
        renderer.EndDraw(false);
    }

    VeltTest::LogCapture log;
    WorldNotingDevice device;
    Velt::TRenderer& renderer;
};
