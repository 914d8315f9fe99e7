#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TString.h"

#include <map>
#include <memory>

namespace Velt {

class TAnimatedTexture;
class TAsset;
class TModel;
class TTexture;

// A named collection of assets owned by a game object: it holds strong references, so
// its assets stay loaded while it lives, fills itself from names through the asset
// manager and hands out typed assets by name. Names are kept with "/" for every "\".
//
// Model names: the engine reads no ".x" model files. A model asked for by a ".x" file name
// is served from the COLLADA file of the same base name and its scene model: "a/b.x" is
// looked up as "a/b.dae<MaxScene>" (options after a "?" are kept). Every other name is
// looked up as given.
class TAssetMap {
public:
    TAssetMap() = default;
    TAssetMap(const TAssetMap&) = delete;
    TAssetMap& operator=(const TAssetMap&) = delete;
    virtual ~TAssetMap();

    // Stores asset under name; without an asset, the asset manager's (queued, not
    // awaited) load of the name. A failed load stores nothing and, unless quiet, is logged.
    // An entry of that name is replaced.
    void AddAsset(const TString& name, const std::shared_ptr<TAsset>& asset, bool quiet);
    // AddAsset for each name of a list ended by a null pointer.
    void AddAssets(const char* const* names);

    // The asset of that name when it is of the type; null otherwise. A name not yet in the
    // map gets an empty entry, which auto-load fills at once by loading the name.
    std::shared_ptr<TTexture> GetTexture(const TString& name);
    std::shared_ptr<TAnimatedTexture> GetAnimatedTexture(const TString& name);
    // Models come from the model library, which comes after this one: it installs the
    // model class id and the cast with SetModelType when it is linked in. Until then no
    // entry is a model.
    std::shared_ptr<TModel> GetModel(const TString& name);
    // The name GetModel looks a model up under (see the class comment); the suffix ".x" is
    // matched exactly, so ".X" and a name with a sub-object ("a.x<b>") stay as they are.
    static TString GetModelLookupName(const TString& name);

    // The cast of an asset that IsKindOf the model class id to the model.
    using TModelCast = std::shared_ptr<TModel> (*)(const std::shared_ptr<TAsset>& asset);
    static void SetModelType(TClassId modelClassId, TModelCast cast);

    // With auto-load, a typed lookup of a missing name loads it.
    void SetAutoLoad(bool autoLoad) { m_autoLoad = autoLoad; }
    bool GetAutoLoad() const { return m_autoLoad; }

    // The entry's asset when it is of classId's type, else null; missingMessage (with the
    // name and, when it has a second %s, the auto-load flag) is logged when the entry
    // stays empty, unless it is null (a caller with a fallback of its own). Serves the typed
    // look-ups of asset classes above this library (sounds).
    std::shared_ptr<TAsset> FindTyped(const TString& name, void (*classId)(), const char* missingMessage);

private:
    std::map<TString, std::shared_ptr<TAsset>> m_entries;
    bool m_autoLoad = false;
};

// The asset as a texture; null for null or an asset of another type.
std::shared_ptr<TTexture> CastToTexture(const std::shared_ptr<TAsset>& asset);
std::shared_ptr<TAnimatedTexture> CastToAnimatedTexture(const std::shared_ptr<TAsset>& asset);

} // namespace Velt
