#pragma once

#include "core/foundation/TString.h"
#include "core/graphics/assets/TAssetManagerBase.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>

namespace Velt {

class TAsset;
class TLoader;
class TMutex;

// Makes or finds the asset of a file name with options ("name.png?slow"); it registers and
// queues a new asset itself. Null when it cannot make one.
using TAssetCreator = std::function<std::shared_ptr<TAsset>(const TString& nameWithOptions)>;
// The sub-object of a container file asset, named with its angle brackets ("<MaxScene>").
using TContainedAssetLookup = std::function<std::shared_ptr<TAsset>(
    const std::shared_ptr<TAsset>& container, const TString& subObject)>;

// The engine's registry of live assets and its front door for loading them. Names map to
// weak references, so everybody who asks for the same name gets the same object while
// somebody holds it, and the asset dies with its last owner. A bare name is completed
// with the standard extensions, and the file's extension chooses the creator: the asset
// types register their creators when their subsystem starts.
//
// The registry may be used from any thread; every access takes the process-wide asset
// manager mutex (recursive), never across a creator call or a wait.
class TAssetManager : public TAssetManagerBase {
public:
    // Publishes the manager (GetAssetManager); no loader yet.
    TAssetManager();
    // Deletes the loader, which stops its thread, then releases the device objects of the
    // live assets and empties the registry: no load is still writing into a texture whose
    // device object goes.
    ~TAssetManager() override;
    TAssetManager(const TAssetManager&) = delete;
    TAssetManager& operator=(const TAssetManager&) = delete;

    // The asset registered under the name, else one made for the file found with the
    // standard extensions. With wait it is loaded before the call returns; quiet keeps a
    // missing file out of the log.
    std::shared_ptr<TAsset> LoadAsset(const TString& name, bool wait, bool quiet);
    // The live asset registered under exactly this key, or null.
    std::shared_ptr<TAsset> FindAsset(const TString& name);
    // Registers under the name and, with alsoShortNames, under the name without its
    // options and the option-less name without its extension (unless it ends with "]").
    void RegisterAsset(const TString& name, const std::shared_ptr<TAsset>& asset, bool alsoShortNames);
    // The number of entries removed (0 or 1).
    int UnregisterAsset(const TString& name);
    // The name itself when that file exists, else the name with the first standard
    // extension whose file exists, else empty.
    static TString FindWithStandardExtension(const TString& name);

    // Makes the loader on the first call (starting its thread), then drops the loader's
    // finished jobs on the calling thread.
    void ReleaseFinishedLoads();
    TLoader* GetLoader() const { return m_loader.load(); }

    // TAssetManagerBase
    void RestoreDeviceObjects() override;
    void ReleaseDeviceObjects() override;
    // Hands the asset to the loader; nothing happens before the loader exists.
    void QueueLoad(std::shared_ptr<TAsset> asset, bool wait) override;
    // The reference is dropped by the next ReleaseFinishedLoads, on the main thread.
    void DeferRelease(std::shared_ptr<TAsset> asset) override;

    // The creator of an extension of the creator table ("jpg", "png", "jp2", "pvr", "xml",
    // "anm", "ogg", "spx", "lua", "p3d", "dae"); a null creator removes it. False for any
    // other extension. Until its creator is registered, a file of that type gives null.
    static bool RegisterCreator(const TString& extension, TAssetCreator creator);
    // How a container file hands out its sub-objects; without it such requests give null.
    static void SetContainedAssetLookup(TContainedAssetLookup lookup);
    // The process-wide asset manager mutex.
    static TMutex& GetMutex();

private:
    using TRegistry = std::map<TString, std::weak_ptr<TAsset>>;

    static TAssetCreator FindCreator(const TString& extension);
    void RegisterKey(const TString& name, const std::weak_ptr<TAsset>& asset);

    TRegistry m_registry;
    std::atomic<TLoader*> m_loader{nullptr};
};

// The asset manager, or null when there is none.
TAssetManager* GetAssetManager();

} // namespace Velt
