// Builds the ink outline of a mesh made from the input (any floats, NaN and infinities
// included, any indices, unfinished triangles) under a perspective camera, and aborts when
// the builder writes a vertex count that is not whole quads, more quads than triangles, or
// a corner that is not a finite pixel position. Reads past the vertex or index arrays are
// the sanitizers' to find.
#include "core/foundation/TColor.h"
#include "core/foundation/TMat4.h"
#include "core/foundation/TRect.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TRendererImpl.h"
#include "core/graphics/TVertexArray.h"
#include "core/graphics/effects/TSilhouette.h"
#include "platform/recording/TRecordingDevice.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace Velt;

namespace {

constexpr std::size_t kMaxVertices = 300;
constexpr std::size_t kMaxIndices = 900;

class Reader {
public:
    Reader(const uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    uint8_t Byte() { return m_offset < m_size ? m_data[m_offset++] : 0; }
    uint16_t Word()
    {
        const uint16_t low = Byte();
        return uint16_t(low | (Byte() << 8));
    }
    float Float()
    {
        uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) {
            bits |= uint32_t(Byte()) << (8 * i);
        }
        float value = 0.0f;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

private:
    const uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_offset = 0;
};

// The builder reads the transforms back from the device, as on the screen.
void PlaceCamera(TRenderer& renderer)
{
    static TRecordingDevice device;
    renderer.GetBackEnd().SetDevice(&device);
    renderer.GetBackEnd().SetTargetSize(640, 480);
    renderer.PushViewport(TRect(0, 0, 640, 480));
    TMat4 view;
    view.SetLookAt(TVec3(0.0f, 0.0f, -5.0f), TVec3(0.0f, 0.0f, 0.0f), TVec3(0.0f, 1.0f, 0.0f));
    TMat4 projection;
    projection.SetPerspective(0.5f, 50.0f, 0.9f, 640.0f / 480.0f);
    renderer.SetViewTransform(view);
    renderer.SetProjection(projection);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    static TRenderer* renderer = nullptr;
    if (renderer == nullptr) {
        renderer = TRenderer::GetInstance();
        PlaceCamera(*renderer);
    }
    Reader reader(data, size);
    const std::size_t vertexCount = reader.Byte() % (kMaxVertices + 1);
    const bool indexed = (reader.Byte() & 1) != 0;
    const std::size_t indexCount = indexed ? reader.Word() % (kMaxIndices + 1) : 0;
    const float lineWidth = reader.Float();

    std::vector<TMeshVertex> vertices(vertexCount);
    for (TMeshVertex& vertex : vertices) {
        vertex.position = TVec3(reader.Float(), reader.Float(), reader.Float());
        vertex.normal = TVec3(reader.Float(), reader.Float(), reader.Float());
    }
    std::vector<uint16_t> indices(indexCount);
    for (uint16_t& index : indices) {
        // Mostly in range, so that real triangles are built; sometimes any value at all.
        const uint16_t raw = reader.Word();
        index = (raw & 0x8000) != 0 || vertexCount == 0 ? raw : uint16_t(raw % vertexCount);
    }

    // An empty index list is no index list: the vertices then make the triangles.
    const uint16_t* indexList = indices.empty() ? nullptr : indices.data();
    TSilhouette silhouette(lineWidth, TColor(0.0f, 0.0f, 0.0f, 1.0f));
    uint32_t quadVertexCount = 0;
    const TSpriteVertex* quads = silhouette.Build(
        vertices.data(), uint32_t(vertexCount), indexList, uint32_t(indexCount), quadVertexCount);
    const std::size_t triangles = (indexList != nullptr ? indexCount : vertexCount) / 3;
    if (quadVertexCount % 6 != 0 || quadVertexCount / 6 > triangles) {
        std::abort();
    }
    for (uint32_t i = 0; i < quadVertexCount; ++i) {
        if (!std::isfinite(quads[i].x) || !std::isfinite(quads[i].y) || quads[i].z != 0.0f) {
            std::abort();
        }
    }
    return 0;
}
