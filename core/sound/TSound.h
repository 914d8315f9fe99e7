#pragma once

#include "core/foundation/TString.h"
#include "core/graphics/assets/TAsset.h"

#include <memory>

namespace Velt {

class TSoundDataSource;
class TSoundInstance;

// A sound asset: one sound file, found by name, in a numbered sound group, streamed from
// the file while playing or decoded from memory ("?inmemory"). Playing it makes a
// TSoundInstance that the sound manager keeps until it is done.
//
// Get and Play run on the main thread; Process (the load) on the loader thread or inside a
// waiting load. A failed load stays failed: Play then gives null.
class TSound : public TAsset {
public:
    VG_DECLARE_CLASS(TSound);

    TSound(const TString& path, int group, bool inMemory);

    // The sound registered under name (options included), else a new one for the file the
    // base name resolves to, registered under name and queued for loading (loaded before
    // the return with loadNow). Options after '?': "group=N" and "inmemory". Null for an
    // empty name, a name without a sound file, or a name registered for another asset type.
    static std::shared_ptr<TSound> Get(const TString& name, bool loadNow);
    // Registers the asset manager's creators for ".ogg" and ".spx" files.
    static void RegisterAssetCreators();

    // A new playing instance at the group's volume, or null when the sound did not load.
    std::shared_ptr<TSoundInstance> Play(bool loop, float fadeInSeconds);
    bool Process() override;

    // Seconds; loads first when not loaded, 0 after a failed load.
    float GetLength();
    TString GetName() const { return m_path; }
    int GetGroup() const { return m_group; }
    bool IsInMemory() const { return m_inMemory; }
    std::shared_ptr<TSoundDataSource> GetDataSource() const { return m_dataSource; }

private:
    int m_group;
    TString m_path;
    bool m_inMemory;
    std::shared_ptr<TSoundDataSource> m_dataSource;
};

} // namespace Velt
