#pragma once

#include "core/foundation/TColor32.h"
#include "core/foundation/TVec3.h"

#include <cstdint>

namespace Velt {

// Vertex records of the four vertex formats. Their layouts are what the device reads.

// Format 0: a mesh vertex with a normal, lit by the device. Default-constructed all zero.
struct TMeshVertex {
    TVec3 position;
    TVec3 normal;
    float u = 0.0f;
    float v = 0.0f;
};

// Format 1: a mesh vertex with its own colour.
struct TColoredMeshVertex {
    TVec3 position;
    TColor32 color;
    float u = 0.0f;
    float v = 0.0f;
};

// Format 2: a sprite vertex (same layout as format 1).
struct TSpriteVertex {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    TColor32 color;
    float u = 0.0f;
    float v = 0.0f;
};

// Format 3: a vertex already in screen pixels, with its reciprocal w.
struct TScreenVertex {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float rhw = 0.0f;
    TColor32 color;
    float u = 0.0f;
    float v = 0.0f;
};

static_assert(sizeof(TMeshVertex) == 32, "format 0 vertices are 32 bytes");
static_assert(sizeof(TColoredMeshVertex) == 24, "format 1 vertices are 24 bytes");
static_assert(sizeof(TSpriteVertex) == 24, "format 2 vertices are 24 bytes");
static_assert(sizeof(TScreenVertex) == 28, "format 3 vertices are 28 bytes");

// Primitive type codes of the draws.
enum TPrimitiveType : int32_t {
    kPointList = 1,
    kLineList = 2,
    kLineStrip = 3,
    kTriangleList = 4,
    kTriangleStrip = 5,
    kTriangleFan = 6,
};

// The handle passed to the renderer's draws: a vertex format, a vertex pointer and a count.
// It never owns the vertices. A plain value, so that making one costs no allocation.
class TVertexArray {
public:
    static constexpr int32_t kMeshFormat = 0;
    static constexpr int32_t kColoredMeshFormat = 1;
    static constexpr int32_t kSpriteFormat = 2;
    static constexpr int32_t kScreenFormat = 3;
    static constexpr int32_t kFormatCount = 4;

    TVertexArray() = default;
    TVertexArray(int32_t format, const void* vertices, uint32_t count)
        : m_format(format), m_vertices(vertices), m_count(count)
    {}

    static TVertexArray FromMeshVertices(const TMeshVertex* vertices, uint32_t count);
    static TVertexArray FromColoredMeshVertices(const TColoredMeshVertex* vertices, uint32_t count);
    static TVertexArray FromSpriteVertices(const TSpriteVertex* vertices, uint32_t count);
    static TVertexArray FromScreenVertices(const TScreenVertex* vertices, uint32_t count);
    // other's format and count over other vertices.
    static TVertexArray WithVertices(const TVertexArray& other, const void* vertices);

    // Bytes per vertex of a format 0 to 3; 0 for any other value. Inline: every device draw
    // asks.
    static uint32_t GetStride(int32_t format)
    {
        switch (format) {
        case kMeshFormat:
            return sizeof(TMeshVertex);
        case kColoredMeshFormat:
            return sizeof(TColoredMeshVertex);
        case kSpriteFormat:
            return sizeof(TSpriteVertex);
        case kScreenFormat:
            return sizeof(TScreenVertex);
        default:
            return 0;
        }
    }

    int32_t GetFormat() const { return m_format; }
    void SetFormat(int32_t format) { m_format = format; }
    const void* GetVertices() const { return m_vertices; }
    void SetVertices(const void* vertices) { m_vertices = vertices; }
    uint32_t GetCount() const { return m_count; }
    void SetCount(uint32_t count) { m_count = count; }

private:
    int32_t m_format = 0;
    const void* m_vertices = nullptr;
    uint32_t m_count = 0;
};

} // namespace Velt
