#include "ModelTestSupport.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/animation/AnimationFromContainer.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/graphics/assets/TAssetMap.h"
#include "core/graphics/assets/TLoader.h"
#include "core/model/ContainerFiles.h"
#include "core/model/TCameraImpl.h"
#include "core/model/TDaeFile.h"
#include "core/model/TMeshImpl.h"
#include "core/model/TP3dFile.h"
#include "core/model/TProxyAnimation.h"
#include "core/model/TProxyModel.h"
#include "core/model/TSkeletalAnimation.h"
#include "core/model/TSkeleton.h"
#include "core/model/TSkinMesh.h"
#include "core/model/TSkinnedModel.h"
#include "core/model/proto/p3dfile.pb.h"
#include "platform/recording/TRecordingDevice.h"
#include "testing/LogCapture.h"
#include "testing/ScopedMemoryFile.h"
#include "testing/graphics/RendererOnDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// A model file written by the engine's own writers: a clip "Wave", a camera "Shot", two
// meshes named "plain" (4 and 3 vertices), a skin "body", a skinned model "MaxScene", a
// model "Bare" without skeleton and a second camera named like the model.
std::string SampleP3d()
{
    std::vector<TMeshVertex> vertices(4);
    vertices[1].position = TVec3(1, 0, 0);
    vertices[2].position = TVec3(0, 1, 0);
    const std::vector<uint16_t> indices = {0, 1, 2};
    auto plain = std::make_shared<TMeshImpl>("plain", vertices, indices, kTriangleList);
    auto smaller = std::make_shared<TMeshImpl>(
        "plain", std::vector<TMeshVertex>(vertices.begin(), vertices.begin() + 3), indices, kTriangleList);
    auto inner = std::make_shared<TMeshImpl>("bodyMesh", vertices, indices, kTriangleList);
    std::vector<TSkinVertex> skin(4);
    for (TSkinVertex& vertex : skin)
        vertex.bones[0] = 0;
    auto skinned = std::make_shared<TSkinMesh>(
        "body", inner, skin, std::vector<TMat4>{TMat4()}, std::vector<TString>{"root"});
    auto skeleton = std::make_shared<TSkeleton>(
        "rig", std::vector<TBone>{TBone("root", "Root", TBone::kNoParent, TMat4())});
    TSkeletalAnimation clip(
        "Wave", {{"Root", {TVec4(0, 0, 0, 1)}, {TVec3(0, 0, 0)}, {TVec3(1, 1, 1)}}}, 1.0f);
    TVgLinkList<TModel::TModelMeshData> parts;
    TModel::TModelMeshData part;
    part.mesh = skinned;
    parts.PushBack(part);
    TSkinnedModel model("MaxScene", parts, skeleton, TMat4());

    VgProtoBuf::P3dFile file;
    clip.WriteToProtobuf(*file.add_skeletal_animations());
    TCameraImpl::Create("Shot")->WriteToProtobuf(*file.add_cameras());
    TCameraImpl::Create("MaxScene")->WriteToProtobuf(*file.add_cameras());
    plain->WriteToProtobuf(*file.add_meshes());
    smaller->WriteToProtobuf(*file.add_meshes());
    skinned->WriteSkinToProtobuf(*file.add_skins());
    model.WriteToProtobuf(*file.add_models());
    model.WriteToProtobuf(*file.add_models());
    file.mutable_models(1)->set_name("Bare");
    file.mutable_models(1)->clear_skeleton();
    return file.SerializeAsString();
}

// The first half of SampleP3d: a file that does not parse.
std::string TruncatedP3d()
{
    std::string truncated = SampleP3d();
    truncated.resize(truncated.size() / 2);
    return truncated;
}

const char* const kTinyDae = R"(<?xml version="1.0"?>
<COLLADA version="1.4.1">
  <library_geometries><geometry id="tri"><mesh>
    <source id="pos"><float_array id="pos-a" count="9">0 0 0 1 0 0 0 1 0</float_array>
      <technique_common><accessor source="#pos-a" count="3" stride="3">
        <param name="X" type="float"/><param name="Y" type="float"/><param name="Z" type="float"/>
      </accessor></technique_common></source>
    <vertices id="v"><input semantic="POSITION" source="#pos"/></vertices>
    <triangles count="1"><input semantic="VERTEX" source="#v" offset="0"/><p>0 1 2</p></triangles>
  </mesh></geometry></library_geometries>
  <library_visual_scenes><visual_scene id="MaxScene">
    <node id="Body"><instance_geometry url="#tri"/></node>
  </visual_scene></library_visual_scenes>
  <scene><instance_visual_scene url="#MaxScene"/></scene>
