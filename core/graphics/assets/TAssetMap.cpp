/*
 * Stores assets under slash-normalised names and answers typed look-ups from them. A look-up
 * passes through FindTyped, which finds or creates the entry, has AddAsset fill it when auto-load
 * is on, and checks the class id before a getter casts the result. Model look-ups first rewrite
 * the name, then use the class id and cast registered through SetModelType, which all maps share.
 */
#include "core/graphics/assets/TAssetMap.h"

#include "core/foundation/Log.h"
#include "core/graphics/TAnimatedTexture.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/assets/AssetNames.h"
#include "core/graphics/assets/TAssetManager.h"

#include <cstring>

namespace Velt {

namespace {

TString WithForwardSlashes(const TString& name)
{
    // Most names have no backslash: they are shared as they are, without a search by
    // characters (every frame looks up the same pictures by name).
    if (std::memchr(name.c_str(), '\\', size_t(name.ByteLength())) == nullptr) {
        return name;
    }
    TString normalised = name;
    normalised.Replace("\\", "/", TStringSearchFlags(TStringSearchFlags::kAll));
    return normalised;
}

std::shared_ptr<TAsset> OfType(const std::shared_ptr<TAsset>& asset, void (*classId)())
{
    return asset != nullptr && asset->IsKindOf(classId) ? asset : nullptr;
}

} // namespace

TAssetMap::~TAssetMap() = default;

void TAssetMap::AddAsset(const TString& name, const std::shared_ptr<TAsset>& asset, bool quiet)
{
    const TString key = WithForwardSlashes(name);
    std::shared_ptr<TAsset> stored = asset;
    // Without an asset manager the asset stays null, so this counts as a failed load and is logged
    // unless quiet.
    if (stored == nullptr) {
        TAssetManager* manager = GetAssetManager();
        if (manager != nullptr)
            stored = manager->LoadAsset(key, false, false);
    }
    // A failed load leaves an entry already stored under this key untouched.
    if (stored != nullptr)
        m_entries[key] = stored;
    else if (!quiet)
        LogMessage(TString::Format("TAssetMap::AddAsset: Error loading %s", key));
}

// A null list counts as empty, and a name that fails to load does not stop the ones after it.
void TAssetMap::AddAssets(const char* const* names)
{
    for (; names != nullptr && *names != nullptr; ++names)
        AddAsset(*names, nullptr, false);
}

std::shared_ptr<TAsset> TAssetMap::FindTyped(
    const TString& name, void (*classId)(), const char* missingMessage)
{
    const TString key = WithForwardSlashes(name);
    std::shared_ptr<TAsset>& entry = m_entries[key];
    // A filled entry of another type gives null here, with neither a load nor a log message.
    if (entry != nullptr)
        return OfType(entry, classId);
    // A failed load leaves the entry empty, so with auto-load on, each later look-up of the name
    // tries the load again.
    if (m_autoLoad) {
        AddAsset(key, nullptr, false);
        const std::shared_ptr<TAsset>& loaded = m_entries[key];
        if (loaded != nullptr)
            return OfType(loaded, classId);
    }
    // The message shows the key searched for, so a model asked for as "a/b.x" is reported as
    // "a/b.dae<MaxScene>".
    if (missingMessage != nullptr)
        LogMessage(TString::Format(missingMessage, key, m_autoLoad ? "true" : "false"));
    return nullptr;
}

std::shared_ptr<TTexture> TAssetMap::GetTexture(const TString& name)
{
    // The unchecked cast relies on FindTyped returning only assets that matched this class id;
    // null passes through as null.
    return std::static_pointer_cast<TTexture>(
        FindTyped(name, &TTexture::ClassId, "Texture asset not found: %s (auto load set to %s)"));
}

std::shared_ptr<TAnimatedTexture> TAssetMap::GetAnimatedTexture(const TString& name)
{
    return std::static_pointer_cast<TAnimatedTexture>(FindTyped(
        name, &TAnimatedTexture::ClassId, "Animated texture asset not found: %s (auto load set to %s)"));
}

namespace {

struct TModelType {
    TClassId classId = nullptr;
    TAssetMap::TModelCast cast = nullptr;
};

// Filled during static initialisation by the model library: a function-local static, so
// that its order among the static initialisers does not matter.
TModelType& ModelType()
{
    static TModelType type;
    return type;
}

} // namespace

void TAssetMap::SetModelType(TClassId modelClassId, TModelCast cast)
{
    ModelType() = TModelType{modelClassId, cast};
}

TString TAssetMap::GetModelLookupName(const TString& name)
{
    static const char kXSuffix[] = ".x";
    static const int kXSuffixLength = int(sizeof(kXSuffix) - 1);
    const TString base = GetAssetBaseName(name);
    const int baseLength = base.ByteLength();
    if (baseLength < kXSuffixLength || std::strcmp(base.c_str() + baseLength - kXSuffixLength, kXSuffix) != 0)
        return name;
    // For "a/b.x" the base is 5 bytes long and the suffix 2, which leaves the 3-byte stem "a/b".
    // The options are whatever follows the base in the full name, so the base must be a prefix of
    // that name.
    const TString stem(base.c_str(), baseLength - kXSuffixLength);
    const TString options(name.c_str() + baseLength, name.ByteLength() - baseLength);
    return stem + ".dae<MaxScene>" + options;
}

std::shared_ptr<TModel> TAssetMap::GetModel(const TString& name)
{
    const TModelType type = ModelType();
    const std::shared_ptr<TAsset> asset = FindTyped(
        GetModelLookupName(name), type.classId, "Model asset not found: %s (auto load set to %s)");
    // Without a registered cast the result is null, though the look-up above has already run and
    // may have added an entry.
    return asset != nullptr && type.cast != nullptr ? type.cast(asset) : nullptr;
}

std::shared_ptr<TTexture> CastToTexture(const std::shared_ptr<TAsset>& asset)
{
    return std::static_pointer_cast<TTexture>(OfType(asset, &TTexture::ClassId));
}

std::shared_ptr<TAnimatedTexture> CastToAnimatedTexture(const std::shared_ptr<TAsset>& asset)
{
    return std::static_pointer_cast<TAnimatedTexture>(OfType(asset, &TAnimatedTexture::ClassId));
}

} // namespace Velt
