/*
 * Loads a model file in two steps: Process reads all its bytes into memory, and ParseAndBuild
 * turns them into items on the container's lists. Each builder gets the container's base name, so
 * that models can find meshes built before them. The load state is set at the end, when the lists
 * are complete, or at the first step that fails.
 */
#include "core/model/TP3dFile.h"

#include "core/foundation/files/FileLayer.h"
#include "core/foundation/files/TFile.h"
#include "core/model/ContainerFiles.h"
#include "core/model/MeshFromP3d.h"
#include "core/model/SkinMeshFromP3d.h"
#include "core/model/TCameraImpl.h"
#include "core/model/TSkeletalAnimation.h"
#include "core/model/TSkinnedModel.h"
#include "core/model/proto/p3dfile.pb.h"

#include <climits>

namespace Velt {

VG_DEFINE_CLASS(TP3dFile, TContainerFileImpl);

TP3dFile::TP3dFile(const TString& fileName) : m_fileName(fileName)
{}

bool TP3dFile::Process()
{
    // The load runs once; a repeated call returns the earlier result and does not append the items
    // again.
    if (GetLoadState() != kNotLoaded)
        return GetLoadState() == kLoaded;
    // Unlike the failures below, an empty name leaves the state at 0.
    if (m_fileName.IsEmpty())
        return false;

    std::string bytes;
    {
        TFile file;
        if (!file.Open(m_fileName, kFileRead)) {
            SetLoadState(kLoadFailed);
            return false;
        }
        const long size = file.GetSize();
        // Read takes its count as an int, so a larger size could not be passed on without being
        // cut; a negative size would become a huge value in resize.
        if (size < 0 || size > INT_MAX) {
            SetLoadState(kLoadFailed);
            return false;
        }
        bytes.resize(size_t(size));
        // An empty file skips the read and goes on to the parser with no bytes. Anything less than
        // the full size counts as a failure.
        if (size > 0 && file.Read(&bytes[0], int(size)) != int(size)) {
            SetLoadState(kLoadFailed);
            return false;
        }
    }
    if (!ParseAndBuild(bytes)) {
        SetLoadState(kLoadFailed);
        return false;
    }
    SetLoadState(kLoaded);
    return true;
}

bool TP3dFile::ParseAndBuild(const std::string& bytes)
{
    VgProtoBuf::P3dFile message;
    // Parsing comes before the first append, so a file that fails here leaves the lists untouched.
    if (!message.ParseFromString(bytes))
        return false;

    const TString base = GetContainerBaseName(*this);
    for (const auto& item : message.skeletal_animations()) {
        if (std::shared_ptr<TAnimation> clip = BuildSkeletalAnimationFromP3d(base, item))
            m_animations.PushBack(clip);
    }
    for (const auto& item : message.cameras()) {
        if (std::shared_ptr<TCamera> camera = BuildCameraFromP3d(base, item))
            m_cameras.PushBack(camera);
    }
    for (const auto& item : message.meshes()) {
        if (std::shared_ptr<TMesh> mesh = BuildMeshFromP3d(base, item))
            m_meshes.PushBack(mesh);
    }
    // Skinned meshes join the same list as the plain ones and follow them in it.
    for (const auto& item : message.skins()) {
        if (std::shared_ptr<TMesh> skin = BuildSkinMeshFromP3d(base, item))
            m_meshes.PushBack(skin);
    }
    for (const auto& item : message.models()) {
        // The presence of a skeleton in the message, not the kind of its meshes, decides which
        // builder runs.
        std::shared_ptr<TModel> model
            = item.has_skeleton() ? BuildModelFromP3d(base, item) : BuildUnskinnedModelFromP3d(base, item);
        if (model != nullptr)
            m_models.PushBack(model);
    }
    return true;
}

} // namespace Velt
