#pragma once

#include "core/foundation/TString.h"

#include <deque>

namespace Velt {
class TAssetMap;
} // namespace Velt

// Loads a list of named assets into an asset map one per call, so that a loading screen
// can spread the work over its frames and show a progress bar. Sounds (".ogg") load in
// sound group 0 and are stored under their plain name. A model file's name keeps the item
// it stands for, so that the game finds it under the name it asks for: "file.dae<animation>"
// is stored as the file's motion, "file.dae<MaxScene>" as the model of that scene (a bare
// ".dae" name has no model to store and is left to the map). Any other name is loaded by
// the map through the asset manager. A name that cannot load is
// logged by the map and still counts as loaded. The map is not owned. Main thread.
class AssetPreloader {
public:
    explicit AssetPreloader(Velt::TAssetMap* map);
    AssetPreloader(const AssetPreloader&) = delete;
    AssetPreloader& operator=(const AssetPreloader&) = delete;

    // Appends a name; duplicates stay.
    void Add(const Velt::TString& name);
    // Loads the front name; false when nothing was pending.
    bool LoadNext();
    bool IsDone() const { return m_pending.empty(); }
    // Names loaded / names added; 1 when none were added.
    float GetProgress() const;

    const std::deque<Velt::TString>& GetPending() const { return m_pending; }

private:
    void Load(const Velt::TString& name);

    std::deque<Velt::TString> m_pending;
    int m_loadedCount = 0;
    Velt::TAssetMap* m_assetMap;
};
