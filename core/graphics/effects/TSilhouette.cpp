#include "core/graphics/effects/TSilhouette.h"

#include "core/graphics/TRenderer.h"

#include <cmath>
#include <limits>
#include <vector>

namespace Velt {

namespace {

constexpr uint32_t kInitialQuadVertices = 50;
constexpr uint32_t kVerticesPerQuad = 6;

// Shared by every builder and never shrunk, so that building costs no allocation once the
// buffers have grown to the largest mesh.
struct TSilhouetteScratch {
    std::vector<float> facing;
    std::vector<TSpriteVertex> quads = std::vector<TSpriteVertex>(kInitialQuadVertices);
};

TSilhouetteScratch& Scratch()
{
    static TSilhouetteScratch scratch;
    return scratch;
}

// Grows to one and a half times the need, so that slowly growing meshes do not reallocate
// on every call.
template <typename T>
void GrowFor(std::vector<T>& buffer, size_t needed)
{
    if (buffer.size() < needed) {
        buffer.resize(needed + needed / 2);
    }
}

bool FacesAway(float facing)
{
    return facing >= 0.0f;
}

bool FacesCamera(float facing)
{
    return facing < 0.0f;
}

} // namespace

void TSilhouette::ReleaseScratchBuffers()
{
    TSilhouetteScratch& scratch = Scratch();
    std::vector<float>().swap(scratch.facing);
    std::vector<TSpriteVertex>().swap(scratch.quads);
}

size_t TSilhouette::GetScratchBufferBytes()
{
    const TSilhouetteScratch& scratch = Scratch();
    return scratch.facing.capacity() * sizeof(float) + scratch.quads.capacity() * sizeof(TSpriteVertex);
}

TSilhouette::TSilhouette(float lineWidth, const TColor& colour) : m_lineWidth(lineWidth), m_colour(colour)
{
    const TRenderer& renderer = *TRenderer::GetInstance();
    TMat4 world;
    TMat4 view;
    TMat4 projection;
    renderer.GetWorldTransform(world);
    renderer.GetViewTransform(view);
    renderer.GetProjection(projection);
    m_worldView = world * view;
    m_transform = m_worldView * projection;
    const TRect& viewport = renderer.GetViewport();
    m_viewportWidth = float(viewport.right - viewport.left);
    m_viewportHeight = float(viewport.bottom - viewport.top);
}

const TSpriteVertex* TSilhouette::Build(const TMeshVertex* vertices, uint32_t vertexCount,
    const uint16_t* indices, uint32_t indexCount, uint32_t& quadVertexCount)
{
    quadVertexCount = 0;
    if (vertices == nullptr) {
        return Scratch().quads.data();
    }
    ComputeFacing(vertices, vertexCount);
    const uint32_t cornerCount = indices != nullptr ? indexCount : vertexCount;
    for (uint32_t first = 0; first + 3 <= cornerCount; first += 3) {
        uint32_t corners[3];
        for (uint32_t k = 0; k < 3; ++k) {
            corners[k] = indices != nullptr ? indices[first + k] : first + k;
        }
        // A broken index list must not make the builder read past the vertices.
        if (corners[0] < vertexCount && corners[1] < vertexCount && corners[2] < vertexCount) {
            AddTriangle(vertices, corners, quadVertexCount);
        }
    }
    return Scratch().quads.data();
}

void TSilhouette::ComputeFacing(const TMeshVertex* vertices, uint32_t vertexCount)
{
    std::vector<float>& facing = Scratch().facing;
    GrowFor(facing, vertexCount);
    const TVec3 camera = TVec3(0.0f, 0.0f, 0.0f) * m_worldView.Inverted();
    for (uint32_t i = 0; i < vertexCount; ++i) {
        const TVec3 fromCamera = vertices[i].position - camera;
        const float distance = fromCamera.Length();
        facing[i] = distance > 0.0f ? Dot(fromCamera, vertices[i].normal) / distance
                                    : std::numeric_limits<float>::quiet_NaN();
    }
}

void TSilhouette::AddTriangle(const TMeshVertex* vertices, const uint32_t corners[3], uint32_t& count)
{
    const std::vector<float>& facing = Scratch().facing;
    TVec3 crossings[2];
    int crossingCount = 0;
    for (int k = 0; k < 3; ++k) {
        const uint32_t end1 = corners[k];
        const uint32_t end2 = corners[(k + 1) % 3];
        const float d1 = facing[end1];
        const float d2 = facing[end2];
        // A vertex at the camera (not a number) takes part in no crossing.
        const bool changesSign = (FacesAway(d1) && FacesCamera(d2)) || (FacesCamera(d1) && FacesAway(d2));
        if (!changesSign) {
            continue;
        }
        const float sum = std::fabs(d1) + std::fabs(d2);
        if (!(sum > 0.0f) || !std::isfinite(sum) || crossingCount == 2) {
            continue;
        }
        crossings[crossingCount++] = vertices[end2].position * (std::fabs(d1) / sum)
            + vertices[end1].position * (std::fabs(d2) / sum);
    }
    if (crossingCount == 2) {
        AddSegment(crossings[0], crossings[1], count);
    }
}

bool TSilhouette::ToScreen(const TVec3& point, float& x, float& y) const
{
    const TVec4 clip = TVec4(point.x, point.y, point.z, 1.0f) * m_transform;
    // A point on the camera's plane has no place on the screen.
    if (clip.w == 0.0f || !std::isfinite(clip.w)) {
        return false;
    }
    x = (clip.x / clip.w + 1.0f) * 0.5f * m_viewportWidth;
    y = (1.0f - clip.y / clip.w) * 0.5f * m_viewportHeight;
    return std::isfinite(x) && std::isfinite(y);
}

void TSilhouette::AddSegment(const TVec3& from, const TVec3& to, uint32_t& count)
{
    float x1 = 0.0f;
    float y1 = 0.0f;
    float x2 = 0.0f;
    float y2 = 0.0f;
    if (!ToScreen(from, x1, y1) || !ToScreen(to, x2, y2)) {
        return;
    }
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A segment of no length has no direction to widen it across.
    if (!(length > 0.0f)) {
        return;
    }
    const float halfWidth = m_lineWidth * 0.5f;
    const float px = -dy / length * halfWidth;
    const float py = dx / length * halfWidth;
    const float cornersX[4] = {x1 + px, x2 + px, x2 - px, x1 - px};
    const float cornersY[4] = {y1 + py, y2 + py, y2 - py, y1 - py};
    // A width that is not a number or infinite (model data), or screen positions so far out
    // that their difference overflows, give corners that are no pixel positions.
    for (int corner = 0; corner < 4; ++corner) {
        if (!std::isfinite(cornersX[corner]) || !std::isfinite(cornersY[corner])) {
            return;
        }
    }
    static constexpr int kTriangles[kVerticesPerQuad] = {0, 1, 2, 0, 2, 3};

    std::vector<TSpriteVertex>& quads = Scratch().quads;
    GrowFor(quads, size_t(count) + kVerticesPerQuad);
    for (int corner : kTriangles) {
        TSpriteVertex& vertex = quads[count++];
        vertex.x = cornersX[corner];
        vertex.y = cornersY[corner];
        vertex.z = 0.0f;
        vertex.color = m_colour;
        vertex.u = 0.0f;
        vertex.v = 0.0f;
    }
}

} // namespace Velt
