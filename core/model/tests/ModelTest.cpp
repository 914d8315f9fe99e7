/*
 * Checks skinned models from building and instancing to drawing, together with the asset map that
 * hands them out. Most tests start from MakeRig, whose triangle, two bones and clip have easily
 * traced positions, and wrap it in a model with MakeModel. The draw tests create instances, draw
 * them between BeginBlock and EndBlock, and then read vertices, world transforms and colours from
 * a recording device. Instances share the model's skinned mesh but have their own effects and
 * animations. The remaining tests cover copies of effects, the parts list and the way to protobuf
 * and back.
 */
#include "ModelTestSupport.h"

#include "core/foundation/TClock.h"
#include "core/foundation/TVgLinkList.h"
#include "core/graphics/animation/T3dAnimationInstance.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/graphics/assets/TAssetMap.h"
#include "core/graphics/effects/T3dEffect.h"
#include "core/graphics/effects/TInkingEffect.h"
#include "core/graphics/effects/TToonShadingEffect.h"
#include "core/model/MeshFromP3d.h"
#include "core/model/P3dValues.h"
#include "core/model/SkinMeshFromP3d.h"
#include "core/model/TMeshImpl.h"
#include "core/model/TModelInstance.h"
#include "core/model/TSkeletalAnimation.h"
#include "core/model/TSkeleton.h"
#include "core/model/TSkinMesh.h"
#include "core/model/TSkinnedModel.h"
#include "core/model/proto/model.pb.h"
#include "core/model/proto/skin.pb.h"

#include <cstring>
#include <vector>

using namespace Velt;

namespace {

using TChannel = TSkeletalAnimation::TAnimationChannel;

// A triangle skinned wholly to the bone "arm" (second name "Arm"), the child of "body"
// at (0, 0, 1); a clip "Lift" moves the arm to (0, 2, 0) relative to the body.
struct RigParts {
    // The skin and its inner mesh are both named "tri", which the tests on parts rely on.
    std::shared_ptr<TSkinMesh> skin;
    std::shared_ptr<TSkeleton> skeleton;
    std::shared_ptr<TSkeletalAnimation> lift;
};

RigParts MakeRig()
{
    RigParts rig;
    std::vector<TMeshVertex> vertices(3);
    vertices[1].position = TVec3(1, 0, 0);
    vertices[2].position = TVec3(0, 1, 0);
    auto inner = std::make_shared<TMeshImpl>("tri", vertices, std::vector<uint16_t>{0, 1, 2}, kTriangleList);
    TSkinVertex onArm;
    // This index points into the skin's own list of bone names, which holds only "arm". In the
    // skeleton the arm has index 1, so the two numberings are joined by name.
    onArm.bones[0] = 0;
    // The one bone matrix is the identity, so a vertex moves by the whole transform of the arm.
    // Even in the bind pose vertex 1 is therefore drawn at (1, 0, 0) + (0, 0, 1) = (1, 0, 1).
    rig.skin = std::make_shared<TSkinMesh>("tri", inner, std::vector<TSkinVertex>(3, onArm),
        std::vector<TMat4>{TMat4()}, std::vector<TString>{"arm"});
    // The arm's parent 0 is the position of "body" in this same list. Bone transforms are built
    // with ColumnTranslation, while model and world transforms in these tests use RowTranslation;
    // new test data has to keep to that split.
    rig.skeleton = std::make_shared<TSkeleton>("rig",
        std::vector<TBone>{TBone("body", "Body", TBone::kNoParent, ColumnTranslation(0, 0, 1)),
            TBone("arm", "Arm", 0, TMat4())});
    // The channel finds its bone by the second name, "Arm". It has one key each for rotation,
    // translation and scale, so the pose is the same at any time in the clip.
    rig.lift = std::make_shared<TSkeletalAnimation>("Lift",
        std::vector<TChannel>{{"Arm", {TVec4(0, 0, 0, 1)}, {TVec3(0, 2, 0)}, {TVec3(1, 1, 1)}}}, 1.0f);
    return rig;
}

// The effect may be null, which the tests use where nothing is drawn. The translation by 7 becomes
// the world transform of a draw and is not part of the skinned vertices.
std::shared_ptr<TSkinnedModel> MakeModel(const RigParts& rig, const std::shared_ptr<TEffect>& effect)
{
    TVgLinkList<TModel::TModelMeshData> parts;
    TModel::TModelMeshData part;
    part.mesh = rig.skin;
    part.effect = effect;
    parts.PushBack(part);
    return std::make_shared<TSkinnedModel>("pet", parts, rig.skeleton, RowTranslation(0, 0, 7));
}

// Looped from time 0 with full weight, on a clock of its own.
std::shared_ptr<T3dAnimationInstance> Play(const std::shared_ptr<TAnimation>& clip)
{
    return Create3dAnimationInstance(clip, T3dAnimationInstance::kLoop, 0.0f, 1.0f, TClock::Create());
}

// The position of vertex i of a recorded draw of lit vertices.
TVec3 DrawnPosition(const TRecordingDevice::TDraw& draw, size_t i)
{
    TMeshVertex vertex;
    std::memcpy(&vertex, draw.vertices.data() + i * sizeof(TMeshVertex), sizeof(TMeshVertex));
    return vertex.position;
}

// Gives a chain of two passes, so tests can tell a copy of the whole chain from a copy of its
// first effect alone.
std::shared_ptr<TToonShadingEffect> ToonWithInk()
{
    auto toon = std::static_pointer_cast<TToonShadingEffect>(TToonShadingEffect::Create());
    toon->SetNextPass(TInkingEffect::Create());
    return toon;
}

} // namespace