</COLLADA>)";

class ContainerFileTest : public ::testing::Test {
protected:
    ContainerFileTest() { RegisterContainerAssetCreators(); }
    ~ContainerFileTest() override
    {
        TAssetManager::RegisterCreator("p3d", nullptr);
        TAssetManager::RegisterCreator("dae", nullptr);
        TAssetManager::SetContainedAssetLookup(nullptr);
        SetContainerAnimationGetter(nullptr);
    }

    void AddFile(const char* name, const std::string& bytes)
    {
        m_contents.push_back(std::make_unique<std::string>(bytes));
        const std::string& kept = *m_contents.back();
        m_files.push_back(std::make_unique<VeltTest::ScopedMemoryFile>(
            name, reinterpret_cast<const uint8_t*>(kept.data()), kept.size()));
    }

    TAssetManager manager;
    VeltTest::LogCapture log;

private:
    std::vector<std::unique_ptr<std::string>> m_contents;
    std::vector<std::unique_ptr<VeltTest::ScopedMemoryFile>> m_files;
};

class NamedContainer : public TContainerFileImpl {
public:
    explicit NamedContainer(const char* name) : m_name(name) {}
    const TString& GetFileName() const override { return m_name; }

private:
    TString m_name;
};

TEST(ContainerBaseName, CutsOptionsItemAndOneKnownExtension)
{
    const std::pair<const char*, const char*> cases[] = {
        {"cats/models/cat_base.dae", "cats/models/cat_base"},
        {"a.p3d?slow", "a"},
        {"a.P3D", "a.P3D"},
        {"x.dae<MaxScene>?y", "x"},
        {"pets.p3d.dae", "pets"},
        {"a.dae.p3d", "a.dae"},
        {"noextension", "noextension"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetContainerBaseName(NamedContainer(c.first)), c.second) << c.first;
}

TEST_F(ContainerFileTest, P3dLoadBuildsEveryItemMeshesBeforeModels)
{
    AddFile("pets/cat.p3d", SampleP3d());
    const std::shared_ptr<TContainerFile> container = OpenContainerFile("pets/cat.p3d", true);
    ASSERT_NE(container, nullptr);
    EXPECT_TRUE(container->IsA(&TP3dFile::ClassId));
    EXPECT_EQ(container->GetMeshes().Size(), 3); // two plain meshes and the skinned one
    EXPECT_EQ(container->GetLoadState(), TAsset::kLoaded);
    EXPECT_EQ(container->GetCameras().Size(), 2);
    EXPECT_EQ(container->GetAnimations().Size(), 1);
    ASSERT_EQ(container->GetModels().Size(), 1); // "Bare" has no skeleton: dropped

    // The skinned model found its skinned part by name, so the skin was built first.
    const std::shared_ptr<TModel> model = container->FindModel("MaxScene");
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->GetMeshData().Size(), 1);
    EXPECT_EQ(model->GetMeshData().Begin()->mesh, container->FindMesh("body"));

    // Two meshes of one name: the first in the file.
    EXPECT_EQ(container->FindMesh("plain")->GetVertexCount(), 4u);
    // A camera and a model of one name: the camera.
    EXPECT_TRUE(container->FindContainedAsset("MaxScene")->IsKindOf(&TCamera::ClassId));
    EXPECT_EQ(container->FindModel("Bare"), nullptr);
    EXPECT_EQ(container->FindAnimation("wave"), nullptr);

    // Registrations under the base name; cameras are not registered, the skin's own mesh is.
    EXPECT_EQ(manager.FindAsset("pets/cat<MaxScene>"), model);
    EXPECT_EQ(manager.FindAsset("pets/cat<Wave>"), container->FindAnimation("Wave"));
    EXPECT_NE(manager.FindAsset("pets/cat<bodyMesh>"), nullptr);
    EXPECT_EQ(manager.FindAsset("pets/cat<Shot>"), nullptr);
    EXPECT_EQ(manager.FindAsset("pets/cat<Bare>"), nullptr);

    // The same name gives the same registered object, not a second load.
    EXPECT_EQ(OpenContainerFile("pets/cat.p3d", true), container);
    EXPECT_EQ(container->GetMeshes().Size(), 3);
}

