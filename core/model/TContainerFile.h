#pragma once

#include "core/foundation/TString.h"
#include "core/foundation/TVgLinkList.h"
#include "core/graphics/assets/TAsset.h"

#include <memory>

namespace Velt {

class TAnimation;
class TCamera;
class TMesh;
class TModel;

// The asset of one 3D model file: everything the file describes, in four lists (cameras,
// meshes, models, animations), each in file order. The lists own the contained assets.
// The list getters and the look-ups run on the main thread; while the container is not
// loaded (state 0) they first load it and wait. The lists are complete before the load
// state turns to loaded or failed and never change afterwards; a failed container answers
// with what its lists hold (often nothing).
class TContainerFile : public TAsset {
public:
    VG_DECLARE_CLASS(TContainerFile);

    using TCameraList = TVgLinkList<std::shared_ptr<TCamera>>;
    using TMeshList = TVgLinkList<std::shared_ptr<TMesh>>;
    using TModelList = TVgLinkList<std::shared_ptr<TModel>>;
    using TAnimationList = TVgLinkList<std::shared_ptr<TAnimation>>;

    // Loads the container when its state is 0 and waits for the load: through the loader
    // thread when it runs, else on the calling thread. Afterwards the state is 1 or 2,
    // unless the loader could not run the load now (no usable device, a pause, shutdown).
    void EnsureLoaded();

    // The name the container was created with; its items are registered under its base
    // name (GetContainerBaseName).
    virtual const TString& GetFileName() const = 0;
    virtual TCameraList& GetCameras() = 0;
    virtual TMeshList& GetMeshes() = 0;
    virtual TModelList& GetModels() = 0;
    virtual TAnimationList& GetAnimations() = 0;

    // The first item of that exact (case-sensitive) name; null when none.
    virtual std::shared_ptr<TCamera> FindCamera(const TString& name);
    virtual std::shared_ptr<TMesh> FindMesh(const TString& name);
    virtual std::shared_ptr<TModel> FindModel(const TString& name);
    virtual std::shared_ptr<TAnimation> FindAnimation(const TString& name);
    // The first camera, else mesh, else model, else animation of that name.
    virtual std::shared_ptr<TAsset> FindContainedAsset(const TString& name);
};

} // namespace Velt
