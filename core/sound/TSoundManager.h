#pragma once

#include "core/foundation/TMasterVolumeControl.h"

#include <deque>
#include <map>
#include <memory>
#include <set>

namespace Velt {

class TMutex;
class TSound;
class TSoundCallBack;
class TSoundInstance;
class TSoundManagerData;
class TSoundThread;
struct TSoundEvent;

// The single owner of everything that plays: the set of playing sound instances, the
// master and group volumes, the sound output (TSoundManagerData), the queue of completion
// events and the sound thread, which every 30 ms retires finished instances, refreshes
// their volumes and fades and refills their buffers (ServiceSounds). An instance plays at
// master volume x its group's volume; a group without a volume of its own counts as 1.
//
// Threads: the main thread does everything but ServiceSounds and delivers callbacks
// (DispatchEvents, from Tick on every second frame) without the manager's mutex held, so a
// callback may start and stop sounds. The manager's recursive mutex guards the instance
// set, the event queue and the volumes as the sound thread reads them; it is always taken
// before a spooler's mutex. Made by the engine main after the renderer, deleted by the
// platform facade; without a sound device everything works, only the output is missing.
class TSoundManager : public TMasterVolumeControl {
public:
    // Opens the output and starts the sound thread.
    TSoundManager();
    // With startServiceThread false the caller drives ServiceSounds itself.
    explicit TSoundManager(bool startServiceThread);
    // Stops the thread, stops every instance, drops queued events undelivered, then closes
    // the output.
    ~TSoundManager() override;
    TSoundManager(const TSoundManager&) = delete;
    TSoundManager& operator=(const TSoundManager&) = delete;

    // Null before construction and after destruction.
    static TSoundManager* GetInstance();
    static bool IsAvailable() { return true; }

    // Once per frame; dispatches the events on every second call.
    void Tick();
    // The sound thread's pass.
    void ServiceSounds();
    void DispatchEvents();

    void AddInstance(const std::shared_ptr<TSoundInstance>& instance);
    void QueueEvent(const TSoundEvent& event);
    // Stops the instances of the group (every instance for -1) at once and drops them.
    void StopGroup(int group);
    void PauseAll(bool paused);
    bool IsPausedAll() const { return m_pausedAll; }
    void UnregisterCallBack(TSoundCallBack* callBack);

    // Master x the group's volume; -1 gives the master volume. Main thread, no lock.
    float GetGroupVolume(int group) const;
    // The same under the manager's mutex, for the sound thread and new instances.
    float GetGroupVolumeLocked(int group) const;
    // Volumes are linear gains, kept within 0..1.
    void SetMasterVolume(float volume) override;
    float GetMasterVolume() const override { return GetGroupVolume(-1); }
    void SetGroupVolume(int group, float volume);
    void ApplyVolumes();
    void SetInstanceSound(
        const std::shared_ptr<TSoundInstance>& instance, const std::shared_ptr<TSound>& sound);

    TMutex& GetMutex() const { return *m_mutex; }
    std::size_t GetInstanceCount() const;
    std::size_t GetQueuedEventCount() const;

private:
    using TInstanceSet
        = std::set<std::shared_ptr<TSoundInstance>, std::owner_less<std::shared_ptr<TSoundInstance>>>;

    static void DeliverEvent(const TSoundEvent& event, bool& keep);

    std::deque<TSoundEvent*> m_events;
    std::unique_ptr<TSoundManagerData> m_device;
    bool m_pausedAll = false;
    std::unique_ptr<TSoundThread> m_thread;
    float m_masterVolume = 1.0f;
    std::map<int, float> m_groupVolumes;
    TInstanceSet m_instances;
    std::unique_ptr<TMutex> m_mutex;
};

} // namespace Velt
