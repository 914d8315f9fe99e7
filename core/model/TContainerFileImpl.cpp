/*
 * Each getter calls EnsureLoaded first and then hands out the member list itself, not a copy, so
 * changes a caller makes to it stay in the container.
 */
#include "core/model/TContainerFileImpl.h"

namespace Velt {

VG_DEFINE_CLASS(TContainerFileImpl, TContainerFile);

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
