/*
 * Poses a set of bones from weighted animation clips and draws meshes with the result. Each posing
 * call first gathers the playing skeletal clips into scratch lists. PoseFromAnimations then copies
 * back a matching kept pose, or blends the clips bone by bone, computes the matrices and keeps the
 * outcome. DrawMesh reads those matrices, so they must be current before it is called;
 * BlendAnimationPose alone does not update them.
 */
#include "core/model/TSkeleton.h"

#include "core/graphics/TRenderer.h"
#include "core/graphics/animation/T3dAnimationInstance.h"
#include "core/model/QuatMath.h"
#include "core/model/TMesh.h"
#include "core/model/TSkeletalAnimation.h"
#include "core/model/TSkinMesh.h"
#include "core/model/proto/skeleton.pb.h"

#include <cstring>

namespace Velt {

TSkeleton::TSkeleton(const TString& name, const std::vector<TBone>& bones) : m_name(name), m_bones(bones)
{
    for (size_t i = 0; i < m_bones.size(); ++i) {
        TBone& bone = m_bones[i];
        // Bone 3 with parent 5, or with itself as parent, becomes a root. This rules out cycles
        // and lets ComputeBoneMatrices work in one forward pass, where a parent's matrix is
        // finished before its children read it.
        if (bone.parentIndex >= i)
            bone.parentIndex = TBone::kNoParent;
        m_byName[bone.name] = int(i);
        m_bySecondName[bone.secondName] = int(i);
    }
    ComputeBoneMatrices();
}

// The gathered clips and kept poses are left out, so the copy starts with an empty pose cache. Its
// matrices come along inside the bones and need no new computation.
TSkeleton::TSkeleton(const TSkeleton& other)
    : std::enable_shared_from_this<TSkeleton>(),
      m_name(other.m_name),
      m_bones(other.m_bones),
      m_byName(other.m_byName),
      m_bySecondName(other.m_bySecondName)
{}

void TSkeleton::ComputeBoneMatrices()
{
    for (TBone& bone : m_bones) {
        const TBone* parent = bone.parentIndex != TBone::kNoParent ? &m_bones[bone.parentIndex] : nullptr;
        bone.UpdateMatrix(parent);
    }
}

void TSkeleton::GatherPlayingClips(TVgList<std::shared_ptr<T3dAnimationInstance>>& animations)
{
    m_playing.clear();
    m_playingOwners.clear();
    for (auto it = animations.Begin(); it != animations.End(); ++it) {
        T3dAnimationInstance* instance = it->get();
        if (instance == nullptr || instance->GetAnimation() == nullptr || instance->GetWeight() == 0.0f)
            continue;
        // The refresh comes before the time and weight are read, so the values recorded below are
        // those that hold after it.
        instance->Refresh();
        std::shared_ptr<TSkeletalAnimation> clip = CastToSkeletalAnimation(instance->GetAnimation().get());
        if (clip == nullptr)
            continue;
        // Both lists grow together, and FindKeptPose relies on index i meaning the same clip in
        // each. The raw pointer has to be taken before the move on the next line empties clip.
        m_playing.push_back(TPlayingClip{clip.get(), instance->GetTime(), instance->GetWeight()});
        m_playingOwners.push_back(std::move(clip));
    }
}

void TSkeleton::BlendBonePose(TBone& bone) const
{
    float total = 0.0f;
    TVec4 rotation;
    TVec3 translation;
    TVec3 scale;
    for (const TPlayingClip& playing : m_playing) {
        TVec4 q;
        TVec3 t;
        TVec3 s;
        if (!playing.clip->SampleChannel(bone.secondName, playing.time, q, t, s))
            continue;
        const float w = playing.weight;
        // Only clips with a channel for this bone add to the total. Weights 1 and 3 with x
        // translations 4 and 8 sum to 28, and 28 / 4 gives 7. A bone driven by a single clip of
        // weight 0.25 still gets that clip's full pose.
        total += w;
        TVec4 weighted;
        QuatAccumulate(rotation, QuatScale(weighted, w, q));
        translation += w * t;
        scale += w * s;
    }
    // This also covers weights that cancel out, such as 1 and -1, and keeps the divisions below
    // from dividing by zero.
    if (total == 0.0f) {
        bone.ResetPose();
        return;
    }
    bone.rotation = rotation.Normalize();
    bone.translation = translation / total;
    bone.scale = scale / total;
}

void TSkeleton::BlendGatheredPose()
{
    for (TBone& bone : m_bones)
        BlendBonePose(bone);
}

void TSkeleton::BlendAnimationPose(TVgList<std::shared_ptr<T3dAnimationInstance>>& animations)
{
    GatherPlayingClips(animations);
    BlendGatheredPose();
    // Dropping the owners lets finished clips be freed. The raw pointers left in m_playing must
    // not be followed until the next gathering.
    m_playingOwners.clear();
}

namespace {

// Comparing bits makes a NaN match itself, which == would not, and keeps 0.0 apart from -0.0. A
// pose is thus reused only for identical input.
bool SameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof(float)) == 0;
}

template <typename T>
bool SameOwner(const std::weak_ptr<T>& kept, const std::shared_ptr<T>& current)
{
    // When neither orders before the other, both share one control block. The weak pointer keeps
    // that block allocated after its clip is gone, so a new clip cannot take over its identity.
    return !kept.owner_before(current) && !current.owner_before(kept);
}

} // namespace

