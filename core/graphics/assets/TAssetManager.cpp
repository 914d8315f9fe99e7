/*
 * Finds, makes and registers assets by name, with one process-wide mutex around the shared tables.
 * LoadAsset looks in the registry first; on a miss it completes the file name, picks a creator by
 * extension, calls it outside the mutex and registers the result. Queued loads go to a background
 * loader, which exists only after the first ReleaseFinishedLoads call, so a QueueLoad before that
 * has no effect. The registry belongs to the manager, while the mutex and the creator table
 * outlive it.
 */
#include "core/graphics/assets/TAssetManager.h"

#include "core/foundation/Log.h"
#include "core/foundation/TMutex.h"
#include "core/foundation/TMutexLock.h"
#include "core/foundation/files/FileLayer.h"
#include "core/graphics/assets/AssetNames.h"
#include "core/graphics/assets/TAsset.h"
#include "core/graphics/assets/TLoader.h"

#include <cstring>
#include <utility>
#include <vector>

namespace Velt {

namespace {

std::atomic<TAssetManager*> s_manager{nullptr};

// Tried in this order: with both "a.xml" and "a.png" present, the bare name "a" finds "a.xml".
const char* const kStandardExtensions[]
    = {".xml", ".anm", ".jpg", ".jp2", ".png", ".spx", ".ogg", ".mesh", ".lua", ".p3d", ".dae", ".pvr"};

// The rows of the creator table; each subsystem fills its own.
const char* const kCreatorExtensions[]
    = {"jpg", "png", "jp2", "pvr", "xml", "anm", "ogg", "spx", "lua", "p3d", "dae"};

// Read and written under the asset manager mutex. Callers copy a function out and call it after
// unlocking, so a creator may take its time or use the manager itself.
struct TCreatorTable {
    std::map<TString, TAssetCreator> creators;
    TContainedAssetLookup containedLookup;
};

// Lives to the end of the process, like the mutex that guards it: assets may be made or
// released while static objects are being destroyed.
TCreatorTable& CreatorTable()
{
    static TCreatorTable* table = new TCreatorTable();
    return *table;
}

bool IsCreatorExtension(const TString& extension)
{
    for (const char* row : kCreatorExtensions) {
        if (extension == row) {
            return true;
        }
    }
    return false;
}

// The text before the last "."; the whole text without one.
TString WithoutExtension(const TString& name)
{
    const char* text = name.c_str();
    const char* dot = std::strrchr(text, '.');
    return dot != nullptr ? TString(text, int(dot - text)) : name;
}

// The text after the last "."; empty without one.
TString ExtensionOf(const TString& name)
{
    const char* dot = std::strrchr(name.c_str(), '.');
    return dot != nullptr ? TString(dot + 1) : TString();
}

// Cuts text at the first occurrence of a character: what follows, the character included,
// goes to tail.
void CutAt(TString& text, char at, TString& tail)
{
    const char* start = text.c_str();
    const char* found = std::strchr(start, at);
    if (found == nullptr) {
        tail = TString();
        return;
    }
    // The tail is copied first because found points into the buffer of text, which the next
    // assignment may replace.
    tail = TString(found);
    text = TString(start, int(found - start));
}

} // namespace

TAssetManager* GetAssetManager()
{
    return s_manager.load();
}

TMutex& TAssetManager::GetMutex()
{
    static TMutex* mutex = new TMutex();
    return *mutex;
}

TAssetManager::TAssetManager()
{
    GetMutex();
    TAssetManager* none = nullptr;
    // Only the first manager is published; a further one made while it lives leaves the pointer
    // alone.
    s_manager.compare_exchange_strong(none, this);
}

TAssetManager::~TAssetManager()
{
    // The pointer is cleared before the loader's destructor runs, so a QueueLoad arriving
    // meanwhile finds no loader.
    delete m_loader.exchange(nullptr);
    ReleaseDeviceObjects();
    {
        TMutexLock lock(&GetMutex(), TMutex::kWaitForever);
        m_registry.clear();
    }
    TAssetManager* self = this;
    // Withdraws the pointer only if it names this manager, so destroying an unpublished one does
    // not hide the published one.
    s_manager.compare_exchange_strong(self, nullptr);
}

std::shared_ptr<TAsset> TAssetManager::LoadAsset(const TString& name, bool wait, bool quiet)
{
    if (std::shared_ptr<TAsset> found = FindAsset(name)) {
        // Only an asset in the not loaded state is loaded here; one whose load failed is returned
        // as it is, without another try.
        if (wait && found->GetLoadState() == TAsset::kNotLoaded) {
            found->LoadAndWait();
        }
        return found;
    }

    TString filePart = name;
    TString options;
    TString subObject;
    // Options are cut off first so that they do not end up in the sub-object: "m.p3d<Scene>?slow"
    // gives "m.p3d", "?slow" and "<Scene>".
    CutAt(filePart, '?', options);
    CutAt(filePart, '<', subObject);

    TString fileName = FindWithStandardExtension(filePart);
    if (fileName.IsEmpty()) {
        if (!quiet) {
            LogMessage(
                TString::Format("TAssetManager::LoadAsset: Failed to find assetName %s with any standard "
                                "extension (jpg/jp2/png/anm/xml/ogg/mod/p3d/dae)",
                    name));
        }
        return nullptr;
    }

    TAssetCreator creator = FindCreator(ExtensionOf(fileName));
    if (!creator) {
        return nullptr;
    }
    // The creator sees the completed file name: a request for "a?slow" that found "a.png" passes
    // "a.png?slow".
    std::shared_ptr<TAsset> asset = creator(fileName + options);
    if (asset == nullptr) {
        return nullptr;
    }
    if (wait && asset->GetLoadState() == TAsset::kNotLoaded) {
        asset->LoadAndWait();
    }
    RegisterAsset(name, asset, true);

    if (subObject.IsEmpty()) {
        return asset;
    }
    TContainedAssetLookup lookup;
    {
        TMutexLock lock(&GetMutex(), TMutex::kWaitForever);
        lookup = CreatorTable().containedLookup;
    }
    return lookup ? lookup(asset, subObject) : nullptr;
}

std::shared_ptr<TAsset> TAssetManager::FindAsset(const TString& name)
{
    TMutexLock lock(&GetMutex(), TMutex::kWaitForever);
    auto found = m_registry.find(name);
    // An entry can outlive its asset; lock then gives null, and the caller sees the same result as
    // for an unknown name.
    return found != m_registry.end() ? found->second.lock() : nullptr;
}

void TAssetManager::RegisterAsset(
    const TString& name, const std::shared_ptr<TAsset>& asset, bool alsoShortNames)
{
    const std::weak_ptr<TAsset> weak = asset;
    TMutexLock lock(&GetMutex(), TMutex::kWaitForever);
    RegisterKey(name, weak);
    if (!alsoShortNames) {
        return;
    }
    // The name "pics/a.png?slow" is registered as itself, as "pics/a.png" and as "pics/a".
    const TString optionLess = GetAssetBaseName(name);
    RegisterKey(optionLess, weak);
    if (!optionLess.EndsWith("]")) {
        RegisterKey(WithoutExtension(optionLess), weak);
    }
}

void TAssetManager::RegisterKey(const TString& name, const std::weak_ptr<TAsset>& asset)
{
    // Replaces an existing entry, so a short name shared by several assets answers with the one
    // registered last. The earlier asset lives on with its owners.
    m_registry[name] = asset;
}

int TAssetManager::UnregisterAsset(const TString& name)
{
    TMutexLock lock(&GetMutex(), TMutex::kWaitForever);
    return int(m_registry.erase(name));
}

TString TAssetManager::FindWithStandardExtension(const TString& name)
{
    if (FileExists(name)) {
        return name;
    }
    for (const char* extension : kStandardExtensions) {
        TString candidate = name + extension;
        if (FileExists(candidate)) {
            return candidate;
        }
    }
    return TString();
}

void TAssetManager::ReleaseFinishedLoads()
{
    TLoader* loader = m_loader.load();
    if (loader == nullptr) {
        TMutexLock lock(&GetMutex(), TMutex::kWaitForever);
        // Looked at again under the mutex: two threads may both have seen null above, and only one
        // of them may make the loader.
        loader = m_loader.load();
        if (loader == nullptr) {
            loader = new TLoader();
            m_loader.store(loader);
        }
    }
    loader->ReleaseFinishedJobs();
}

void TAssetManager::QueueLoad(std::shared_ptr<TAsset> asset, bool wait)
{
    if (TLoader* loader = m_loader.load()) {
        loader->QueueJob(std::move(asset), wait);
    }
}

void TAssetManager::DeferRelease(std::shared_ptr<TAsset> asset)
{
    if (asset == nullptr) {
        return;
    }
    // Without a loader the reference is not kept, so the asset may be destroyed on the calling
    // thread.
    if (TLoader* loader = m_loader.load()) {
        loader->AddToReleaseList(std::move(asset));
    }
}

// The assets are called while the mutex is held, on a snapshot of the registry, so that
// an asset may register or unregister names from its release. The references taken here
// are dropped after the mutex is released: an asset whose last owner let go meanwhile is
// destroyed outside the walk.
void TAssetManager::ReleaseDeviceObjects()
{
    // Declared before the lock on purpose of order: locals are destroyed in reverse, so the mutex
    // is released before these references go.
    std::vector<std::shared_ptr<TAsset>> called;
    TMutexLock lock(&GetMutex(), TMutex::kWaitForever);
    const std::vector<std::pair<TString, std::weak_ptr<TAsset>>> snapshot(
        m_registry.begin(), m_registry.end());
    // An asset registered under several names is called once for each of them, so its release has
    // to tolerate repeats.
    for (const auto& entry : snapshot) {
        if (std::shared_ptr<TAsset> asset = entry.second.lock()) {
            asset->ReleaseDeviceObjects();
            called.push_back(std::move(asset));
        }
    }
    // Drops the entries of dead assets. Those held in called are still alive here, so their
    // entries stay until a later walk even if nobody else owns them.
    for (auto entry = m_registry.begin(); entry != m_registry.end();) {
        entry = entry->second.expired() ? m_registry.erase(entry) : std::next(entry);
    }
}

void TAssetManager::RestoreDeviceObjects()
{
    std::vector<std::pair<TString, std::weak_ptr<TAsset>>> snapshot;
    {
        // Unlike the release, the mutex is held just for the copy, so the assets rebuild their
        // device objects without blocking other users of the registry.
        TMutexLock lock(&GetMutex(), TMutex::kWaitForever);
        snapshot.assign(m_registry.begin(), m_registry.end());
    }
    for (const auto& entry : snapshot) {
        if (std::shared_ptr<TAsset> asset = entry.second.lock()) {
            asset->RestoreDeviceObjects();
        }
    }
}

bool TAssetManager::RegisterCreator(const TString& extension, TAssetCreator creator)
{
    if (!IsCreatorExtension(extension)) {
        return false;
    }
    TMutexLock lock(&GetMutex(), TMutex::kWaitForever);
    if (creator) {
        CreatorTable().creators[extension] = std::move(creator);
    } else {
        CreatorTable().creators.erase(extension);
    }
    return true;
}

void TAssetManager::SetContainedAssetLookup(TContainedAssetLookup lookup)
{
    TMutexLock lock(&GetMutex(), TMutex::kWaitForever);
    CreatorTable().containedLookup = std::move(lookup);
}

TAssetCreator TAssetManager::FindCreator(const TString& extension)
{
    TMutexLock lock(&GetMutex(), TMutex::kWaitForever);
    auto found = CreatorTable().creators.find(extension);
    // Returns a copy, which stays callable even if another thread replaces or removes the creator
    // right after the unlock.
    return found != CreatorTable().creators.end() ? found->second : TAssetCreator();
}

} // namespace Velt
