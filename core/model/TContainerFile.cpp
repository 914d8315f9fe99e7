/*
 * Loads a container on demand and finds its items by name. The look-ups do not call EnsureLoaded
 * themselves; they go through the virtual list getters, which the derived class must make load
 * first. Each typed look-up walks its list from the front, so the first of several equal names
 * wins.
 */
#include "core/model/TContainerFile.h"

#include "core/graphics/animation/TAnimation.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/model/TCamera.h"
#include "core/model/TMesh.h"
#include "core/model/TModel.h"

namespace Velt {

VG_DEFINE_CLASS(TContainerFile, TAsset);

namespace {

template <class T>
std::shared_ptr<T> FindContainedByName(const TVgLinkList<std::shared_ptr<T>>& list, const TString& name)
{
    for (auto it = list.Begin(); it != list.End(); ++it) {
        // Null entries are skipped; the returned pointer shares ownership with the list.
        if (*it != nullptr && (*it)->GetName() == name)
            return *it;
    }
    return nullptr;
}

} // namespace

void TContainerFile::EnsureLoaded()
{
    // A failed load is not retried, and a loaded container returns at once.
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

std::shared_ptr<TCamera> TContainerFile::FindCamera(const TString& name)
{
    return FindContainedByName(GetCameras(), name);
}

std::shared_ptr<TMesh> TContainerFile::FindMesh(const TString& name)
{
    return FindContainedByName(GetMeshes(), name);
}

std::shared_ptr<TModel> TContainerFile::FindModel(const TString& name)
{
    return FindContainedByName(GetModels(), name);
}

std::shared_ptr<TAnimation> TContainerFile::FindAnimation(const TString& name)
{
    return FindContainedByName(GetAnimations(), name);
}

std::shared_ptr<TAsset> TContainerFile::FindContainedAsset(const TString& name)
{
    // Going through the virtual look-ups lets an override of one of them take effect here too.
    if (std::shared_ptr<TAsset> camera = FindCamera(name))
        return camera;
    if (std::shared_ptr<TAsset> mesh = FindMesh(name))
        return mesh;
    if (std::shared_ptr<TAsset> model = FindModel(name))
        return model;
    return FindAnimation(name);
}

} // namespace Velt