TSkeleton::TKeptPose* TSkeleton::FindKeptPose()
{
    for (TKeptPose& kept : m_keptPoses) {
        if (kept.playing.size() != m_playing.size())
            continue;
        bool same = true;
        // The clips are compared position by position, so the same clips in another order count as
        // a different pose. Two empty lists match, so the pose without any clips is kept and
        // reused too.
        for (size_t i = 0; i < m_playing.size() && same; ++i) {
            const TPlayingClip& a = kept.playing[i];
            const TPlayingClip& b = m_playing[i];
            same = a.clip == b.clip && SameOwner(kept.clips[i], m_playingOwners[i]) && SameBits(a.time, b.time)
                && SameBits(a.weight, b.weight);
        }
        if (same) {
            kept.lastUse = ++m_poseUses;
            return &kept;
        }
    }
    return nullptr;
}

void TSkeleton::KeepPose()
{
    TKeptPose* kept = nullptr;
    if (m_keptPoses.size() < kMaxKeptPoses) {
        kept = &m_keptPoses.emplace_back();
    } else {
        // When all the slots are taken, the one with the smallest lastUse, the pose unused for
        // longest, is overwritten.
        kept = &m_keptPoses.front();
        for (TKeptPose& candidate : m_keptPoses) {
            if (candidate.lastUse < kept->lastUse)
                kept = &candidate;
        }
    }
    kept->playing = m_playing;
    kept->clips.assign(m_playingOwners.begin(), m_playingOwners.end());
    kept->bones.resize(m_bones.size());
    for (size_t i = 0; i < m_bones.size(); ++i) {
        const TBone& bone = m_bones[i];
        kept->bones[i] = TBonePose{bone.rotation, bone.translation, bone.scale, bone.matrix};
    }
    kept->lastUse = ++m_poseUses;
}

void TSkeleton::PoseFromAnimations(TVgList<std::shared_ptr<T3dAnimationInstance>>& animations)
{
    GatherPlayingClips(animations);
    const TKeptPose* kept = FindKeptPose();
    // GetBones gives callers write access to the bone list, so a pose kept for another number of
    // bones is blended again and not copied.
    if (kept != nullptr && kept->bones.size() == m_bones.size()) {
        for (size_t i = 0; i < m_bones.size(); ++i) {
            TBone& bone = m_bones[i];
            const TBonePose& pose = kept->bones[i];
            bone.rotation = pose.rotation;
            bone.translation = pose.translation;
            bone.scale = pose.scale;
            bone.matrix = pose.matrix;
        }
    } else {
        BlendGatheredPose();
        ComputeBoneMatrices();
        // Keeping comes last because the stored pose includes the matrices computed just before.
        KeepPose();
    }
    m_playingOwners.clear();
}

void TSkeleton::DrawMesh(const std::shared_ptr<TMesh>& mesh, const TString& attachBone)
{
    if (mesh == nullptr)
        return;
    TRenderer& renderer = *TRenderer::GetInstance();
    TMat4 world;
    // An empty or unknown bone name gives -1, and the mesh is drawn under the world transform
    // already set.
    const int bone = attachBone.IsEmpty() ? -1 : FindBoneBySecondName(attachBone);
    if (bone >= 0) {
        renderer.GetWorldTransform(world);
        // Bone matrices are in column-vector layout and the world transform in row-vector layout.
        // The transpose converts between them, and this order applies the bone first and the world
        // second.
        renderer.SetWorldTransform(m_bones[size_t(bone)].matrix.Transposed() * world);
    }
    // Skinning must precede the draw, since it selects the pose that the mesh then draws.
    if (mesh->IsA(&TSkinMesh::ClassId))
        static_cast<TSkinMesh&>(*mesh).SkinVertices(*this);
    mesh->Draw();
    if (bone >= 0)
        renderer.SetWorldTransform(world);
}

void TSkeleton::WriteToProtobuf(VgProtoBuf::Skeleton& message) const
{
    message.set_name(m_name.c_str(), size_t(m_name.ByteLength()));
    for (const TBone& bone : m_bones)
        bone.WriteToProtobuf(*message.add_bones());
}

int TSkeleton::FindBoneByName(const TString& name) const
{
    const auto found = m_byName.find(name);
    return found != m_byName.end() ? found->second : -1;
}

int TSkeleton::FindBoneBySecondName(const TString& secondName) const
{
    const auto found = m_bySecondName.find(secondName);
    return found != m_bySecondName.end() ? found->second : -1;
}

std::shared_ptr<TSkeleton> BuildSkeletonFromP3d(const VgProtoBuf::Skeleton& message)
{
    std::vector<TBone> bones;
    bones.reserve(size_t(message.bones_size()));
    for (const VgProtoBuf::Skeleton_Bone& bone : message.bones())
        bones.push_back(TBone::FromProtobuf(bone));
    // Parent indices pass through unchecked here; the constructor makes a root of each bone whose
    // parent does not come before it.
    return std::make_shared<TSkeleton>(TString(message.name().data(), int(message.name().size())), bones);
}

} // namespace Velt
