// Loads the input as a ".p3d" file through its container (whole-file read, parse, the
// builders in their fixed order, registration) and looks every item up by name. Refused
// files are fine; crashes and reads outside the arrays are the sanitizers' to find.
#include "core/foundation/files/FileLayer.h"
#include "core/graphics/animation/TAnimation.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/model/ContainerFiles.h"
#include "core/model/TMesh.h"
#include "core/model/TModel.h"
#include "testing/LogCapture.h"
#include "testing/ScopedMemoryFile.h"

#include <google/protobuf/stubs/logging.h>

#include <cstddef>
#include <cstdint>
#include <memory>

using namespace Velt;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    google::protobuf::SetLogHandler(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    VeltTest::LogCapture log;
    TAssetManager manager;
    const VeltTest::ScopedMemoryFile file("fuzz/pet.p3d", data, size);
    const std::shared_ptr<TContainerFile> container = OpenContainerFile("fuzz/pet.p3d", true);
    if (container == nullptr)
        return 0;
    TContainerFile::TModelList& models = container->GetModels();
    for (auto it = models.Begin(); it != models.End(); ++it)
        container->FindContainedAsset((*it)->GetName());
    TContainerFile::TMeshList& meshes = container->GetMeshes();
    for (auto it = meshes.Begin(); it != meshes.End(); ++it)
        container->FindMesh((*it)->GetName());
    return 0;
}
