/*
 * Checks how TSkeleton chains bind matrices and poses into bone matrices, and how it looks up,
 * copies, stores and draws with its bones. The tests build a two-bone rig and one-key clips, wrap
 * the clips in weighted instances and pass them to BlendAnimationPose, which writes rotation,
 * translation and scale into the bones. They then call ComputeBoneMatrices before reading a posed
 * bone's matrix. Bone matrices act on column vectors, while the world transform in the drawing
 * test acts on row vectors.
 */
#include "ModelTestSupport.h"

#include "core/foundation/TClock.h"
#include "core/foundation/TVgLinkList.h"
#include "core/graphics/animation/T3dAnimationInstance.h"
#include "core/model/QuatMath.h"
#include "core/model/TMeshImpl.h"
#include "core/model/TSkeletalAnimation.h"
#include "core/model/TSkeleton.h"
#include "core/model/proto/skeleton.pb.h"

#include <vector>

using namespace Velt;

namespace {

using TInstanceList = TVgLinkList<std::shared_ptr<T3dAnimationInstance>>;

// "root" at (0, 0, 1), "child" one further along x from it.
std::vector<TBone> TwoBones()
{
    return {TBone("root", "Root", TBone::kNoParent, ColumnTranslation(0, 0, 1)),
        TBone("child", "Child", 0, ColumnTranslation(1, 0, 0))};
}

// A clip holding one key per named bone: translation t, scale (1, 1, 1), no rotation.
std::shared_ptr<TSkeletalAnimation> HoldClip(const char* bone, const TVec3& t)
{
    // With one key per track there is nothing to interpolate, so the sampled values do not depend
    // on the playing time.
    TSkeletalAnimation::TAnimationChannel channel;
    channel.boneName = bone;
    channel.rotations = {TVec4(0, 0, 0, 1)};
    channel.translations = {t};
    channel.scales = {TVec3(1, 1, 1)};
    return std::make_shared<TSkeletalAnimation>(
        "hold", std::vector<TSkeletalAnimation::TAnimationChannel>{channel}, 1.0f);
}

std::shared_ptr<T3dAnimationInstance> Play(const std::shared_ptr<TAnimation>& clip, float weight)
{
    // Each call makes its own clock, so a test that has to move the time builds its instance
    // itself.
    return Create3dAnimationInstance(clip, T3dAnimationInstance::kLoop, 0.0f, weight, TClock::Create());
}

TVec3 Origin(const TBone& bone)
{
    return bone.matrix * TVec3(0, 0, 0);
}

} // namespace

TEST(SkeletonTest, ANewSkeletonShowsItsBindPoseChainedToParents)
{
    // ComputeBoneMatrices is not called here: the constructor must already have chained the
    // matrices, which puts the child at (0, 0, 1) + (1, 0, 0) = (1, 0, 1).
    TSkeleton skeleton("rig", TwoBones());
    EXPECT_FALSE(skeleton.GetBones()[0].IsPoseSet());
    EXPECT_TRUE(Near(Origin(skeleton.GetBones()[0]), TVec3(0, 0, 1)));
    EXPECT_TRUE(Near(Origin(skeleton.GetBones()[1]), TVec3(1, 0, 1)));

    // Without bones, computing, blending and writing must still work, and the name is still
    // written.
    TSkeleton empty("none", {});
    empty.ComputeBoneMatrices();
    TInstanceList none;
    empty.BlendAnimationPose(none);
    VgProtoBuf::Skeleton message;
    empty.WriteToProtobuf(message);
    EXPECT_EQ(message.name(), "none");
    EXPECT_EQ(message.bones_size(), 0);
}

TEST(SkeletonTest, APoseReplacesTheBindMatrixAndScalesItsOwnColumns)
{
    TSkeleton skeleton("rig", TwoBones());
    // The pose is set by hand through the mutable bone list, so the matrix step is tested without
    // blending.
    for (TBone& bone : skeleton.GetBones()) {
        bone.rotation = TVec4(0, 0, 0, 1);
        bone.translation = TVec3(1, 2, 3);
        bone.scale = TVec3(2, 2, 2);
    }
    skeleton.ComputeBoneMatrices();
    const TMat4 root = skeleton.GetBones()[0].matrix;
    // Scale 2 multiplies the three axis columns but not the translation, and the bind offset (0,
    // 0, 1) is gone. The child's local (1, 2, 3) is then doubled and moved by the root: 2 + 1, 4 +
    // 2, 6 + 3.
    EXPECT_TRUE(Near(root, TMat4(2, 0, 0, 1, 0, 2, 0, 2, 0, 0, 2, 3, 0, 0, 0, 1)));
    // The child: parent x local, so its translation is scaled by the parent.
    EXPECT_TRUE(Near(Origin(skeleton.GetBones()[1]), TVec3(3, 6, 9)));
}

