/*
 * Connects the main thread, which starts and stops sounds and sets volumes, with the sound thread
 * that keeps them running. ServiceSounds pushes the current volume into each instance, services it
 * and drops finished ones. Completion events enter through QueueEvent and wait until Tick has
 * DispatchEvents pass them to DeliverEvent on the caller's thread. The volume setters store a
 * clamped value and then call ApplyVolumes, so a change does not wait for the next service pass.
 * The queue holds its events as owning raw pointers: whoever takes one out must delete it or put
 * it back.
 */
#include "core/sound/TSoundManager.h"

#include "core/foundation/TClock.h"
#include "core/foundation/TMutex.h"
#include "core/foundation/TMutexLock.h"
#include "core/foundation/TSettings.h"
#include "core/sound/TSoundCallBack.h"
#include "core/sound/TSoundEvent.h"
#include "core/sound/TSoundInstance.h"
#include "core/sound/TSoundManagerData.h"
#include "core/sound/TSoundThread.h"

#include <algorithm>
#include <atomic>

namespace Velt {

namespace {

// Atomic because spoolers fetch the manager on the sound thread, while the main thread sets and
// clears it.
std::atomic<TSoundManager*> g_instance{nullptr};
int g_tickCounter = 0;

} // namespace

TSoundManager::TSoundManager() : TSoundManager(true)
{}

TSoundManager::TSoundManager(bool startServiceThread)
{
    g_instance.store(this);
    // Every manager's first tick is the one that does not dispatch.
    g_tickCounter = 0;
    m_mutex = std::make_unique<TMutex>();
    m_device = std::make_unique<TSoundManagerData>();
    if (startServiceThread) {
        m_thread = std::make_unique<TSoundThread>(*this);
        m_thread->Start(0);
    }
}

TSoundManager::~TSoundManager()
{
    // The thread goes first so that no service pass runs while the rest is torn down; the mutex
    // goes last because StopGroup still locks it.
    m_thread.reset();
    StopGroup(-1);
    while (!m_events.empty()) {
        delete m_events.back();
        m_events.pop_back();
    }
    m_instances.clear();
    m_device.reset();
    m_mutex.reset();
    // A manager made later may have replaced this one, and its registration must survive.
    if (g_instance.load() == this) {
        g_instance.store(nullptr);
    }
}

TSoundManager* TSoundManager::GetInstance()
{
    return g_instance.load();
}

void TSoundManager::Tick()
{
    // The counter goes 0, 1, 0, so calls 2, 4, 6 and so on dispatch.
    if (g_tickCounter == 1) {
        g_tickCounter = 0;
        DispatchEvents();
    } else {
        ++g_tickCounter;
    }
}

void TSoundManager::ServiceSounds()
{
    TMutexLock lock(m_mutex.get(), TMutex::kWaitForever);
    for (auto it = m_instances.begin(); it != m_instances.end();) {
        // This copy keeps the instance alive past the erase below, until the end of the loop body.
        const std::shared_ptr<TSoundInstance> instance = *it;
        if (instance == nullptr) {
            ++it;
        } else if (instance->IsDonePlaying()) {
            it = m_instances.erase(it);
        } else {
            instance->SetVolume(GetGroupVolumeLocked(instance->GetGroup()));
            instance->Service();
            ++it;
        }
    }
}

void TSoundManager::DeliverEvent(const TSoundEvent& event, bool& keep)
{
    keep = false;
    const std::shared_ptr<TSoundInstance> instance = event.instance;
    if (instance == nullptr || instance->GetSound() == nullptr || event.callBack == nullptr) {
        return;
    }
    // Due time 0 marks a source that ended with another one following; other values are
    // milliseconds on the instance's clock. An event due at 2500 is kept while the clock shows
    // 2400 and delivered from 2500 on.
    if (event.dueTime == 0) {
        event.callBack->OnSourceFinished(instance);
    } else if (event.dueTime > instance->GetClock()->GetTime()) {
        keep = true;
    } else {
        event.callBack->OnDonePlaying(instance);
    }
}

void TSoundManager::DispatchEvents()
{
    m_mutex->Lock(TMutex::kWaitForever);
    // Taking the count up front gives each waiting event one look per call: kept events go to the
    // back, and events queued by callbacks wait for the next dispatch. The empty test covers a
    // callback that drains the queue itself.
    const std::size_t count = m_events.size();
    for (std::size_t i = 0; i < count && !m_events.empty(); ++i) {
        TSoundEvent* event = m_events.front();
        m_events.pop_front();
        m_mutex->Unlock();
        bool keep = false;
        DeliverEvent(*event, keep);
        if (!keep) {
            delete event;
        }
        m_mutex->Lock(TMutex::kWaitForever);
        if (keep) {
            m_events.push_back(event);
        }
    }
    m_mutex->Unlock();
}

void TSoundManager::AddInstance(const std::shared_ptr<TSoundInstance>& instance)
{
    TMutexLock lock(m_mutex.get(), TMutex::kWaitForever);
    m_instances.insert(instance);
}

void TSoundManager::QueueEvent(const TSoundEvent& event)
{
    // The sound thread arrives here with the mutex already held by ServiceSounds, so the mutex has
    // to be recursive.
    TMutexLock lock(m_mutex.get(), TMutex::kWaitForever);
    m_events.push_back(new TSoundEvent(event));
}

void TSoundManager::StopGroup(int group)
{
    TMutexLock lock(m_mutex.get(), TMutex::kWaitForever);
    for (auto it = m_instances.begin(); it != m_instances.end();) {
        const std::shared_ptr<TSoundInstance> instance = *it;
        if (instance != nullptr && (group == -1 || instance->GetGroup() == group)) {
            instance->Stop(0.0f);
            it = m_instances.erase(it);
        } else {
            ++it;
        }
    }
}

void TSoundManager::PauseAll(bool paused)
{
    if (paused == m_pausedAll) {
        return;
    }
    m_pausedAll = paused;
    TMutexLock lock(m_mutex.get(), TMutex::kWaitForever);
    for (const std::shared_ptr<TSoundInstance>& instance : m_instances) {
        instance->SetSystemPaused(paused);
    }
}

void TSoundManager::UnregisterCallBack(TSoundCallBack* callBack)
{
    TMutexLock lock(m_mutex.get(), TMutex::kWaitForever);
    for (const std::shared_ptr<TSoundInstance>& instance : m_instances) {
        if (instance->GetCallBack() == callBack) {
            instance->SetCallBack(nullptr);
        }
    }
    // Queued events stay in place with a null callback, which makes DeliverEvent drop them.
    for (TSoundEvent* event : m_events) {
        if (event->callBack == callBack) {
            event->callBack = nullptr;
        }
    }
}

float TSoundManager::GetGroupVolume(int group) const
{
    if (group == -1) {
        return m_masterVolume;
    }
    const auto found = m_groupVolumes.find(group);
    return found != m_groupVolumes.end() ? m_masterVolume * found->second : m_masterVolume;
}

float TSoundManager::GetGroupVolumeLocked(int group) const
{
    TMutexLock lock(m_mutex.get(), TMutex::kWaitForever);
    const auto found = m_groupVolumes.find(group);
    return found != m_groupVolumes.end() ? m_masterVolume * found->second : m_masterVolume;
}

void TSoundManager::SetMasterVolume(float volume)
{
    {
        TMutexLock lock(m_mutex.get(), TMutex::kWaitForever);
        m_masterVolume = std::clamp(volume, 0.0f, 1.0f);
    }
    ApplyVolumes();
}

void TSoundManager::SetGroupVolume(int group, float volume)
{
    {
        TMutexLock lock(m_mutex.get(), TMutex::kWaitForever);
        m_groupVolumes[group] = std::clamp(volume, 0.0f, 1.0f);
    }
    ApplyVolumes();
}

void TSoundManager::ApplyVolumes()
{
    TMutexLock lock(m_mutex.get(), TMutex::kWaitForever);
    for (const std::shared_ptr<TSoundInstance>& instance : m_instances) {
        instance->SetVolume(GetGroupVolumeLocked(instance->GetGroup()));
    }
}

void TSoundManager::SetInstanceSound(
    const std::shared_ptr<TSoundInstance>& instance, const std::shared_ptr<TSound>& sound)
{
    // A null sound leaves the instance's present one in place, so a queued source without a sound
    // changes nothing.
    if (instance != nullptr && sound != nullptr) {
        instance->SetSound(sound);
    }
}

std::size_t TSoundManager::GetInstanceCount() const
{
    TMutexLock lock(m_mutex.get(), TMutex::kWaitForever);
    return m_instances.size();
}

std::size_t TSoundManager::GetQueuedEventCount() const
{
    TMutexLock lock(m_mutex.get(), TMutex::kWaitForever);
    return m_events.size();
}

} // namespace Velt
