#include "core/model/TContainerFileImpl.h"

#include "core/graphics/assets/TAssetManager.h"

namespace Velt {

VG_DEFINE_CLASS(TContainerFileImpl, TContainerFile);

void TContainerFileImpl::EnsureLoaded()
{
    if (GetLoadState() != kNotLoaded)
        return;
    TAssetManager* manager = GetAssetManager();
    if (manager != nullptr && manager->GetLoader() != nullptr) {
        LoadAndWait();
        return;
    }
    // Without a loader thread nothing else can run the load: it runs here, as the loader
    // would run it.
    SetLoadState(Process() ? kLoaded : kLoadFailed);
}

TContainerFile::TCameraList& TContainerFileImpl::GetCameras()
{
    EnsureLoaded();
    return m_cameras;
}

TContainerFile::TMeshList& TContainerFileImpl::GetMeshes()
{
    EnsureLoaded();
    return m_meshes;
}

TContainerFile::TModelList& TContainerFileImpl::GetModels()
{
    EnsureLoaded();
    return m_models;
}

TContainerFile::TAnimationList& TContainerFileImpl::GetAnimations()
{
    EnsureLoaded();
    return m_animations;
}

} // namespace Velt