TEST_F(ModelDrawTest, ASkinnedModelIsPosedPerDrawByTheAnimationsPassedIn)
{
    const RigParts rig = MakeRig();
    const auto model = MakeModel(rig, std::make_shared<TEffect>());
    const auto lifted = CreateModelInstance(model);
    const auto resting = CreateModelInstance(model);
    lifted->GetAnimations().PushBack(Play(rig.lift));
    // A world transform unlike the model's own, so the test can see both what the draw uses and
    // what it restores.
    const TMat4 before = RowTranslation(9, 9, 9);

    BeginBlock();
    renderer.SetWorldTransform(before);
    lifted->Draw();
    resting->Draw();
    TMat4 after;
    renderer.GetWorldTransform(after);
    EndBlock();

    EXPECT_TRUE(Near(after, before, 0));
    // The instances draw with their own effects: one device draw each. The skinned mesh is
    // shared; each draw shows the pose of its own instance.
    ASSERT_EQ(device.GetDraws().size(), 2u);
    // Vertex 1 at (1, 0, 0) moves by the clip's (0, 2, 0) and the body's (0, 0, 1) to (1, 2, 1).
    // The second instance plays nothing and must not inherit this pose through the shared mesh.
    EXPECT_TRUE(Near(DrawnPosition(device.GetDraws()[0], 1), TVec3(1, 2, 1))); // lifted arm
    EXPECT_TRUE(Near(DrawnPosition(device.GetDraws()[1], 1), TVec3(1, 0, 1))); // the bind pose
    // The model's transform replaces the world set before. Combined with it, the translation would
    // be (9, 9, 16).
    EXPECT_TRUE(Near(device.worlds[0], RowTranslation(0, 0, 7), 0));
    // The original skeleton was copied into the model and stays in its bind pose.
    EXPECT_FALSE(rig.skeleton->GetBones()[1].IsPoseSet());
}

TEST_F(ModelDrawTest, InstancesInOnePoseShareOneSkinningAndKeepTheirOwnLooks)
{
    const RigParts rig = MakeRig();
    const auto model = MakeModel(rig, T3dEffect::Create());
    const TColor red(1, 0, 0, 1);
    const TColor green(0, 1, 0, 1);
    const TColor blue(0, 0, 1, 1);
    // Two lifted instances (their clips at the same moment) around a resting one, each in a
    // colour of its own.
    std::vector<std::shared_ptr<TModelInstance>> instances;
    for (const TColor& colour : {red, green, blue}) {
        instances.push_back(CreateModelInstance(model));
        TMaterial material;
        material.diffuse = colour;
        // FindMeshData returns the instance's own part, so the colour does not reach the model or
        // the other instances. The cast holds because the model was made with a T3dEffect.
        static_cast<T3dEffect&>(*instances.back()->FindMeshData("tri")->effect).SetMaterial(material);
    }
    // The resting instance is drawn between the two lifted ones, so keeping only the latest pose
    // would not be enough to reuse the first.
    instances[0]->GetAnimations().PushBack(Play(rig.lift));
    instances[2]->GetAnimations().PushBack(Play(rig.lift));

    BeginBlock();
    for (const auto& instance : instances)
        instance->Draw();
    EndBlock();

    ASSERT_EQ(device.GetDraws().size(), 3u);
    EXPECT_TRUE(Near(DrawnPosition(device.GetDraws()[0], 1), TVec3(1, 2, 1)));
    EXPECT_TRUE(Near(DrawnPosition(device.GetDraws()[1], 1), TVec3(1, 0, 1)));
    // The third draw has the same bytes as the first, while its colour below is still its own.
    EXPECT_EQ(device.GetDraws()[2].vertices, device.GetDraws()[0].vertices);
    // Two poses skinned for three draws.
    EXPECT_EQ(rig.skin->GetKeptPoseCount(), 2u);
    ASSERT_EQ(device.diffuses.size(), 3u);
    EXPECT_TRUE(device.diffuses[0] == red);
    EXPECT_TRUE(device.diffuses[1] == green);
    EXPECT_TRUE(device.diffuses[2] == blue);
}

