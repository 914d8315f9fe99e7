#pragma once

#include "core/foundation/TString.h"

#include <atomic>
#include <memory>

namespace Velt {

class TClock;
class TSound;
class TSoundCallBack;
class TSoundSpooler;

// One occurrence of a playing sound: its streaming spooler, its play clock (which also
// times its completion event), its user and system pause and its loop flag. Made by
// TSound::Play and kept by the sound manager until it is done; game code may hold it to
// stop, pause or fade it. Stopped is final.
//
// Threads: control calls on the main thread; the sound thread calls IsDonePlaying,
// SetVolume and Service under the manager's mutex. The pause flags belong to the main
// thread; the clock changes under the spooler's mutex, inside which the sound thread reads
// it. With the setting "warnondeadsound" the instance holds its sound weakly and kills
// itself (with a log line) when a looping or grouped sound's asset is gone.
class TSoundInstance : public std::enable_shared_from_this<TSoundInstance> {
public:
    TSoundInstance(const std::shared_ptr<TSound>& sound, bool loop);
    // Deletes the spooler, which stops its output.
    virtual ~TSoundInstance();
    TSoundInstance(const TSoundInstance&) = delete;
    TSoundInstance& operator=(const TSoundInstance&) = delete;

    // Hands the spooler its owner; once a shared pointer owns this instance.
    void AttachSpooler();
    // Starts playback (system-paused when the manager pauses everything) and the clock.
    void Start(float fadeInSeconds);
    // Fade 0 stops at once.
    void Stop(float fadeSeconds);
    void SetPaused(bool pause, float fadeSeconds);
    void SetSystemPaused(bool pause);
    void SetVolume(float gain);
    // The sound thread's refill.
    bool Service();
    bool IsDonePlaying();

    // The current sound: held weakly with "warnondeadsound", else strongly.
    std::shared_ptr<TSound> GetSound() const;
    void SetSound(const std::shared_ptr<TSound>& sound);
    int GetGroup() const;
    bool IsLooping() const { return m_loop; }
    bool IsStopped() const { return m_stopped; }
    bool IsUserPaused() const { return m_userPaused; }
    bool IsSystemPaused() const { return m_systemPaused; }
    TSoundCallBack* GetCallBack() const;
    // Attaches the callback (null detaches); when all data has been written already, the
    // done event is queued at once, due at the sound's length.
    void SetCallBack(TSoundCallBack* callBack);
    const std::shared_ptr<TClock>& GetClock() const { return m_clock; }
    TSoundSpooler& GetSpooler() { return *m_spooler; }

private:
    void SetClockRunning(bool running);

    bool m_userPaused = false;
    bool m_systemPaused = false;
    std::atomic<bool> m_stopped{false};
    bool m_loop;
    int m_group;
    std::shared_ptr<TClock> m_clock;
    std::weak_ptr<TSound> m_weakSound;
    TString m_soundName;
    std::shared_ptr<TSound> m_sound;
    std::unique_ptr<TSoundSpooler> m_spooler;
};

} // namespace Velt
