#pragma once

#include "core/foundation/TString.h"
#include "core/graphics/TVertexArray.h"
#include "core/graphics/assets/TAsset.h"

#include <cstdint>
#include <memory>

namespace VgProtoBuf {
class Mesh;
} // namespace VgProtoBuf

namespace Velt {

// The drawable geometry of one part of a 3D model: one vertex array (lit or coloured), a
// list of 16-bit indices and a primitive type (TPrimitiveType). Meshes are complete when
// constructed and used on the main thread inside the renderer's 3D block, with the world
// transform and effect that the model set.
class TMesh : public TAsset {
public:
    // IsKindOf also answers for the mesh this one stands for; IsA answers for TMesh and
    // TAsset only.
    VG_DECLARE_CLASS(TMesh);

    explicit TMesh(const TString& name);

    // The mesh this one stands for; null for every mesh of the engine.
    virtual std::shared_ptr<TMesh> GetTarget() const;
    virtual void Draw() = 0;
    // The first index; only for a mesh with indices.
    virtual const uint16_t* GetIndices() = 0;
    virtual uint32_t GetIndexCount() = 0;
    // The lit vertices, null for a coloured mesh; GetColoredVertices the other way round.
    virtual const TMeshVertex* GetVertices() = 0;
    virtual const TColoredMeshVertex* GetColoredVertices() = 0;
    virtual uint32_t GetVertexCount() = 0;
    // Writes nothing; meshes that hold their own data write it.
    virtual void WriteToProtobuf(VgProtoBuf::Mesh& message);

    const TString& GetName() const { return m_name; }

private:
    TString m_name;
};

} // namespace Velt
