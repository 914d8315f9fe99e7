#pragma once

#include "core/foundation/TString.h"

#include <memory>

namespace Velt {

class TSoundDataSource;
class TSoundDataSourceBuilder;

// The registry of sound data-source builders by file extension (without the dot, kept in
// TString order). It is written during start-up only, before any sound loads; reads come
// from the loader and main threads.

// Registers the builder (not owned, it must live for the process) under the extension,
// replacing an earlier one.
void RegisterDataSourceBuilder(const TString& extension, TSoundDataSourceBuilder* builder);
// Removes the builder of the extension; for tests that need an empty registry.
void UnregisterDataSourceBuilder(const TString& extension);

// Registers the Ogg Vorbis builder under "ogg".
void RegisterOggDataSource();

// The name itself when that file exists, else name + "." + the first registered extension
// (in registry order) whose file exists, else empty.
TString ResolveSoundFile(const TString& name);

// The source of path: the builder of its extension (the text after the last '.'); for a
// path without one, or with an unregistered one, the first builder whose extension,
// appended to the whole path, names an existing file, called with the unchanged path.
// Null when no builder fits or the builder fails.
std::shared_ptr<TSoundDataSource> CreateSoundDataSource(const TString& path, bool streaming);

} // namespace Velt
