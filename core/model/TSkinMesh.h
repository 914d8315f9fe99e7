#pragma once

#include "core/model/TMesh.h"
#include "core/model/TSkinBone.h"
#include "core/model/TSkinPoseCache.h"
#include "core/model/TSkinVertex.h"

#include <map>
#include <memory>
#include <vector>

namespace VgProtoBuf {
class Skin;
} // namespace VgProtoBuf

namespace Velt {

class TMeshImpl;
class TSkeleton;

// A mesh whose vertices follow the bones of a skeleton, skinned on the processor. It wraps
// a static inner mesh (the bind pose) and adds up to four influences per vertex and one
// bind matrix per named bone. SkinVertices poses a private copy of the vertices from a
// skeleton's current bone matrices; Draw draws the copy of the last SkinVertices, or the
// inner mesh before any skinning. One skinned mesh may be shared by many models: each draw
// skins and then draws at once. The copies of the last few poses are kept by their skin
// matrices (TSkinPoseCache), so a pose that comes again, from the next instance that shows
// the same clip at the same moment or from a model standing still, is not skinned again.
// Main thread only; nothing is allocated per skinning once the kept poses and the bone
// mapping of the skeleton's name exist.
class TSkinMesh : public TMesh {
public:
    VG_DECLARE_CLASS(TSkinMesh);

    // inner must not be null. skinVertices: one per inner vertex (missing ones are new
    // records, extra ones are dropped); bindMatrices: one per bone name.
    TSkinMesh(const TString& name, const std::shared_ptr<TMeshImpl>& inner,
        const std::vector<TSkinVertex>& skinVertices, const std::vector<TMat4>& bindMatrices,
        const std::vector<TString>& boneNames);

    bool Process() override;
    void Draw() override;
    const uint16_t* GetIndices() override;
    uint32_t GetIndexCount() override;
    // These two make the copy when there is none.
    const TMeshVertex* GetVertices() override;
    const TColoredMeshVertex* GetColoredVertices() override;
    uint32_t GetVertexCount() override;

    // Every vertex of the copy = the sum over its influences of weight x (skin matrix x
    // inner vertex), normals through the normal matrices, normalised. A vertex whose
    // applied weights sum to 0 keeps its bind position. An influence on a bone index beyond
    // the bone list is skipped, weight and all (the other weights are not scaled up for it);
    // a bone whose name the skeleton lacks, or whose skeleton bone lies past the skeleton's
    // end, takes its bind matrix alone as its skin matrix.
    void SkinVertices(const TSkeleton& skeleton);
    // The poses skinned and kept (for tests and measurements).
    std::size_t GetKeptPoseCount() const { return m_poses.GetPoseCount(); }
    void WriteSkinToProtobuf(VgProtoBuf::Skin& message) const;

    const std::shared_ptr<TMeshImpl>& GetInnerMesh() const { return m_inner; }
    const std::vector<TSkinVertex>& GetSkinVertices() const { return m_skinVertices; }
    const std::vector<TSkinBone>& GetBones() const { return m_bones; }
    const std::vector<TString>& GetBoneNames() const { return m_boneNames; }

private:
    // Gives a pose without vertices its copy of the inner mesh's.
    void FillCopy(TSkinPoseCache::TPose& pose) const;
    // The skeleton bone of every mesh bone by name, found once per skeleton name.
    const std::vector<int>& BoneMapping(const TSkeleton& skeleton);
    // m_skinMatrices from the skeleton's bone matrices.
    void UpdateSkinMatrices(const TSkeleton& skeleton);
    // The bones' skin and normal matrices for m_skinMatrices.
    void UpdateBoneMatrices();
    void SkinLitVertices(TMeshVertex* out);
    void SkinColoredVertices(TColoredMeshVertex* out);

    std::shared_ptr<TMeshImpl> m_inner;
    std::vector<TSkinVertex> m_skinVertices;
    // The skin matrix of every bone for the pose being drawn: the key of its kept copy.
    std::vector<TMat4> m_skinMatrices;
    TSkinPoseCache m_poses;
    std::vector<TSkinBone> m_bones;
    std::map<TString, std::vector<int>> m_boneIndexCache;
    std::vector<TString> m_boneNames;
};

} // namespace Velt
