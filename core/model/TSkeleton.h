#pragma once

#include "core/foundation/TString.h"
#include "core/foundation/TVgList.h"
#include "core/model/TBone.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace VgProtoBuf {
class Skeleton;
} // namespace VgProtoBuf

namespace Velt {

class T3dAnimationInstance;
class TMesh;
class TSkeletalAnimation;

// A named, ordered set of bones, each after its parent, with two look-ups: by the bone's
// name (skinned meshes) and by its second name (animation channels, attached parts); of two
// bones with one key the later wins. The pose and matrices of the bones are scratch state
// of the owning model's last draw; names, bind matrices and parents never change. Main
// thread only.
class TSkeleton : public std::enable_shared_from_this<TSkeleton> {
public:
    // Copies the bones; a bone whose parent index is not that of an earlier bone becomes
    // a root. The bone matrices are computed once (the bind pose).
    TSkeleton(const TString& name, const std::vector<TBone>& bones);
    // Copies name, bones and look-ups; the copy has its own self reference.
    TSkeleton(const TSkeleton& other);
    TSkeleton& operator=(const TSkeleton&) = delete;
    virtual ~TSkeleton() = default;

    // Every bone's matrix from its pose (or bind matrix) and its parent's, in array order.
    void ComputeBoneMatrices();
    // Every bone's pose: the weighted blend of what the playing skeletal clips sample for
    // its second name (rotations summed and normalised, translations and scales averaged by
    // weight), or unset when no clip drives it. Instances without an animation, with another
    // kind of animation or with weight 0 take no part and are not refreshed.
    void BlendAnimationPose(TVgList<std::shared_ptr<T3dAnimationInstance>>& animations);
    // BlendAnimationPose, then ComputeBoneMatrices, with the same result; a pose that the
    // same clips at the same times and weights gave lately (kMaxKeptPoses are kept) is
    // copied back instead of blended again.
    void PoseFromAnimations(TVgList<std::shared_ptr<T3dAnimationInstance>>& animations);
    // Draws the mesh, skinned with this skeleton when it is a skinned mesh, under the bone
    // whose second name is attachBone (when there is one): the renderer's world transform
    // is transpose(bone matrix) x world for this draw and is restored afterwards.
    void DrawMesh(const std::shared_ptr<TMesh>& mesh, const TString& attachBone);
    void WriteToProtobuf(VgProtoBuf::Skeleton& message) const;

    // The bone's index, -1 when no bone has that name or second name.
    int FindBoneByName(const TString& name) const;
    int FindBoneBySecondName(const TString& secondName) const;

    const TString& GetName() const { return m_name; }
    const std::vector<TBone>& GetBones() const { return m_bones; }
    std::vector<TBone>& GetBones() { return m_bones; }

    static constexpr std::size_t kMaxKeptPoses = 16;

private:
    struct TPlayingClip {
        TSkeletalAnimation* clip;
        float time;
        float weight;
    };

    // What the bones of a pose hold, by bone.
    struct TBonePose {
        TVec4 rotation;
        TVec3 translation;
        TVec3 scale;
        TMat4 matrix;
    };

    // A pose of the bones and the playing clips it came from; the clips are held weakly, so
    // that a clip freed and another made at its address is never taken for it.
    struct TKeptPose {
        std::vector<TPlayingClip> playing;
        std::vector<std::weak_ptr<TSkeletalAnimation>> clips;
        std::vector<TBonePose> bones;
        std::uint64_t lastUse = 0;
    };

    void GatherPlayingClips(TVgList<std::shared_ptr<T3dAnimationInstance>>& animations);
    void BlendBonePose(TBone& bone) const;
    void BlendGatheredPose();
    // The kept pose of the gathered clips; null when there is none.
    TKeptPose* FindKeptPose();
    void KeepPose();

    TString m_name;
    std::vector<TBone> m_bones;
    std::map<TString, int> m_byName;
    std::map<TString, int> m_bySecondName;
    // Scratch of BlendAnimationPose, kept so that posing allocates only on its first use.
    std::vector<TPlayingClip> m_playing;
    std::vector<std::shared_ptr<TSkeletalAnimation>> m_playingOwners;
    std::vector<TKeptPose> m_keptPoses;
    std::uint64_t m_poseUses = 0;
};

// The skeleton of a model-file Skeleton message.
std::shared_ptr<TSkeleton> BuildSkeletonFromP3d(const VgProtoBuf::Skeleton& message);

} // namespace Velt
