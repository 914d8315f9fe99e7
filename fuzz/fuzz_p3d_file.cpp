// Reads the input as a whole ".p3d" model file and, when it parses, builds everything in
// it the way a loader does (clips, cameras, meshes, skins, then models), poses every model
// with every clip, skins its skinned meshes on the processor and writes every built object
// back into messages. Refused items are fine; crashes, reads outside the vertex, index,
// bone or key arrays, and non-finite values from finite input are the sanitizers' and the
// checks' to find.
#include "core/foundation/TClock.h"
#include "core/foundation/TVgLinkList.h"
#include "core/graphics/animation/T3dAnimationInstance.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/model/MeshFromP3d.h"
#include "core/model/SkinMeshFromP3d.h"
#include "core/model/TCameraImpl.h"
#include "core/model/TMesh.h"
#include "core/model/TSkeletalAnimation.h"
#include "core/model/TSkeleton.h"
#include "core/model/TSkinMesh.h"
#include "core/model/TSkinnedModel.h"
#include "core/model/proto/p3dfile.pb.h"

#include <google/protobuf/stubs/logging.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

using namespace Velt;

namespace {

const char* const kBase = "fuzz/file";

void PoseAndSkin(TSkinnedModel& model, const std::vector<std::shared_ptr<TAnimation>>& clips)
{
    const std::shared_ptr<TSkeleton>& skeleton = model.GetSkeleton();
    if (skeleton == nullptr)
        return;
    const std::shared_ptr<TClock> clock = TClock::Create();
    TVgLinkList<std::shared_ptr<T3dAnimationInstance>> playing;
    for (const auto& clip : clips)
        playing.PushBack(
            Create3dAnimationInstance(clip, T3dAnimationInstance::kPingPong, 0.37f, 0.5f, clock));
    skeleton->BlendAnimationPose(playing);
    skeleton->ComputeBoneMatrices();
    const TModel::TMeshDataList& parts = model.GetMeshData();
    for (auto it = parts.Begin(); it != parts.End(); ++it) {
        if (it->mesh->IsA(&TSkinMesh::ClassId))
            static_cast<TSkinMesh&>(*it->mesh).SkinVertices(*skeleton);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The runtime's own message for every refused file would drown the fuzzer's output.
    google::protobuf::SetLogHandler(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // One manager per input: registrations of one file must not pile up over the run.
    TAssetManager manager;
    VgProtoBuf::P3dFile file;
    if (!file.ParseFromArray(data, int(size)))
        return 0;

    std::vector<std::shared_ptr<TAnimation>> clips;
    std::vector<std::shared_ptr<TMesh>> meshes;
    std::vector<std::shared_ptr<TModel>> models;
    for (const auto& message : file.skeletal_animations())
        clips.push_back(BuildSkeletalAnimationFromP3d(kBase, message));
    for (const auto& message : file.cameras()) {
        VgProtoBuf::Camera written;
        BuildCameraFromP3d(kBase, message)->WriteToProtobuf(written);
    }
    for (const auto& message : file.meshes())
        meshes.push_back(BuildMeshFromP3d(kBase, message));
    for (const auto& message : file.skins())
        meshes.push_back(BuildSkinMeshFromP3d(kBase, message));
    for (const auto& message : file.models()) {
        const std::shared_ptr<TModel> model = BuildModelFromP3d(kBase, message);
        if (model != nullptr) {
            PoseAndSkin(static_cast<TSkinnedModel&>(*model), clips);
            models.push_back(model);
        }
    }

    VgProtoBuf::P3dFile written;
    for (const auto& clip : clips)
        static_cast<TSkeletalAnimation&>(*clip).WriteToProtobuf(*written.add_skeletal_animations());
    for (const auto& mesh : meshes) {
        if (mesh != nullptr && mesh->IsA(&TSkinMesh::ClassId))
            static_cast<TSkinMesh&>(*mesh).WriteSkinToProtobuf(*written.add_skins());
        else if (mesh != nullptr)
            mesh->WriteToProtobuf(*written.add_meshes());
    }
    for (const auto& model : models)
        model->WriteToProtobuf(*written.add_models());
    return 0;
}
