/*
 * Keeps a mesh in memory, draws it and writes it to a message. The constructor used fixes the lit
 * flag and fills one of the two vertex vectors while the other stays empty; drawing and the vertex
 * accessors choose the vector by that flag. Nothing is loaded later, so the pointers handed out
 * lead straight into the mesh's own storage.
 */
#include "core/model/TMeshImpl.h"

#include "core/graphics/TRenderer.h"
#include "core/model/MeshNormals.h"
#include "core/model/P3dValues.h"
#include "core/model/proto/mesh.pb.h"

namespace Velt {

TMeshImpl::TMeshImpl(const TString& name, std::vector<TMeshVertex> vertices,
    const std::vector<uint16_t>& indices, int32_t primitiveType)
    : TMesh(name),
      m_primitiveType(primitiveType),
      m_isLit(true),
      m_lit(std::move(vertices)),
      m_indices(indices)
{
    SetLoadState(kLoaded);
    // Called in the body because it needs the vertices, the indices and the primitive type, which
    // are all in place by now; the copies in m_lit are the ones that receive the normals.
    GenerateMeshNormals(m_lit, m_indices, m_primitiveType);
}

TMeshImpl::TMeshImpl(const TString& name, std::vector<TColoredMeshVertex> vertices,
    const std::vector<uint16_t>& indices, int32_t primitiveType)
    : TMesh(name),
      m_primitiveType(primitiveType),
      m_isLit(false),
      m_colored(std::move(vertices)),
      m_indices(indices)
{
    SetLoadState(kLoaded);
}

bool TMeshImpl::Process()
{
    // There is nothing to read: both constructors have already set the state, so this only reports
    // it.
    return GetLoadState() == kLoaded;
}

void TMeshImpl::Draw()
{
    if (m_indices.empty())
        return;
    const TVertexArray vertices = IsLit()
        ? TVertexArray::FromMeshVertices(m_lit.data(), uint32_t(m_lit.size()))
        : TVertexArray::FromColoredMeshVertices(m_colored.data(), uint32_t(m_colored.size()));
    // Indices without vertices would have nothing to refer to, so such a mesh is not drawn.
    if (vertices.GetCount() == 0)
        return;
    TRenderer::GetInstance()->DrawIndexedVertices(
        m_primitiveType, vertices, m_indices.data(), uint32_t(m_indices.size()));
}

const uint16_t* TMeshImpl::GetIndices()
{
    return m_indices.data();
}

uint32_t TMeshImpl::GetIndexCount()
{
    return uint32_t(m_indices.size());
}

const TMeshVertex* TMeshImpl::GetVertices()
{
    // The data pointer of an empty vector may be null as well, so a null result alone does not
    // prove that the mesh is coloured; IsLit does.
    return IsLit() ? m_lit.data() : nullptr;
}

const TColoredMeshVertex* TMeshImpl::GetColoredVertices()
{
    return IsLit() ? nullptr : m_colored.data();
}

uint32_t TMeshImpl::GetVertexCount()
{
    return uint32_t(IsLit() ? m_lit.size() : m_colored.size());
}

void TMeshImpl::WriteToProtobuf(VgProtoBuf::Mesh& message)
{
    message.set_name(GetName().c_str(), size_t(GetName().ByteLength()));
    message.set_primitive_type(VgProtoBuf::Mesh::PrimitiveType(PrimitiveTypeToProto(m_primitiveType)));
    // Protobuf has no 16-bit integer type, so each index is widened as it is added.
    for (uint16_t index : m_indices)
        message.add_indices(index);
    // At most one of this loop and the next adds anything, since only one of the vectors is ever
    // filled.
    for (const TMeshVertex& vertex : m_lit) {
        VgProtoBuf::Vertex* out = message.add_vertices();
        Vec3ToProto(vertex.position, out->mutable_position());
        Vec3ToProto(vertex.normal, out->mutable_normal());
        Vec2ToProto(TVec2(vertex.u, vertex.v), out->mutable_tex_coord());
    }
    for (const TColoredMeshVertex& vertex : m_colored) {
        VgProtoBuf::Vertex* out = message.add_vertices();
        Vec3ToProto(vertex.position, out->mutable_position());
        Color32ToProto(vertex.color, out->mutable_color());
        Vec2ToProto(TVec2(vertex.u, vertex.v), out->mutable_tex_coord());
    }
    // Written explicitly because a mesh without vertices has no entry from which a reader could
    // tell the kind.
    message.set_vertex_type(
        IsLit() ? VgProtoBuf::Mesh::VERTEX_TYPE_LIT : VgProtoBuf::Mesh::VERTEX_TYPE_COLORED);
}

} // namespace Velt
