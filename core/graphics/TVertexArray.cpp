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

TVertexArray TVertexArray::WithVertices(const TVertexArray& other, const void* vertices)
{
    return TVertexArray(other.m_format, vertices, other.m_count);
}

uint32_t TVertexArray::GetStride(int32_t format)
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

} // namespace Velt