TEST_F(ModelDrawTest, ClipsAtOtherTimesOrWeightsArePosedAfreshAndKnownOnesAgainAlike)
{
    const RigParts rig = MakeRig();
    const auto model = MakeModel(rig, std::make_shared<TEffect>());
    // Two keys a second: the arm rises from (0, 2, 0) to (0, 4, 0) over the first half second.
    const auto wave = std::make_shared<TSkeletalAnimation>("Wave",
        std::vector<TChannel>{{"Arm", {TVec4(0, 0, 0, 1), TVec4(0, 0, 0, 1)}, {TVec3(0, 2, 0), TVec3(0, 4, 0)},
            {TVec3(1, 1, 1), TVec3(1, 1, 1)}}},
        1.0f);
    const auto instance = CreateModelInstance(model);
    // The clips are taken off and created anew for each draw, so a known pose has to be recognised
    // by clip, time and weight and not by the identity of the animation object.
    auto playAt = [&](std::initializer_list<std::pair<float, float>> timesAndWeights) {
        instance->GetAnimations().Clear();
        for (const auto& played : timesAndWeights)
            instance->GetAnimations().PushBack(Create3dAnimationInstance(
                wave, T3dAnimationInstance::kLoop, played.first, played.second, TClock::Create()));
    };
    // Clips blend by weight over the sum of the weights: heights 2 and 3 with weights 1 and 1 give
    // 2.5, and with weights 1 and 3 they give (2 + 9) / 4 = 2.75. The last two rows repeat earlier
    // ones after other poses have come between.
    const struct {
        std::initializer_list<std::pair<float, float>> played;
        float armHeight;
    } draws[] = {
        {{{0.0f, 1.0f}}, 2.0f},
        {{{0.25f, 1.0f}}, 3.0f},
        {{{0.0f, 1.0f}}, 2.0f},
        {{{0.0f, 1.0f}, {0.25f, 1.0f}}, 2.5f},
        {{{0.0f, 1.0f}, {0.25f, 3.0f}}, 2.75f},
        {{{0.25f, 1.0f}}, 3.0f},
        {{{0.0f, 1.0f}, {0.25f, 1.0f}}, 2.5f},
    };
    BeginBlock();
    for (const auto& draw : draws) {
        playAt(draw.played);
        instance->Draw();
    }
    EndBlock();
    ASSERT_EQ(device.GetDraws().size(), std::size(draws));
    for (size_t i = 0; i < std::size(draws); ++i)
        EXPECT_TRUE(Near(DrawnPosition(device.GetDraws()[i], 1), TVec3(1, draws[i].armHeight, 1))) << "draw " << i;
    // The seven draws hold four different poses: time 0, time 0.25 and the two blends. Drawing a
    // known pose again adds nothing.
    EXPECT_EQ(rig.skin->GetKeptPoseCount(), 4u);
}

TEST_F(ModelDrawTest, AModelWithoutPartsOrSkeletonLeavesTheWorldAsItWas)
{
    const TMat4 before = RowTranslation(1, 2, 3);
    const auto empty
        = std::make_shared<TSkinnedModel>("e", TVgLinkList<TModel::TModelMeshData>(), nullptr, TMat4());
    const RigParts rig = MakeRig();
    TVgLinkList<TModel::TModelMeshData> parts;
    TModel::TModelMeshData part;
    // This model has a part but no skeleton, so it takes the plain inner mesh and not the skin.
    // Its effect stays null.
    part.mesh = rig.skin->GetInnerMesh();
    parts.PushBack(part);
    const auto boneless = std::make_shared<TSkinnedModel>("b", parts, nullptr, TMat4());
    BeginBlock();
    renderer.SetWorldTransform(before);
    CreateModelInstance(empty)->Draw();
    CreateModelInstance(boneless)->Draw();
    // An instance may be made without a model; drawing it must also leave the world transform
    // alone.
    CreateModelInstance(nullptr)->Draw();
    TMat4 after;
    renderer.GetWorldTransform(after);
    EndBlock();
    EXPECT_TRUE(Near(after, before, 0));
}

