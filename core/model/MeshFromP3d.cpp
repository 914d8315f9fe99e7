/*
 * Turns mesh messages into TMeshImpl objects, registers them with the asset manager and finds them
 * again. BuildMeshFromP3d makes all its checks before it converts a vertex, so a rejected mesh
 * leaves nothing registered. Registration and look-up build their key with the same function and
 * must keep doing so to meet.
 */
#include "core/model/MeshFromP3d.h"

#include "core/foundation/Log.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/model/P3dValues.h"
#include "core/model/TMeshImpl.h"
#include "core/model/proto/mesh.pb.h"

#include <vector>

namespace Velt {

namespace {

TString NameOf(const std::string& text)
{
    return TString(text.data(), int(text.size()));
}

TMeshVertex ReadLitVertex(const VgProtoBuf::Vertex& message)
{
    TMeshVertex vertex;
    Vec3FromProto(message.position(), vertex.position);
    Vec3FromProto(message.normal(), vertex.normal);
    // The helper fills a TVec2 while the vertex keeps u and v as separate fields, hence the
    // detour.
    TVec2 uv;
    Vec2FromProto(message.tex_coord(), uv);
    vertex.u = uv.x;
    vertex.v = uv.y;
    return vertex;
}

// Takes the colour where the lit form takes the normal; a normal in the message is ignored.
TColoredMeshVertex ReadColoredVertex(const VgProtoBuf::Vertex& message)
{
    TColoredMeshVertex vertex;
    Vec3FromProto(message.position(), vertex.position);
    Color32FromProto(message.color(), vertex.color);
    TVec2 uv;
    Vec2FromProto(message.tex_coord(), uv);
    vertex.u = uv.x;
    vertex.v = uv.y;
    return vertex;
}

// False, logged, when an index does not address a vertex.
bool ReadIndices(const VgProtoBuf::Mesh& message, std::vector<uint16_t>& indices)
{
    const uint32_t vertexCount = uint32_t(message.vertices_size());
    indices.reserve(size_t(message.indices_size()));
    for (uint32_t index : message.indices()) {
        if (index >= vertexCount) {
            LogMessage(TString::Format("TMeshImpl : Mesh %s has index %u beyond its %u vertices",
                message.name().c_str(), index, vertexCount));
            // Indices read so far stay in the vector, so the caller must drop it on failure.
            return false;
        }
        // The narrowing loses nothing: the index is below the vertex count, which the caller has
        // already limited to what 16 bits can address.
        indices.push_back(uint16_t(index));
    }
    return true;
}

} // namespace

TString ContainedAssetKey(const TString& containerBaseName, const TString& itemName)
{
    return containerBaseName + "<" + itemName + ">";
}

void RegisterContainedAsset(
    const TString& containerBaseName, const TString& itemName, const std::shared_ptr<TAsset>& asset)
{
    if (TAssetManager* manager = GetAssetManager())
        manager->RegisterAsset(ContainedAssetKey(containerBaseName, itemName), asset, false);
}

std::shared_ptr<TMesh> BuildMeshFromP3d(const TString& containerBaseName, const VgProtoBuf::Mesh& message)
{
    // An empty mesh is turned away without a log line, unlike the other rejections.
    if (message.vertices_size() == 0)
        return nullptr;
    const int vertexType = message.vertex_type();
    if (vertexType != VgProtoBuf::Mesh::VERTEX_TYPE_LIT
        && vertexType != VgProtoBuf::Mesh::VERTEX_TYPE_COLORED) {
        LogMessage(
            TString::Format("TMeshImpl : Attempt to create a mesh with unknown vertex type %d", vertexType));
        return nullptr;
    }
    // Must come before ReadIndices, which relies on this limit when it narrows the indices.
    if (uint32_t(message.vertices_size()) > kMaxMeshVertices) {
        LogMessage(TString::Format("TMeshImpl : Mesh %s has %d vertices, more than 16-bit indices reach",
            message.name().c_str(), message.vertices_size()));
        return nullptr;
    }
    std::vector<uint16_t> indices;
    if (!ReadIndices(message, indices))
        return nullptr;

    const TString name = NameOf(message.name());
    const int32_t primitiveType = PrimitiveTypeFromProto(message.primitive_type());
    std::shared_ptr<TMesh> mesh;
    // Only the two known types get this far, so the else branch can only mean coloured vertices.
    if (vertexType == VgProtoBuf::Mesh::VERTEX_TYPE_LIT) {
        std::vector<TMeshVertex> vertices;
        vertices.reserve(size_t(message.vertices_size()));
        for (const VgProtoBuf::Vertex& vertex : message.vertices())
            vertices.push_back(ReadLitVertex(vertex));
        mesh = std::make_shared<TMeshImpl>(name, std::move(vertices), indices, primitiveType);
    } else {
        std::vector<TColoredMeshVertex> vertices;
        vertices.reserve(size_t(message.vertices_size()));
        for (const VgProtoBuf::Vertex& vertex : message.vertices())
            vertices.push_back(ReadColoredVertex(vertex));
        mesh = std::make_shared<TMeshImpl>(name, std::move(vertices), indices, primitiveType);
    }
    // The mesh is entered under its key as soon as it is built, without waiting for the container
    // to register its lists. Without an asset manager this does nothing and the mesh is still
    // returned.
    RegisterContainedAsset(containerBaseName, name, mesh);
    return mesh;
}

std::shared_ptr<TMesh> FindContainedMesh(const TString& containerBaseName, const TString& meshName)
{
    TAssetManager* manager = GetAssetManager();
    if (manager == nullptr)
        return nullptr;
    const std::shared_ptr<TAsset> asset = manager->FindAsset(ContainedAssetKey(containerBaseName, meshName));
    // Cameras, models and animations use the same form of key, so the asset found may be of
    // another kind; it is then treated as not found. The test also makes the cast below valid.
    if (asset == nullptr || !asset->IsKindOf(&TMesh::ClassId))
        return nullptr;
    return std::static_pointer_cast<TMesh>(asset);
}

} // namespace Velt
