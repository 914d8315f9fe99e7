#pragma once

#include "core/graphics/TRenderer.h"
#include "core/graphics/TRendererImpl.h"
#include "core/graphics/TVertexArray.h"
#include "platform/recording/TRecordingDevice.h"
#include "testing/LogCapture.h"
#include "testing/graphics/RendererOnDevice.h"

#include <gtest/gtest.h>

#include <vector>

// A mesh vertex of the given position and normal, with texture coordinates 0.
inline Velt::TMeshVertex Vertex(const Velt::TVec3& position, const Velt::TVec3& normal)
{
    Velt::TMeshVertex vertex;
    vertex.position = position;
    vertex.normal = normal;
    return vertex;
}

// A recording device that also notes the three transforms in force at every draw.
class TransformNotingDevice : public Velt::TRecordingDevice {
public:
    struct Transforms {
        Velt::TMat4 world;
        Velt::TMat4 view;
        Velt::TMat4 projection;
    };

    Velt::HRESULT DrawPrimitiveUp(
        int32_t primitiveType, uint32_t primitiveCount, const void* vertices, uint32_t stride) override
    {
        Note();
        return TRecordingDevice::DrawPrimitiveUp(primitiveType, primitiveCount, vertices, stride);
    }

    Velt::HRESULT DrawIndexedPrimitiveUp(int32_t primitiveType, uint32_t minVertexIndex, uint32_t vertexCount,
        uint32_t primitiveCount, const uint16_t* indices, const void* vertices, uint32_t stride) override
    {
        Note();
        return TRecordingDevice::DrawIndexedPrimitiveUp(
            primitiveType, minVertexIndex, vertexCount, primitiveCount, indices, vertices, stride);
    }

    std::vector<Transforms> atDraw;

private:
    void Note()
    {
        Transforms now;
        GetTransform(Velt::TTransformType::kWorld, now.world);
        GetTransform(Velt::TTransformType::kView, now.view);
        GetTransform(Velt::TTransformType::kProjection, now.projection);
        atDraw.push_back(now);
    }
};

// The renderer on a recording device with an 800 x 600 target and screen, its draw cache
// ready; destroyed again after each test.
class RendererOnDeviceTest : public ::testing::Test {
protected:
    RendererOnDeviceTest() : renderer(*Velt::TRenderer::GetInstance()), backEnd(renderer.GetBackEnd())
    {
        VeltTest::PutRendererOnDevice(renderer, device, 800, 600);
        device.ClearRecord();
    }

    ~RendererOnDeviceTest() override { Velt::TRenderer::DestroyInstance(); }

    void SetTransforms(const Velt::TMat4& world, const Velt::TMat4& view, const Velt::TMat4& projection)
    {
        renderer.SetWorldTransform(world);
        renderer.SetViewTransform(view);
        renderer.SetProjection(projection);
    }

    VeltTest::LogCapture log;
    TransformNotingDevice device;
    Velt::TRenderer& renderer;
    Velt::TRendererImpl& backEnd;
};

// A matrix that moves points by (x, y, z).
inline Velt::TMat4 Translation(float x, float y, float z)
{
    return Velt::TMat4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1);
}

// A projection whose w is the depth: screen positions are x / z and y / z.
inline Velt::TMat4 DepthDivide()
{
    return Velt::TMat4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0);
}
