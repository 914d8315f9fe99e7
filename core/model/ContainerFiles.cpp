/*
 * Opens model files as containers and makes their items reachable by name through the asset
 * manager. OpenContainerFile reuses a registered container or makes, registers and loads a new
 * one. RegisterContainerAssetCreators hooks this into the asset manager, together with the look-up
 * that passes an item name on to its container. The register functions enter the items themselves
 * under names built from the container's base name.
 */
#include "core/model/ContainerFiles.h"

#include "core/graphics/animation/AnimationFromContainer.h"
#include "core/graphics/animation/TAnimation.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/model/MeshFromP3d.h"
#include "core/model/TCamera.h"
#include "core/model/TDaeFile.h"
#include "core/model/TMesh.h"
#include "core/model/TModel.h"
#include "core/model/TP3dFile.h"
#include "core/model/TProxyAnimation.h"

#include <string>

namespace Velt {

namespace {

template <class T>
void RegisterList(const TString& base, const TVgLinkList<std::shared_ptr<T>>& list)
{
    for (auto it = list.Begin(); it != list.End(); ++it) {
        // The key is built from the item's own name, so a null entry has to be skipped.
        if (*it != nullptr)
            RegisterContainedAsset(base, (*it)->GetName(), *it);
    }
}

std::shared_ptr<TContainerFile> AsContainer(const std::shared_ptr<TAsset>& asset)
{
    // This test is what makes the unchecked cast below valid.
    if (asset == nullptr || !asset->IsKindOf(&TContainerFile::ClassId))
        return nullptr;
    return std::static_pointer_cast<TContainerFile>(asset);
}

// "<item>" names the item; anything else names nothing.
std::shared_ptr<TAsset> LookUpContainedAsset(const std::shared_ptr<TAsset>& asset, const TString& subObject)
{
    const std::shared_ptr<TContainerFile> container = AsContainer(asset);
    const std::string text = subObject.c_str();
    // The length is tested first because front and back are undefined on an empty string. "<cat>"
    // yields "cat", and "<>" asks for an item with an empty name.
    if (container == nullptr || text.size() < 2 || text.front() != '<' || text.back() != '>')
        return nullptr;
    return container->FindContainedAsset(TString(text.substr(1, text.size() - 2).c_str()));
}

} // namespace

TString GetContainerBaseName(const TContainerFile& container)
{
    std::string name = container.GetFileName().c_str();
    // When the character is missing, find gives npos and substr keeps the whole name. "cat.p3d?x"
    // becomes "cat.p3d" and then "cat".
    name = name.substr(0, name.find('?'));
    name = name.substr(0, name.find('<'));
    TString base(name.c_str());
    // The order matters: "cat.p3d.dae" loses both endings, but "cat.dae.p3d" only the last.
    if (base.EndsWith(".dae"))
        base = base.Mid(0, base.Length() - 4);
    if (base.EndsWith(".p3d"))
        base = base.Mid(0, base.Length() - 4);
    return base;
}

void RegisterContainedAssets(TContainerFile& container)
{
    RegisterContainedLists(GetContainerBaseName(container), container.GetCameras(), container.GetMeshes(),
        container.GetModels(), container.GetAnimations());
}

void RegisterContainedLists(const TString& baseName, const TContainerFile::TCameraList& cameras,
    const TContainerFile::TMeshList& meshes, const TContainerFile::TModelList& models,
    const TContainerFile::TAnimationList& animations)
{
    RegisterList(baseName, cameras);
    RegisterList(baseName, meshes);
    RegisterList(baseName, models);
    RegisterList(baseName, animations);
}

std::shared_ptr<TContainerFile> OpenContainerFile(const TString& fileName, bool wait)
{
    TAssetManager* manager = GetAssetManager();
    if (manager != nullptr) {
        if (std::shared_ptr<TAsset> found = manager->FindAsset(fileName)) {
            std::shared_ptr<TContainerFile> container = AsContainer(found);
            if (container != nullptr && wait)
                container->EnsureLoaded();
            // Also returned when null: a name taken by another kind of asset never gets a second
            // registration here.
            return container;
        }
    }

    const std::string name = fileName.c_str();
    std::shared_ptr<TContainerFile> container;
    // The ending is searched for anywhere in the name, and ".p3d" is tried first, so "cat.p3d.dae"
    // opens as a TP3dFile.
    if (name.rfind(".p3d") != std::string::npos) {
        container = std::make_shared<TP3dFile>(fileName);
    } else if (name.rfind(".dae") != std::string::npos) {
        container = std::make_shared<TDaeFile>(fileName);
    } else {
        // The loader registers and loads what it makes.
        return manager != nullptr ? AsContainer(manager->LoadAsset(fileName, wait, false)) : nullptr;
    }

    // Registered before the load starts, so opening the same name during the load finds this
    // container instead of making another.
    if (manager != nullptr)
        manager->RegisterAsset(fileName, container, false);
    if (wait)
        container->EnsureLoaded();
    else if (manager != nullptr)
        container->Load(false);
    // Without an asset manager nothing can queue the load: the first list access loads.
    return container;
}

void RegisterContainerAssetCreators()
{
    // A name containing either ending is constructed directly by OpenContainerFile, which calls
    // LoadAsset only for other names, so the creator does not run in a circle.
    const TAssetCreator creator
        = [](const TString& name) -> std::shared_ptr<TAsset> { return OpenContainerFile(name, false); };
    TAssetManager::RegisterCreator("p3d", creator);
    TAssetManager::RegisterCreator("dae", creator);
    TAssetManager::SetContainedAssetLookup(&LookUpContainedAsset);
    SetContainerAnimationGetter(&GetContainerAnimation);
}

} // namespace Velt
