#pragma once

#include "core/model/TContainerFile.h"

namespace Velt {

// The four lists of a container and their getters. A concrete container (TP3dFile,
// TDaeFile) adds its file name and the load, which appends to the lists on the loader
// thread before it sets the load state; the getters wait for that load while the state
// is 0 (the load runs at once when no loader thread is running).
class TContainerFileImpl : public TContainerFile {
public:
    VG_DECLARE_CLASS(TContainerFileImpl);

    TCameraList& GetCameras() override;
    TMeshList& GetMeshes() override;
    TModelList& GetModels() override;
    TAnimationList& GetAnimations() override;

protected:
    TCameraList m_cameras;
    TMeshList m_meshes;
    TModelList m_models;
    TAnimationList m_animations;
};

} // namespace Velt