TEST(SkeletonTest, ParentsThatAreNotEarlierBonesMakeRoots)
{
    std::vector<TBone> bones = TwoBones();
    // Bone 2 names itself as parent, bone 3 an index past the end and bone 0 the bone after it.
    // Accepting only earlier bones as parents also rules out loops, such as the one bones 0 and 1
    // would form here.
    bones.emplace_back("self", "Self", 2, ColumnTranslation(0, 5, 0));
    bones.emplace_back("later", "Later", 7, ColumnTranslation(0, 6, 0));
    bones[0].parentIndex = 1;
    TSkeleton skeleton("rig", bones);
    for (size_t i : {0u, 2u, 3u})
        EXPECT_EQ(skeleton.GetBones()[i].parentIndex, TBone::kNoParent) << i;
    EXPECT_EQ(skeleton.GetBones()[1].parentIndex, 0u);
    EXPECT_TRUE(Near(Origin(skeleton.GetBones()[3]), TVec3(0, 6, 0)));
}

TEST(SkeletonTest, LookUpsFindTheLaterOfTwoBonesWithOneName)
{
    std::vector<TBone> bones = TwoBones();
    // Repeats the first name of bone 0 but not its second name, so the two look-ups lead to
    // different bones. Case counts: the second name "Root" is not found as "root".
    bones.emplace_back("root", "Other", 0, TMat4());
    TSkeleton skeleton("rig", bones);
    EXPECT_EQ(skeleton.FindBoneByName("root"), 2);
    EXPECT_EQ(skeleton.FindBoneBySecondName("Root"), 0);
    EXPECT_EQ(skeleton.FindBoneBySecondName("root"), -1);
    EXPECT_EQ(skeleton.FindBoneByName("nobody"), -1);
}

TEST(SkeletonTest, PosesBlendByWeight)
{
    TSkeleton skeleton("rig", TwoBones());
    TInstanceList playing;
    // Clips address a bone by its second name, "Root", not by its first name, "root".
    playing.PushBack(Play(HoldClip("Root", TVec3(0, 0, 0)), 1.0f));
    playing.PushBack(Play(HoldClip("Root", TVec3(4, 0, 0)), 3.0f));
    skeleton.BlendAnimationPose(playing);
    const TBone& root = skeleton.GetBones()[0];
    // (0 x 1 + 4 x 3) / (1 + 3) = 3: the sum is divided by the total weight, so weights need not
    // add up to 1.
    EXPECT_TRUE(Near(root.translation, TVec3(3, 0, 0)));
    EXPECT_TRUE(Near(root.scale, TVec3(1, 1, 1)));
    EXPECT_TRUE(Near(root.rotation, TVec4(0, 0, 0, 1)));
    // No clip drives the child: it keeps its bind matrix under the moved root.
    EXPECT_FALSE(skeleton.GetBones()[1].IsPoseSet());
    // The child ends at 3 from the blended root plus 1 from its own bind offset. Its z is 0
    // because the pose replaced the root's bind translation.
    skeleton.ComputeBoneMatrices();
    EXPECT_TRUE(Near(Origin(skeleton.GetBones()[1]), TVec3(4, 0, 0)));
}

TEST(SkeletonTest, OppositeRotationsOfEqualWeightCancel)
{
    auto turned = HoldClip("Root", TVec3(0, 0, 0));
    // (0, 0, 0, -1) stands for the same rotation as (0, 0, 0, 1), but the blend adds components
    // without aligning signs, so 0.5 - 0.5 leaves 0.
    auto opposite = std::make_shared<TSkeletalAnimation>("o",
        std::vector<TSkeletalAnimation::TAnimationChannel>{
            {"Root", {TVec4(0, 0, 0, -1)}, {TVec3()}, {TVec3(1, 1, 1)}}},
        1.0f);
    TSkeleton skeleton("rig", TwoBones());
    TInstanceList playing;
    playing.PushBack(Play(turned, 1.0f));
    playing.PushBack(Play(opposite, 1.0f));
    skeleton.BlendAnimationPose(playing);
    EXPECT_TRUE(Near(skeleton.GetBones()[0].rotation, TVec4(0, 0, 0, 0)));
}

TEST(SkeletonTest, InstancesOfWeightZeroAreNeitherRefreshedNorSampled)
{
    // A clock that went back before the instance's start: a refresh would move the start.
    auto clock = TClock::Create();
    clock->SetTime(5000);
    auto instance = Create3dAnimationInstance(
        HoldClip("Root", TVec3(9, 9, 9)), T3dAnimationInstance::kLoop, 0.0f, 0.0f, clock);
    clock->SetTime(1000);
    TSkeleton skeleton("rig", TwoBones());
    TInstanceList playing;
    playing.PushBack(instance);
    // A null entry and an instance without a clip must both be passed over, the latter even at
    // weight 1.
    playing.PushBack(nullptr);
    playing.PushBack(Play(nullptr, 1.0f));
    skeleton.BlendAnimationPose(playing);
    EXPECT_FALSE(skeleton.GetBones()[0].IsPoseSet());
    clock->SetTime(6000);
    // 6000 - 5000 clock units make one second; a start moved back to 1000 would give 5.
    EXPECT_NEAR(instance->GetElapsed(), 1.0f, 1e-6f); // the start stayed at 5000
}

