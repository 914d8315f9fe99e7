#pragma once

#include "core/foundation/TString.h"
#include "game/framework/app/WordList.h"
#include "game/framework/audio/MusicManagerAnim.h"

#include <memory>
#include <vector>

namespace Velt {
class TSound;
class TSoundInstance;
} // namespace Velt

class MusicOutput;
class SoundDonePlaying;

// The game's music: five fixed tracks for the screens and a pool of tracks that follow one
// another during play, named in the playlist "audio/musiclist.ml" (the number N of pool
// tracks, the five fixed tracks, then the N pool tracks; each a sound asset name). Tracks
// play in three slots used in turn; a start stops what plays, so at most one slot sounds
// at a time.
//
// PlayTrack with track 5 and mode 2 or 3 starts the pool at a random one of its first six
// tracks (of all of them when the pool is shorter) and then plays it in order, wrapping
// around, until the next start or stop. The very first PlayTrack after construction always
// plays as mode 0 (a fixed track). Indices without a playlist name play nothing.
//
// One instance, reachable through GetInstance while it lives. Main thread; the pool
// track's completion callback only sets an atomic flag, read by Update, which an embedded
// 20 ms task calls (registered with the platform's task list when there is a platform).
class MusicManager : private FrameTickTask::Owner {
public:
    static constexpr int kFixedTracks = 5;
    static constexpr int kPoolTrack = 5;
    static constexpr int kSlots = 3;
    static constexpr int kNoSlot = 3;
    static constexpr int kMusicGroup = 1002;
    static constexpr const char* kPlaylist = "audio/musiclist.ml";

    // Plays through the engine's sound system.
    MusicManager();
    // Plays through the given services (a test's recording double).
    explicit MusicManager(std::unique_ptr<MusicOutput> output);
    ~MusicManager();
    MusicManager(const MusicManager&) = delete;
    MusicManager& operator=(const MusicManager&) = delete;

    // Null while none lives.
    static MusicManager* GetInstance();

    void PlayTrack(int track, int mode, bool loop);
    // Plays the sound of that asset name in the next slot after stopping only the current
    // one; ends the pool.
    void PlayNamed(const Velt::TString& name, int mode, bool loop);
    // Stops and releases every slot at once; paused afterwards.
    void StopMusic();
    // Pauses or resumes the current slot's instance, when there is one; the paused flag
    // follows in every case.
    void SetPaused(bool pause);
    // Volume 0..1 of the music's sound group (1002).
    void SetVolume(float volume);
    // Moves the pool on when its track has finished.
    void Update(float dt) override;

    // The playlist's words turned into the track names (fixed tracks first) and the pool
    // size; a list shorter than the count says keeps only the names it has, a count below
    // 1 reads no names. Both outputs are reset first.
    static void ReadPlaylist(WordList& words, std::vector<Velt::TString>& tracks, int& poolSize);

    // The name of track index, empty when the playlist has none there.
    Velt::TString GetTrackName(int index) const;
    int GetTrackCount() const { return int(m_tracks.size()); }
    int GetPoolSize() const { return m_poolSize; }
    int GetSlot() const { return m_slot; }
    int GetMode() const { return m_mode; }
    bool IsPaused() const { return m_paused; }
    bool IsShuffling() const { return m_shuffle; }
    int GetPoolIndex() const { return m_poolIndex; }
    // The instance playing in a slot (0 to 2); null for an empty slot or another index.
    std::shared_ptr<Velt::TSoundInstance> GetSlotInstance(int slot) const;

private:
    struct Slot {
        std::shared_ptr<Velt::TSound> sound;
        std::shared_ptr<Velt::TSoundInstance> instance;
    };

    void ReadPlaylistFile();
    void ReleaseSlot(Slot& slot);
    void AdvanceSlot();
    // The track in the current slot, without looping, watched by a new completion callback.
    void PlayPoolTrack();
    void PlayInCurrentSlot(const Velt::TString& name, bool loop);

    std::unique_ptr<MusicOutput> m_output;
    std::vector<Velt::TString> m_tracks;
    int m_poolSize = 0;
    Slot m_slots[kSlots];
    int m_mode = 0;
    int m_slot = kNoSlot;
    MusicManagerAnim m_task;
    bool m_paused = true;
    int m_volumeGroup = kMusicGroup;
    bool m_shuffle = false;
    int m_poolIndex = 0;
    std::unique_ptr<SoundDonePlaying> m_doneCallback;
};
