/*
 * Collects triangle lists in system memory and hands them to the back end as one draw. A draw call
 * first settles the vertex format, then either joins the batch, after a flush if the batch is full
 * or of the other kind, or goes out at once. Sprite quads drawn as fans are rewritten as lists so
 * that they can join too. Batched and immediate draws share one vertex array, so an immediate draw
 * has to flush before it copies. The back end's current texture is read both when vertices are
 * copied and when the batch is flushed, so it must stay the same in between.
 */
#include "core/graphics/TDrawCache.h"

#include "core/graphics/TRendererImpl.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/TTextureTracker.h"

#include <algorithm>
#include <cstring>

namespace Velt {

namespace {

// A format no caller uses, so that the first real format always counts as a change.
constexpr int32_t kNoFormat = 4;
// Bytes of the largest vertex, which sizes the array from the primitive count.
constexpr uint32_t kBytesPerPrimitive = 28;

// Byte offset of the texture coordinates inside a vertex of the format.
uint32_t UvOffsetOf(int32_t format)
{
    switch (format) {
    case TVertexArray::kMeshFormat:
        return 24;
    case TVertexArray::kScreenFormat:
        return 20;
    default:
        return 16;
    }
}

} // namespace

TDrawCache::TDrawCache(void* frontEnd, TRendererImpl* backEnd)
    : m_frontEnd(frontEnd),
      m_backEnd(backEnd),
      m_tracker(TTextureTracker::GetInstance()),
      m_batch(kNoFormat, nullptr, 0)
{}

TDrawCache::~TDrawCache() = default;

void TDrawCache::Init()
{
    // The product is taken in 64 bits so that a huge primitive count cannot wrap before the limit
    // applies. 100000 primitives ask for 2800000 bytes and get 2097152.
    const uint64_t wanted = uint64_t(m_backEnd->GetMaxPrimitiveCount()) * kBytesPerPrimitive;
    const uint32_t size = uint32_t(std::min<uint64_t>(wanted, kMaxVertexBytes));
    // The array only grows; a later Init with a smaller device limit keeps the larger one.
    if (m_vertexBytes < size) {
        Flush(); // the batch lives in the array that is replaced
        m_vertices.reset(new uint8_t[size]);
        m_vertexBytes = size;
        m_batch.SetVertices(m_vertices.get());
        UpdateCapacity();
    }
    if (m_indices == nullptr) {
        m_indices.reset(new uint16_t[kMaxBatchEntries]);
        m_indexCapacity = kMaxBatchEntries;
        m_indexCount = 0;
    }
}

void TDrawCache::UpdateCapacity()
{
    m_stride = TVertexArray::GetStride(m_batch.GetFormat());
    // The entry limit keeps every vertex within reach of a 16-bit index: 2097152 bytes hold 74898
    // vertices of 28 bytes, but 65535 are used. A stride of 0 gives no capacity, so draws of that
    // format are dropped.
    m_vertexCapacity = m_stride != 0 ? std::min(m_vertexBytes / m_stride, kMaxBatchEntries) : 0;
}

void TDrawCache::SetFormat(int32_t format)
{
    if (format == m_batch.GetFormat()) {
        return;
    }
    // The pending vertices must go out while the batch still has the format they were written in.
    Flush();
    m_batch.SetFormat(format);
    UpdateCapacity();
}

void TDrawCache::CopyAndRemap(const TVertexArray& vertices, uint32_t offset)
{
    const uint32_t count = vertices.GetCount();
    uint8_t* destination = m_vertices.get() + offset;
    std::memcpy(destination, vertices.GetVertices(), size_t(count) * m_stride);

    const std::shared_ptr<TTexture>& texture = m_backEnd->GetTexture();
    float uvRect[4];
    bool rotated = false; // a rotated proxy turns its quad corners itself
    if (texture == nullptr || !texture->GetUvRect(uvRect, rotated)) {
        return;
    }
    uint8_t* uv = destination + UvOffsetOf(vertices.GetFormat());
    for (uint32_t i = 0; i < count; ++i, uv += m_stride) {
        float coordinates[2];
        std::memcpy(coordinates, uv, sizeof(coordinates));
        // The rectangle holds an offset in its first two values and a scale in the last two: with
        // offset 0.5 and scale 0.25, a coordinate of 0.5 becomes 0.625.
        coordinates[0] = coordinates[0] * uvRect[2] + uvRect[0];
        coordinates[1] = coordinates[1] * uvRect[3] + uvRect[1];
        std::memcpy(uv, coordinates, sizeof(coordinates));
    }
}

void TDrawCache::AppendVertices(const TVertexArray& vertices)
{
    CopyAndRemap(vertices, m_usedBytes);
    m_usedBytes += vertices.GetCount() * m_stride;
    m_pendingVertices += vertices.GetCount();
    m_pending = true;
}

void TDrawCache::DrawVertices(int primitiveType, const TVertexArray& vertices)
{
    SetFormat(vertices.GetFormat());
    if (vertices.GetCount() == 0 || vertices.GetCount() > m_vertexCapacity) {
        return; // nothing, or more than the array holds: dropped
    }
    if (primitiveType == kTriangleList) {
        // A batch is wholly indexed or wholly plain, because Flush picks one kind of device draw
        // for all of it.
        if (m_indexed) {
            Flush();
            m_indexed = false;
        }
        if (m_pendingVertices + vertices.GetCount() > m_vertexCapacity) {
            Flush();
        }
        AppendVertices(vertices);
        return;
    }
    if (primitiveType == kTriangleFan && vertices.GetCount() == 4
        && vertices.GetFormat() == TVertexArray::kSpriteFormat) {
        DrawSpriteQuad(vertices);
        return;
    }
    // The copy below starts at byte 0 and would overwrite vertices still waiting in the batch.
    Flush();
    CopyAndRemap(vertices, 0);
    m_tracker->Touch(m_backEnd->GetTexture());
    ++m_deviceDraws;
    m_backEnd->DrawVertices(primitiveType, TVertexArray::WithVertices(vertices, m_vertices.get()));
}

void TDrawCache::DrawSpriteQuad(const TVertexArray& vertices)
{
    // The fan A, B, C, D becomes the list A, B, C, A, C, D, so that quads join the batch.
    const auto* corners = static_cast<const TSpriteVertex*>(vertices.GetVertices());
    static constexpr int kListOrder[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) {
        m_quadAsList[i] = corners[kListOrder[i]];
    }
    // The second pass through DrawVertices takes the triangle-list branch, so it does not come
    // back here.
    DrawVertices(kTriangleList, TVertexArray::FromSpriteVertices(m_quadAsList, 6));
}

void TDrawCache::DrawIndexedVertices(
    int primitiveType, const TVertexArray& vertices, const uint16_t* indices, uint32_t indexCount)
{
    SetFormat(vertices.GetFormat());
    if (vertices.GetCount() == 0 || indexCount == 0 || indices == nullptr
        || vertices.GetCount() > m_vertexCapacity) {
        return;
    }
    // A list with more indices than the array holds is drawn at once from the caller's own
    // indices.
    if (primitiveType == kTriangleList && indexCount <= m_indexCapacity) {
        if (!m_indexed) {
            Flush();
            m_indexed = true;
        }
        if (m_pendingVertices + vertices.GetCount() > m_vertexCapacity
            || m_indexCount + indexCount > m_indexCapacity) {
            Flush();
        }
        uint16_t* stored = m_indices.get() + m_indexCount;
        std::memcpy(stored, indices, size_t(indexCount) * sizeof(uint16_t));
        m_indexCount += indexCount;
        if (m_pendingVertices != 0) {
            // The indices now count from the batch's first vertex.
            for (uint32_t i = 0; i < indexCount; ++i) {
                // With 4 vertices pending, the indices 0, 1, 2 become 4, 5, 6. The sum fits 16
                // bits because the capacity check above limits the batch to 65535 vertices.
                stored[i] = uint16_t(stored[i] + m_pendingVertices);
            }
        }
        AppendVertices(vertices);
        return;
    }
    Flush();
    CopyAndRemap(vertices, 0);
    m_tracker->Touch(m_backEnd->GetTexture());
    ++m_deviceDraws;
    m_backEnd->DrawIndexedVertices(
        primitiveType, TVertexArray::WithVertices(vertices, m_vertices.get()), indices, indexCount);
}

void TDrawCache::Flush()
{
    if (!m_pending) {
        return;
    }
    // Cleared before the back end is called, so a Flush reached from within that call would return
    // at once instead of drawing the batch twice.
    m_pending = false;
    m_batch.SetCount(m_pendingVertices);
    // Once per batch, not per primitive: the whole batch draws from one texture.
    m_tracker->Touch(m_backEnd->GetTexture());
    ++m_deviceDraws;
    if (m_indexed) {
        m_backEnd->DrawIndexedVertices(kTriangleList, m_batch, m_indices.get(), m_indexCount);
        m_indexCount = 0;
    } else {
        m_backEnd->DrawVertices(kTriangleList, m_batch);
    }
    m_usedBytes = 0;
    m_pendingVertices = 0;
}

} // namespace Velt