TEST_F(ContainerFileTest, P3dFilesThatDoNotLoadFailOnceWithEmptyLists)
{
    AddFile("empty.p3d", std::string());
    AddFile("cut.p3d", TruncatedP3d());

    const std::shared_ptr<TContainerFile> empty = OpenContainerFile("empty.p3d", true);
    EXPECT_EQ(empty->GetModels().Size(), 0);
    EXPECT_EQ(empty->GetLoadState(), TAsset::kLoaded);

    for (const char* name : {"cut.p3d", "missing.p3d"}) {
        const std::shared_ptr<TContainerFile> container = OpenContainerFile(name, true);
        ASSERT_NE(container, nullptr) << name;
        EXPECT_EQ(container->GetMeshes().Size(), 0) << name;
        EXPECT_EQ(container->GetLoadState(), TAsset::kLoadFailed) << name;
        EXPECT_FALSE(container->Process()) << name;
    }
    EXPECT_EQ(manager.FindAsset("cut<plain>"), nullptr);
}

TEST_F(ContainerFileTest, OpenContainerFileGoesThroughTheLoaderForBareNames)
{
    AddFile("bare.p3d", SampleP3d());
    AddFile("tiny.dae", kTinyDae);
    const std::shared_ptr<TContainerFile> p3d = OpenContainerFile("bare", true);
    ASSERT_NE(p3d, nullptr);
    EXPECT_TRUE(p3d->IsA(&TP3dFile::ClassId));
    EXPECT_NE(p3d->FindModel("MaxScene"), nullptr);

    const std::shared_ptr<TContainerFile> dae = OpenContainerFile("tiny", true);
    ASSERT_NE(dae, nullptr);
    EXPECT_TRUE(dae->IsA(&TDaeFile::ClassId));

    // Items by "file<item>" through the asset manager, animations through the animation getter.
    EXPECT_EQ(manager.LoadAsset("tiny.dae<MaxScene>", true, true), dae->FindModel("MaxScene"));
    EXPECT_EQ(GetAnimationFromContainer("bare.p3d<Wave>", true), p3d->FindAnimation("Wave"));
    EXPECT_EQ(GetAnimationFromContainer("bare.p3d<MaxScene>", true), nullptr);

    EXPECT_EQ(OpenContainerFile("nothing", true), nullptr);
    // A registered asset of that name that is not a container is not handed out as one.
    manager.RegisterAsset("model.p3d", p3d->FindModel("MaxScene"), false);
    EXPECT_EQ(OpenContainerFile("model.p3d", true), nullptr);
}

TEST_F(ContainerFileTest, ContainerModelsByNameAndPlaceholdersWhileLoading)
{
    AddFile("pets/cat.p3d", SampleP3d());
    AddFile("pets/late.p3d", SampleP3d());
    AddFile("pets/late2.p3d", SampleP3d());
    const std::shared_ptr<TContainerFile> cat = OpenContainerFile("pets/cat.p3d", true);
    const std::shared_ptr<TModel> loaded = GetContainerModel("pets/cat.p3d<MaxScene>", true);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded, cat->FindModel("MaxScene")); // the container's own model, not a copy
    for (const char* name :
        {"pets/cat.p3d<Nope>", "pets/cat.p3d>MaxScene<", "pets/cat.p3d", "missing.p3d<MaxScene>"})
        EXPECT_EQ(GetContainerModel(name, true), nullptr) << name;

    // Without wait, a container that has not loaded yet gives a placeholder.
    const std::shared_ptr<TModel> proxy = GetContainerModel("pets/late.p3d<MaxScene>?slow", false);
    ASSERT_NE(proxy, nullptr);
    EXPECT_STREQ(proxy->GetClassName(), "TProxyModel");
    EXPECT_TRUE(proxy->IsKindOf(&TModel::ClassId));
    EXPECT_EQ(proxy->GetMeshData().Size(), 1); // resolves: loads the container
    EXPECT_TRUE(proxy->IsKindOf(&TSkinnedModel::ClassId));
    EXPECT_EQ(proxy->GetTarget(), OpenContainerFile("pets/late.p3d", true)->FindModel("MaxScene"));
    EXPECT_EQ(proxy->GetLoadState(), TAsset::kLoaded);

    const std::shared_ptr<TModel> missing = GetContainerModel("pets/late2.p3d<Nope>", false);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->GetMeshData().Size(), 0);
    EXPECT_EQ(missing->FindMeshData("body"), nullptr);
    EXPECT_TRUE(Near(missing->GetTransform(), TMat4()));
    EXPECT_EQ(missing->GetLoadState(), TAsset::kLoadFailed);
    EXPECT_FALSE(missing->IsKindOf(&TSkinnedModel::ClassId));

    log.Take();
    EXPECT_FALSE(proxy->Process());
    EXPECT_EQ(log.Take(),
        std::vector<std::string>{"TProxyModel::Process : TProxyModels should never try to load."});
}

