#pragma once

#include "core/graphics/TVertexArray.h"

#include <cstdint>
#include <memory>

namespace Velt {

class TRendererImpl;
class TTextureTracker;

// Turns the stream of small draws (most of them one sprite quad) into few device draws:
// triangle lists are appended to one system-memory vertex array, and one 16-bit index
// array, as long as nothing changes, and drawn as one list at the next flush. The front
// end flushes before every state change; the cache flushes by itself only when the vertex
// format changes, when it switches between indexed and plain batches, and when its arrays
// are full. Vertices of a texture that is part of a larger device texture have their
// texture coordinates moved into that part as they are copied.
//
// No allocation happens per draw: both arrays are made once by Init. Main thread only.
class TDrawCache {
public:
    // Largest vertex array, and entries of the index array.
    static constexpr uint32_t kMaxVertexBytes = 2 * 1024 * 1024;
    static constexpr uint32_t kMaxBatchEntries = 65535;

    // frontEnd is kept but not read.
    TDrawCache(void* frontEnd, TRendererImpl* backEnd);
    virtual ~TDrawCache();
    TDrawCache(const TDrawCache&) = delete;
    TDrawCache& operator=(const TDrawCache&) = delete;

    // Sizes the arrays from the device's largest primitive count. Before it, nothing is drawn.
    void Init();
    void DrawVertices(int primitiveType, const TVertexArray& vertices);
    void DrawIndexedVertices(
        int primitiveType, const TVertexArray& vertices, const uint16_t* indices, uint32_t indexCount);
    // Draws and empties the batch; nothing when nothing is pending.
    void Flush();

    bool IsPending() const { return m_pending; }
    // Device draws sent since the cache was made: one a flushed batch and one an immediate
    // draw. A frame's count is the difference over the frame.
    uint64_t GetDeviceDrawCount() const { return m_deviceDraws; }

private:
    void SetFormat(int32_t format);
    void UpdateCapacity();
    // Copies the vertices to byte offset of the vertex array and remaps their coordinates.
    void CopyAndRemap(const TVertexArray& vertices, uint32_t offset);
    void AppendVertices(const TVertexArray& vertices);
    void DrawSpriteQuad(const TVertexArray& vertices);

    [[maybe_unused]] void* m_frontEnd;
    TRendererImpl* m_backEnd;
    TTextureTracker* m_tracker; // the process-wide tracker, told of every batch's texture
    uint64_t m_deviceDraws = 0;
    std::unique_ptr<uint8_t[]> m_vertices;
    uint32_t m_vertexBytes = 0;
    uint32_t m_stride = 0;
    uint32_t m_vertexCapacity = 0;
    uint32_t m_usedBytes = 0;
    bool m_pending = false;
    uint32_t m_pendingVertices = 0;
    std::unique_ptr<uint16_t[]> m_indices;
    uint32_t m_indexCapacity = 0;
    uint32_t m_indexCount = 0;
    bool m_indexed = false;
    TVertexArray m_batch;
    TSpriteVertex m_quadAsList[6];
};

} // namespace Velt
