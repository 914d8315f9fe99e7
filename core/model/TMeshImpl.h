#pragma once

#include "core/model/TMesh.h"

#include <vector>

namespace Velt {

// The static mesh: owns its vertices (lit or coloured, exactly one kind) and indices,
// complete (load state 1) from construction and never changed afterwards. A lit mesh
// gets the normals it lacks computed once, at construction (GenerateMeshNormals).
class TMeshImpl : public TMesh {
public:
    TMeshImpl(const TString& name, std::vector<TMeshVertex> vertices, const std::vector<uint16_t>& indices,
        int32_t primitiveType);
    TMeshImpl(const TString& name, std::vector<TColoredMeshVertex> vertices,
        const std::vector<uint16_t>& indices, int32_t primitiveType);

    bool Process() override;
    // One indexed draw of the whole mesh; nothing for a mesh without vertices or indices.
    void Draw() override;
    const uint16_t* GetIndices() override;
    uint32_t GetIndexCount() override;
    const TMeshVertex* GetVertices() override;
    const TColoredMeshVertex* GetColoredVertices() override;
    uint32_t GetVertexCount() override;
    void WriteToProtobuf(VgProtoBuf::Mesh& message) override;

    int32_t GetPrimitiveType() const { return m_primitiveType; }
    bool IsLit() const { return m_isLit; }

private:
    int32_t m_primitiveType;
    bool m_isLit;
    std::vector<TMeshVertex> m_lit;
    std::vector<TColoredMeshVertex> m_colored;
    std::vector<uint16_t> m_indices;
};

} // namespace Velt