// An asset map hands out the scene of the COLLADA file for a model asked for by its ".x"
// name; the engine reads no ".x" files.
TEST_F(ContainerFileTest, AnXModelNameIsServedFromTheSceneOfTheColladaFile)
{
    AddFile("pets/wrap.dae", kTinyDae);
    TAssetMap map;
    map.SetAutoLoad(true);
    const std::shared_ptr<TModel> model = map.GetModel("pets/wrap.x");
    ASSERT_NE(model, nullptr);
    const std::shared_ptr<TModel> resolved = model->GetTarget() != nullptr ? model->GetTarget() : model;
    // The scene model of the loaded file, registered under the file's base name.
    EXPECT_EQ(resolved, manager.FindAsset("pets/wrap<MaxScene>"));
    EXPECT_EQ(resolved->GetMeshData().Size(), 1);
    // Both names reach the one entry.
    EXPECT_EQ(map.GetModel("pets/wrap.dae<MaxScene>"), model);
    EXPECT_EQ(map.GetModel("pets\\wrap.x"), model);
    log.Take();

    EXPECT_EQ(map.GetModel("pets/none.x"), nullptr);
    const std::vector<std::string> lines = log.Take();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Model asset not found: pets/none.dae<MaxScene> (auto load set to true)");
}

TEST_F(ContainerFileTest, ContainerAnimationsByNameWithWait)
{
    AddFile("pets/cat.p3d", SampleP3d());
    AddFile("pets/cut.p3d", TruncatedP3d());

    // Containers live while somebody holds them: these are held, so every ask finds them.
    const std::shared_ptr<TContainerFile> cat = OpenContainerFile("pets/cat.p3d", false);
    const std::shared_ptr<TContainerFile> cut = OpenContainerFile("pets/cut.p3d", false);
    const std::shared_ptr<TAnimation> wave = GetAnimationFromContainer("pets/cat.p3d<Wave>", true);
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave, cat->FindAnimation("Wave"));
    EXPECT_TRUE(wave->IsA(&TSkeletalAnimation::ClassId));
    // Asked again, by the same name or the bare file name, it is the same clip.
    EXPECT_EQ(GetAnimationFromContainer("pets/cat.p3d<Wave>", true), wave);
    EXPECT_EQ(GetAnimationFromContainer("pets/cat<Wave>", true), wave);
    // The container is loaded, so asking without waiting also answers the clip itself.
    EXPECT_EQ(GetAnimationFromContainer("pets/cat.p3d<Wave>", false), wave);

    for (const char* name : {"pets/cat.p3d<Nope>", "pets/cat.p3d<MaxScene>", "pets/cat.p3d<Wave",
             "pets/cat.p3d>Wave<", "pets/missing.p3d<Wave>", "pets/cut.p3d<Wave>"})
        EXPECT_EQ(GetAnimationFromContainer(name, true), nullptr) << name;
    EXPECT_EQ(cut->GetLoadState(), TAsset::kLoadFailed);

    // Without the model library's getter, model files answer nothing.
    SetContainerAnimationGetter(nullptr);
    EXPECT_EQ(GetAnimationFromContainer("pets/cat.p3d<Wave>", true), nullptr);
}

TEST_F(ContainerFileTest, ContainerAnimationsWithoutWaitArePlaceholdersWhileLoading)
{
    AddFile("pets/late.p3d", SampleP3d());
    const std::shared_ptr<TAnimation> proxy = GetAnimationFromContainer("pets/late.p3d<Wave>", false);
    ASSERT_NE(proxy, nullptr);
    // Returned at once: nothing loaded the container (no loader thread runs here).
    const std::shared_ptr<TContainerFile> container
        = std::static_pointer_cast<TContainerFile>(manager.FindAsset("pets/late.p3d"));
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->GetLoadState(), TAsset::kNotLoaded);
    EXPECT_STREQ(proxy->GetClassName(), "TProxyAnimation");
    EXPECT_TRUE(proxy->IsA(&TProxyAnimation::ClassId));
    EXPECT_TRUE(proxy->IsKindOf(&TAnimation::ClassId));
    EXPECT_EQ(proxy->GetName(), "pets/late.p3d<Wave>");
    EXPECT_EQ(proxy->GetLoadState(), TAsset::kNotLoaded);
    EXPECT_EQ(container->GetLoadState(), TAsset::kNotLoaded); // its own identity does not resolve it

    // Asking its duration loads the container and finds the clip, which the proxy forwards to.
    EXPECT_FLOAT_EQ(proxy->GetDuration(), 1.0f);
    EXPECT_EQ(container->GetLoadState(), TAsset::kLoaded);
    EXPECT_EQ(proxy->GetLoadState(), TAsset::kLoaded);
    EXPECT_EQ(proxy->GetTarget(), container->FindAnimation("Wave"));
    EXPECT_TRUE(proxy->IsKindOf(&TSkeletalAnimation::ClassId));
    EXPECT_TRUE(proxy->IsA(&TSkeletalAnimation::ClassId));
    EXPECT_EQ(CastToSkeletalAnimation(proxy.get()), container->FindAnimation("Wave"));

    log.Take();
    EXPECT_FALSE(proxy->Process());
    EXPECT_EQ(log.Take(),
        std::vector<std::string>{"TProxyAnimation::Process : TProxyAnimations should never try to load."});
}