TEST(ModelInstanceTest, EveryInstanceGetsItsOwnCopyOfEveryEffectPass)
{
    const RigParts rig = MakeRig();
    const auto shared = ToonWithInk();
    const auto model = MakeModel(rig, shared);
    const auto first = CreateModelInstance(model);
    const auto second = CreateModelInstance(model);
    TModel::TModelMeshData* part = first->FindMeshData("tri");
    ASSERT_NE(part, nullptr);
    ASSERT_NE(part->effect, nullptr);
    // The effect is copied for the instance, while the mesh below is the very same object.
    EXPECT_NE(part->effect, shared);
    EXPECT_EQ(part->mesh, rig.skin);
    ASSERT_NE(part->effect->GetNextPass(), nullptr);
    // The second pass has to be copied too. A copy of the first effect alone would still point to
    // the shared ink pass, and the blend mode set below would show in the model and in the second
    // instance.
    EXPECT_NE(part->effect->GetNextPass(), shared->GetNextPass());
    EXPECT_NE(part->effect->GetNextPass(), second->FindMeshData("tri")->effect->GetNextPass());
    EXPECT_TRUE(part->effect->GetNextPass()->IsKindOf(&TInkingEffect::ClassId));

    part->effect->SetCullMode(kCullNone);
    part->effect->GetNextPass()->SetBlendMode(kBlendAdditive);
    EXPECT_NE(shared->GetCullMode(), kCullNone);
    EXPECT_NE(shared->GetNextPass()->GetBlendMode(), kBlendAdditive);
    EXPECT_NE(second->FindMeshData("tri")->effect->GetNextPass()->GetBlendMode(), kBlendAdditive);
    // The transform and the name are taken over from the model.
    EXPECT_TRUE(Near(first->GetTransform(), RowTranslation(0, 0, 7), 0));
    EXPECT_EQ(first->GetName(), "pet");
}

TEST(ModelInstanceTest, PartsAreAddedOnceAndRemovedByMeshName)
{
    const RigParts rig = MakeRig();
    const auto instance = CreateModelInstance(MakeModel(rig, nullptr));
    TModel::TModelMeshData again;
    again.mesh = rig.skin;
    // Parts are told apart by mesh name, and "tri" is already there.
    EXPECT_FALSE(instance->AddMeshData(again));
    TModel::TModelMeshData inner;
    inner.mesh = rig.skin->GetInnerMesh();
    inner.attachBone = "Arm";
    // The inner mesh has the same name as the skin.
    EXPECT_FALSE(instance->AddMeshData(inner));
    // Neither refused call may have changed the list.
    EXPECT_EQ(instance->GetMeshData().Size(), 1);
    EXPECT_FALSE(instance->RemoveMeshData("nothing"));
    EXPECT_TRUE(instance->RemoveMeshData("tri"));
    EXPECT_EQ(instance->FindMeshData("tri"), nullptr);
    // Once the old part is gone its name is free, and the mesh refused before is accepted together
    // with its attach bone.
    EXPECT_TRUE(instance->AddMeshData(inner));
    EXPECT_EQ(instance->FindMeshData("tri")->attachBone, "Arm");

    // The matrix starts as a scale by 2, so an identity afterwards shows that the call wrote it.
    // An instance without a model has to write the identity as well.
    TMat4 bone(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2);
    instance->GetBoneTransform(bone, "Arm");
    EXPECT_TRUE(Near(bone, TMat4(), 0));
    bone = TMat4(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2);
    CreateModelInstance(nullptr)->GetBoneTransform(bone, "Arm");
    EXPECT_TRUE(Near(bone, TMat4(), 0));
    EXPECT_EQ(CreateModelInstance(nullptr)->GetMeshData().Size(), 0);
}

