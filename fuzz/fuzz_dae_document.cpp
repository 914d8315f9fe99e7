// Reads the input as a COLLADA document the way a ".dae" container's load does (the
// engine's XML reader with its limits, then the COLLADA reader), then poses every model
// it made with every clip and skins its skinned meshes on the processor. Refused
// documents and failed steps are fine; crashes and reads outside the source arrays,
// vertex, index, bone or key arrays are the sanitizers' to find.
#include "core/foundation/TClock.h"
#include "core/foundation/TVgLinkList.h"
#include "core/foundation/TXmlDocumentReader.h"
#include "core/graphics/animation/T3dAnimationInstance.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/model/TDaeFile.h"
#include "core/model/TSkeleton.h"
#include "core/model/TSkinMesh.h"
#include "core/model/TSkinnedModel.h"
#include "core/model/dae/TDaeReader.h"
#include "testing/LogCapture.h"

#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

using namespace Velt;

namespace {

void PoseAndSkin(TSkinnedModel& model, TContainerFile::TAnimationList& clips)
{
    const std::shared_ptr<TSkeleton>& skeleton = model.GetSkeleton();
    if (skeleton == nullptr)
        return;
    const std::shared_ptr<TClock> clock = TClock::Create();
    TVgLinkList<std::shared_ptr<T3dAnimationInstance>> playing;
    for (auto it = clips.Begin(); it != clips.End(); ++it)
        playing.PushBack(Create3dAnimationInstance(*it, T3dAnimationInstance::kPingPong, 0.37f, 0.5f, clock));
    skeleton->BlendAnimationPose(playing);
    skeleton->ComputeBoneMatrices();
    const TModel::TMeshDataList& parts = model.GetMeshData();
    for (auto it = parts.Begin(); it != parts.End(); ++it) {
        if (it->mesh->IsA(&TSkinMesh::ClassId))
            static_cast<TSkinMesh&>(*it->mesh).SkinVertices(*skeleton);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The reader's lines for every damaged document would drown the fuzzer's output.
    VeltTest::LogCapture log;
    // One manager per input: registrations of one document must not pile up over the run.
    TAssetManager manager;
    TiXmlDocument document;
    TXmlDocumentReader::ParseXmlDocument(
        reinterpret_cast<const char*>(data), size, TDaeFile::kMaxDocumentBytes, "fuzz.dae", document);
    const TiXmlElement* root = document.RootElement();
    if (root == nullptr || std::string(root->Value()) != "COLLADA")
        return 0;
    TDaeReader reader("fuzz/cat", root, "fuzz/textures");
    TContainerFile::TModelList& models = reader.GetModels();
    for (auto it = models.Begin(); it != models.End(); ++it)
        PoseAndSkin(static_cast<TSkinnedModel&>(**it), reader.GetAnimations());
    return 0;
}