TEST_F(ContainerFileTest, PlaceholdersOfMissingAnimationsFailQuietlyForGood)
{
    AddFile("pets/late.p3d", SampleP3d());
    AddFile("pets/cut.p3d", TruncatedP3d());
    log.Take();

    for (const char* name : {"pets/late.p3d<Nope>", "pets/cut.p3d<Wave>", "pets/late.p3d<MaxScene>"}) {
        const std::shared_ptr<TAnimation> proxy = GetAnimationFromContainer(name, false);
        ASSERT_NE(proxy, nullptr) << name;
        EXPECT_TRUE(proxy->IsA(&TProxyAnimation::ClassId)) << name;
        EXPECT_EQ(proxy->GetDuration(), 0.0f) << name;
        EXPECT_EQ(proxy->GetTarget(), nullptr) << name;
        EXPECT_EQ(proxy->GetLoadState(), TAsset::kLoadFailed) << name;
        EXPECT_FALSE(proxy->IsKindOf(&TSkeletalAnimation::ClassId)) << name;
        EXPECT_EQ(CastToSkeletalAnimation(proxy.get()), nullptr) << name;
    }
    EXPECT_TRUE(log.Take().empty());
    // Asked for without wait, a failed container's clip is a proxy that answers duration 0.
    const std::shared_ptr<TAnimation> late = GetAnimationFromContainer("pets/cut.p3d<Wave>", false);
    EXPECT_EQ(late->GetDuration(), 0.0f);

    // A proxy that no shared pointer owns answers no target and loads nothing.
    AddFile("pets/unowned.p3d", SampleP3d());
    const std::shared_ptr<TContainerFile> container = OpenContainerFile("pets/unowned.p3d", false);
    TProxyAnimation unowned(container, "pets/unowned.p3d<Wave>");
    EXPECT_EQ(unowned.GetTarget(), nullptr);
    EXPECT_EQ(unowned.GetDuration(), 0.0f);
    EXPECT_EQ(unowned.GetLoadState(), TAsset::kNotLoaded);
    EXPECT_EQ(container->GetLoadState(), TAsset::kNotLoaded);
}

// With the loader thread: a placeholder handed out while the container waits in the queue
// resolves by waiting for the loader.
TEST_F(ContainerFileTest, AnimationPlaceholdersWaitForTheLoaderThread)
{
    LoaderOnRecordingDevice loader(manager);
    AddFile("pets/queued.p3d", SampleP3d());

    manager.GetLoader()->Pause();
    const std::shared_ptr<TAnimation> proxy = GetAnimationFromContainer("pets/queued.p3d<Wave>", false);
    ASSERT_NE(proxy, nullptr);
    EXPECT_TRUE(proxy->IsA(&TProxyAnimation::ClassId));
    manager.GetLoader()->Resume();

    EXPECT_FLOAT_EQ(proxy->GetDuration(), 1.0f);
    EXPECT_EQ(proxy->GetTarget(), OpenContainerFile("pets/queued.p3d", false)->FindAnimation("Wave"));
    EXPECT_EQ(proxy->GetLoadState(), TAsset::kLoaded);
}

// With the loader thread running: an open without wait returns at once, and the first
// look-up waits for the load.
TEST_F(ContainerFileTest, LookUpsWaitForTheLoaderThread)
{
    LoaderOnRecordingDevice loader(manager);

    AddFile("queued.dae", kTinyDae);
    const std::shared_ptr<TContainerFile> container = OpenContainerFile("queued.dae", false);
    ASSERT_NE(container, nullptr);
    EXPECT_NE(container->FindModel("MaxScene"), nullptr);
    EXPECT_EQ(container->GetLoadState(), TAsset::kLoaded);
    EXPECT_EQ(manager.FindAsset("queued<MaxScene>"), container->FindModel("MaxScene"));
}

} // namespace
