#pragma once

#include "core/foundation/TString.h"
#include "core/model/TContainerFile.h"

#include <memory>

namespace Velt {

// The container of a model file, on the main thread: the live asset registered under
// fileName (loaded first when wait is set and it is not loaded), else a new TP3dFile for a
// name containing ".p3d", a new TDaeFile for one containing ".dae" (registered under
// fileName and loaded: at once with wait, else queued), else whatever container the asset
// manager's loader makes of the name with the standard extensions. Null when none can be
// had, and for a registered asset of that name that is not a container.
std::shared_ptr<TContainerFile> OpenContainerFile(const TString& fileName, bool wait);

// The name under which the container's items are registered: the file name cut before
// the first "?" and the first "<", less a final ".dae", then less a final ".p3d" (exact,
// case-sensitive).
TString GetContainerBaseName(const TContainerFile& container);

// Registers every camera, mesh, model and animation of the container, in that order, under
// base name + "<" + item name + ">", when there is an asset manager.
// The list getters load the container first when it is not loaded.
void RegisterContainedAssets(TContainerFile& container);
// The same for the lists themselves, for a container's own load.
void RegisterContainedLists(const TString& baseName, const TContainerFile::TCameraList& cameras,
    const TContainerFile::TMeshList& meshes, const TContainerFile::TModelList& models,
    const TContainerFile::TAnimationList& animations);

// Installs the asset manager's creators of ".p3d" and ".dae" files, its look-up of
// "file<item>" names in containers, and the container animation getter of
// GetAnimationFromContainer (GetContainerAnimation).
void RegisterContainerAssetCreators();

} // namespace Velt
