#pragma once

#include "core/foundation/TString.h"

#include <memory>

namespace Velt {
class TAnimation;
class TAssetMap;
class TModelInstance;
} // namespace Velt

// The model and the clip of a model file ("folder/name.dae") as the game's pets and story
// pictures use them, looked up in a game asset map. Main thread.

// A new instance of the file's model (the map loads the file when it is absent); null when
// the file has no model.
std::shared_ptr<Velt::TModelInstance> InstanceOfModelFile(Velt::TAssetMap& assets, const Velt::TString& file);

// The file's clip: from the map without loading when a preload put it there, else from the
// file's container, which loading the model has brought in, and then kept in the map under
// its name; null, with the map's "Animation asset not found" line, when the file has none.
std::shared_ptr<Velt::TAnimation> FindModelFileClip(Velt::TAssetMap& assets, const Velt::TString& file);
