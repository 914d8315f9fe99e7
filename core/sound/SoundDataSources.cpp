/*
 * Maps file extensions to builders and uses that map to find a sound's file and create its source.
 * Resolving checks which files exist, while creating picks the builder.
 */
#include "core/sound/SoundDataSources.h"

#include "core/foundation/files/FileLayer.h"
#include "core/sound/TOggDataSourceBuilder.h"
#include "core/sound/TSoundDataSource.h"
#include "core/sound/TSoundDataSourceBuilder.h"

#include <map>

namespace Velt {

namespace {

using TBuilderMap = std::map<TString, TSoundDataSourceBuilder*>;

TBuilderMap& Builders()
{
    // Built on first use, so registration works even during static initialisation.
    static TBuilderMap builders;
    return builders;
}

std::shared_ptr<TSoundDataSource> CreateWith(
    TSoundDataSourceBuilder& builder, const TString& path, bool streaming)
{
    // The builder fills this in; it stays null if the builder sets nothing.
    std::shared_ptr<TSoundDataSource> result;
    builder.Create(result, path, streaming);
    return result;
}

} // namespace

void RegisterDataSourceBuilder(const TString& extension, TSoundDataSourceBuilder* builder)
{
    Builders()[extension] = builder;
}

void UnregisterDataSourceBuilder(const TString& extension)
{
    Builders().erase(extension);
}

void RegisterOggDataSource()
{
    // Static because the registry keeps only the pointer.
    static TOggDataSourceBuilder oggBuilder;
    RegisterDataSourceBuilder("ogg", &oggBuilder);
}

TString ResolveSoundFile(const TString& name)
{
    if (FileExists(name)) {
        return name;
    }
    for (const auto& [extension, builder] : Builders()) {
        // With "ogg" registered, "click" becomes "click.ogg".
        const TString candidate = name + "." + extension;
        if (FileExists(candidate)) {
            return candidate;
        }
    }
    return TString();
}

std::shared_ptr<TSoundDataSource> CreateSoundDataSource(const TString& path, bool streaming)
{
    const int dot = path.FindChar('.', TStringSearchFlags::kBackward);
    // A dot in a folder name counts too: "a.b/click" yields "b/click", which normally matches no
    // builder and falls through to the search below.
    if (dot >= 0) {
        const auto found = Builders().find(path.Mid(dot + 1));
        if (found != Builders().end() && found->second != nullptr) {
            return CreateWith(*found->second, path, streaming);
        }
    }
    for (const auto& [extension, builder] : Builders()) {
        if (builder != nullptr && FileExists(path + "." + extension)) {
            // The path goes on without the extension that was found, so the builder must cope with
            // that.
            return CreateWith(*builder, path, streaming);
        }
    }
    return nullptr;
}

} // namespace Velt