TEST(SkeletonTest, PosingACopyLeavesTheOriginalAlone)
{
    TSkeleton original("rig", TwoBones());
    TSkeleton copy(original);
    TInstanceList playing;
    playing.PushBack(Play(HoldClip("Root", TVec3(4, 0, 0)), 1.0f));
    copy.BlendAnimationPose(playing);
    copy.ComputeBoneMatrices();
    EXPECT_TRUE(Near(Origin(copy.GetBones()[0]), TVec3(4, 0, 0)));
    // Bones shared between the two skeletons would show up here as (4, 0, 0).
    EXPECT_TRUE(Near(Origin(original.GetBones()[0]), TVec3(0, 0, 1)));
    EXPECT_FALSE(original.GetBones()[0].IsPoseSet());
    EXPECT_EQ(copy.FindBoneBySecondName("Child"), 1);
}

TEST(SkeletonTest, WritingAndBuildingAgainKeepsNamesParentsAndBindTransforms)
{
    std::vector<TBone> bones = TwoBones();
    TMat4 turned;
    // The quaternion (0, h, 0, h) is a quarter turn about y, so the stored bind matrix carries a
    // rotation as well as a translation.
    const float h = std::sqrt(0.5f);
    QuatToMatrix(TVec4(0, h, 0, h), turned);
    turned.m[0].w = 3.0f;
    bones.emplace_back("tip", "Tip", 1, turned);
    TSkeleton skeleton("rig", bones);
    VgProtoBuf::Skeleton message;
    skeleton.WriteToProtobuf(message);
    EXPECT_FALSE(message.bones(0).has_parent_index() && message.bones(0).parent_index() != -1);
    EXPECT_EQ(message.bones(0).parent_index(), -1);
    // An absent index has to read back as 0, or the child would lose its parent in the comparison
    // below. That is why a root needs an explicit -1.
    EXPECT_FALSE(message.bones(1).has_parent_index()); // 0 is left out
    VgProtoBuf::Skeleton parsed;
    ASSERT_TRUE(parsed.ParseFromString(message.SerializeAsString()));
    const std::shared_ptr<TSkeleton> back = BuildSkeletonFromP3d(parsed);
    ASSERT_EQ(back->GetBones().size(), 3u);
    EXPECT_EQ(back->GetName(), "rig");
    for (size_t i = 0; i < 3; ++i) {
        const TBone& a = back->GetBones()[i];
        const TBone& b = skeleton.GetBones()[i];
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.secondName, b.secondName);
        EXPECT_EQ(a.parentIndex, b.parentIndex);
        EXPECT_TRUE(Near(a.bindMatrix, b.bindMatrix)) << i;
        EXPECT_FALSE(a.IsPoseSet());
    }
}

TEST_F(ModelDrawTest, DrawMeshPlacesAnAttachedMeshUnderItsBoneAndRestoresTheWorld)
{
    TSkeleton skeleton("rig", TwoBones());
    auto mesh = std::make_shared<TMeshImpl>(
        "m", std::vector<TMeshVertex>(3), std::vector<uint16_t>{0, 1, 2}, kTriangleList);
    // The world matrix is laid out for row vectors, the bones' matrices for column vectors, so
    // DrawMesh has to convert between the two layouts.
    const TMat4 world = RowTranslation(0, 5, 0);
    BeginBlock();
    renderer.SetWorldTransform(world);
    skeleton.DrawMesh(mesh, "Child");
    TMat4 after;
    renderer.GetWorldTransform(after);
    // Tolerance 0: the former transform must come back exactly, not merely be recomputed closely.
    EXPECT_TRUE(Near(after, world, 0));
    // An unknown or empty bone name does not suppress the draw; the mesh appears under the plain
    // world transform.
    skeleton.DrawMesh(mesh, "Nobody");
    skeleton.DrawMesh(mesh, "");
    EndBlock();
    // The last two draws share the world transform and reach the device as one batch.
    ASSERT_EQ(device.worlds.size(), 2u);
    // The bone's transform applies first, then the world: (1, 0, 1) + (0, 5, 0).
    EXPECT_TRUE(Near(TVec3(0, 0, 0) * device.worlds[0], TVec3(1, 5, 1)));
    EXPECT_TRUE(Near(device.worlds[1], world, 0));
    // Two draws of a one-triangle mesh, merged.
    EXPECT_EQ(device.GetDraws()[1].primitiveCount, 2u);
}
