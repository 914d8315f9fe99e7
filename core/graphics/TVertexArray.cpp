/*
 * Ties each vertex record type to its format code, so that callers of the typed factories cannot
 * mismatch the two. Only the pointer is stored, so the vertices must stay valid for as long as the
 * handle is used to reach them.
 */
#include "core/graphics/TVertexArray.h"

namespace Velt {

TVertexArray TVertexArray::FromMeshVertices(const TMeshVertex* vertices, uint32_t count)
{
    return TVertexArray(kMeshFormat, vertices, count);
}

TVertexArray TVertexArray::FromColoredMeshVertices(const TColoredMeshVertex* vertices, uint32_t count)
{
    return TVertexArray(kColoredMeshFormat, vertices, count);
}

TVertexArray TVertexArray::FromSpriteVertices(const TSpriteVertex* vertices, uint32_t count)
{
    return TVertexArray(kSpriteFormat, vertices, count);
}

TVertexArray TVertexArray::FromScreenVertices(const TScreenVertex* vertices, uint32_t count)
{
    return TVertexArray(kScreenFormat, vertices, count);
}

// The untyped pointer carries no layout or length: the vertices must be in other's format and at
// least its count.
TVertexArray TVertexArray::WithVertices(const TVertexArray& other, const void* vertices)
{
    return TVertexArray(other.m_format, vertices, other.m_count);
}

} // namespace Velt