TEST(ModelTest, BuildModelFromP3dFindsTheFilesMeshesAndWritesBackTheSame)
{
    // The message names its meshes only by text, so BuildModelFromP3d depends on this registry.
    // The skin has to be built first, under the same container path, and still be held when the
    // model is built.
    TAssetManager manager;
    VeltTest::LogCapture log;
    const RigParts rig = MakeRig();
    VgProtoBuf::Skin skinMessage;
    rig.skin->WriteSkinToProtobuf(skinMessage);
    // The registry holds assets weakly: the container file keeps what it built.
    const std::shared_ptr<TMesh> skin = BuildSkinMeshFromP3d("models/pet", skinMessage);
    ASSERT_NE(skin, nullptr);

    VgProtoBuf::Model message;
    message.set_name("MaxScene");
    rig.skeleton->WriteToProtobuf(*message.mutable_skeleton());
    Mat4ToProto(RowTranslation(0, 0, 7), message.mutable_transform());
    // Protobuf keeps the elements of a repeated message field at stable addresses, so this pointer
    // stays valid when a second entry is added below and is used again at the end of the test.
    VgProtoBuf::Model_MeshData* part = message.add_mesh_data();
    part->set_mesh_name("tri");
    part->set_flag(true);
    ToonWithInk()->WriteToProtobuf(*part->mutable_effect());
    // No mesh of this name is registered. The entry is dropped and the model is still built, with
    // one part out of two.
    message.add_mesh_data()->set_mesh_name("missing");

    const std::shared_ptr<TModel> model = BuildModelFromP3d("models/pet", message);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(manager.FindAsset("models/pet<MaxScene>"), model);
    EXPECT_TRUE(model->IsKindOf(&TSkinnedModel::ClassId));
    EXPECT_EQ(model->GetLoadState(), TAsset::kLoaded);
    ASSERT_EQ(model->GetMeshData().Size(), 1);
    const TModel::TModelMeshData* found = model->FindMeshData("tri");
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(found->flag);
    // The part found is the skin itself and not just its inner mesh of the same name.
    EXPECT_TRUE(found->mesh->IsKindOf(&TSkinMesh::ClassId));
    ASSERT_NE(found->effect, nullptr);
    EXPECT_TRUE(found->effect->IsKindOf(&TToonShadingEffect::ClassId));
    EXPECT_TRUE(Near(model->GetTransform(), RowTranslation(0, 0, 7), 0));

    VgProtoBuf::Model written;
    model->WriteToProtobuf(written);
    VgProtoBuf::Model parsed;
    ASSERT_TRUE(parsed.ParseFromString(written.SerializeAsString()));
    EXPECT_EQ(parsed.name(), "MaxScene");
    ASSERT_EQ(parsed.mesh_data_size(), 1);
    EXPECT_EQ(parsed.mesh_data(0).mesh_name(), "tri");
    // The source message never set an attach bone, yet the field is present after writing.
    EXPECT_TRUE(parsed.mesh_data(0).has_attach_bone());
    // Comparing serialised bytes covers the whole effect, its second pass included.
    EXPECT_EQ(parsed.mesh_data(0).effect().SerializeAsString(), part->effect().SerializeAsString());
    EXPECT_EQ(parsed.skeleton().bones_size(), 2);
    EXPECT_EQ(parsed.skeleton().bones(1).second_name(), "Arm");

    // The rest of the message is unchanged, so the missing skeleton alone makes the build return
    // null.
    message.clear_skeleton();
    EXPECT_EQ(BuildModelFromP3d("models/pet", message), nullptr);
}

TEST(ModelTest, AssetMapsHandOutModelsOnly)
{
    VeltTest::LogCapture log;
    const RigParts rig = MakeRig();
    const auto model = MakeModel(rig, nullptr);
    TAssetMap map;
    // Added with a backslash and found below with a slash, so both spellings have to lead to the
    // same entry.
    map.AddAsset("models\\pet.p3d<MaxScene>", model, true);
    map.AddAsset("mesh", rig.skin, true);
    EXPECT_EQ(map.GetModel("models/pet.p3d<MaxScene>"), model);
    // An asset of another kind gives null without a log entry; only a name that is absent is
    // logged. The log is therefore checked once before and once after the absent lookup.
    EXPECT_EQ(map.GetModel("mesh"), nullptr);
    EXPECT_TRUE(log.Take().empty());
    EXPECT_EQ(map.GetModel("absent"), nullptr);
    EXPECT_EQ(log.Take(), std::vector<std::string>{"Model asset not found: absent (auto load set to false)"});
    // The cast looks at the real kind of the asset: a skin gives null, and so does a null pointer.
    EXPECT_EQ(CastToModel(rig.skin), nullptr);
    EXPECT_EQ(CastToModel(nullptr), nullptr);
}
