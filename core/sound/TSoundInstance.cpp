/*
 * Controls one playing sound by combining its spooler, clock and pause flags. User and system
 * pause are kept apart, and the spooler is resumed only when neither is set. Stopping sets a flag
 * that the pause methods test first, so a stopped instance cannot be resumed. Clock and callback
 * changes take the spooler's mutex, which the sound thread holds while it updates.
 */
#include "core/sound/TSoundInstance.h"

#include "core/foundation/Log.h"
#include "core/foundation/TClock.h"
#include "core/foundation/TMutexLock.h"
#include "core/foundation/TSettings.h"
#include "core/sound/TSound.h"
#include "core/sound/TSoundEvent.h"
#include "core/sound/TSoundManager.h"
#include "core/sound/TSoundSpooler.h"

namespace Velt {

namespace {

bool HoldsSoundsWeakly()
{
    return IsSettingEnabled("warnondeadsound");
}

} // namespace

TSoundInstance::TSoundInstance(const std::shared_ptr<TSound>& sound, bool loop)
    : m_loop(loop),
      m_group(sound != nullptr ? sound->GetGroup() : 0),
      m_clock(TClock::Create()),
      m_sound(sound)
{
    if (HoldsSoundsWeakly()) {
        m_weakSound = sound;
        // Kept for the log line in IsDonePlaying, which is written when the sound itself is gone.
        m_soundName = sound != nullptr ? sound->GetName() : TString();
        m_sound.reset();
    }
    m_spooler = std::make_unique<TSoundSpooler>(
        m_clock, sound != nullptr ? sound->GetDataSource() : nullptr, sound, loop);
}

TSoundInstance::~TSoundInstance()
{
    // The spooler goes first, while the clock it was given is still held here.
    m_spooler.reset();
}

void TSoundInstance::AttachSpooler()
{
    m_spooler->SetOwner(shared_from_this());
}

void TSoundInstance::Start(float fadeInSeconds)
{
    TSoundManager* manager = TSoundManager::GetInstance();
    SetSystemPaused(manager != nullptr && manager->IsPausedAll());
    if (!m_systemPaused) {
        m_spooler->Play(true, fadeInSeconds);
    }
    m_userPaused = false;
    TMutexLock lock(&m_spooler->GetMutex(), TMutex::kWaitForever);
    m_clock->Reset();
    m_clock->Start();
}

void TSoundInstance::SetClockRunning(bool running)
{
    // The sound thread reads the clock inside the spooler's update, under its mutex.
    TMutexLock lock(&m_spooler->GetMutex(), TMutex::kWaitForever);
    if (running) {
        m_clock->Start();
    } else {
        m_clock->Pause();
    }
}

void TSoundInstance::Stop(float fadeSeconds)
{
    m_stopped = true;
    m_spooler->Stop(fadeSeconds);
}

void TSoundInstance::SetPaused(bool pause, float fadeSeconds)
{
    // After Stop, a pause request cuts short a stop fade still running, and a resume request is
    // ignored.
    if (m_stopped) {
        if (pause) {
            Stop(0.0f);
        }
        return;
    }
    if (m_userPaused == pause) {
        return;
    }
    m_userPaused = pause;
    // Only the flag changes during a system pause; SetSystemPaused reads it when that pause ends.
    if (m_systemPaused) {
        return;
    }
    m_spooler->SetPaused(pause, fadeSeconds);
    SetClockRunning(!pause);
}

void TSoundInstance::SetSystemPaused(bool pause)
{
    if (m_stopped) {
        if (pause) {
            Stop(0.0f);
        }
        return;
    }
    if (m_systemPaused == pause) {
        return;
    }
    m_systemPaused = pause;
    // A user-paused spooler is paused already and has to stay so when the system pause ends.
    if (!m_userPaused) {
        m_spooler->SetPaused(pause, 0.0f);
    }
    SetClockRunning(!pause);
}

void TSoundInstance::SetVolume(float gain)
{
    m_spooler->SetVolume(gain);
}

bool TSoundInstance::Service()
{
    return m_spooler->Update(false);
}

// Ungrouped one-shot sounds are judged by the spooler alone; looping or grouped ones are also
// ended when their weakly held sound has expired.
bool TSoundInstance::IsDonePlaying()
{
    if (GetGroup() == 0 && !m_loop) {
        return m_spooler->IsDone();
    }
    if (HoldsSoundsWeakly() && m_weakSound.expired()) {
        LogMessage(TString::Printf("TSoundInstance[%p:%s]::IsDonePlaying() notices no owner - calls Kill.",
            static_cast<void*>(this), m_soundName.c_str()));
        Stop(0.0f);
        return true;
    }
    return m_spooler->IsDone();
}

std::shared_ptr<TSound> TSoundInstance::GetSound() const
{
    // m_weakSound is empty when the sound is held strongly, so lock gives null and m_sound is
    // returned.
    if (std::shared_ptr<TSound> sound = m_weakSound.lock()) {
        return sound;
    }
    return m_sound;
}

void TSoundInstance::SetSound(const std::shared_ptr<TSound>& sound)
{
    if (HoldsSoundsWeakly()) {
        m_weakSound = sound;
    } else {
        m_sound = sound;
    }
}

int TSoundInstance::GetGroup() const
{
    const std::shared_ptr<TSound> sound = GetSound();
    // m_group is the constructor's copy, so a group is still known after the sound has expired.
    return sound != nullptr ? sound->GetGroup() : m_group;
}

TSoundCallBack* TSoundInstance::GetCallBack() const
{
    return m_spooler->GetCallBack();
}

void TSoundInstance::SetCallBack(TSoundCallBack* callBack)
{
    // The lock order of the sound system: the manager's mutex before the spooler's.
    TSoundManager* manager = TSoundManager::GetInstance();
    if (manager != nullptr) {
        manager->GetMutex().Lock(TMutex::kWaitForever);
    }
    {
        TMutexLock spoolerLock(&m_spooler->GetMutex(), TMutex::kWaitForever);
        // Both mutexes stay held from this test to the SetCallBack below, so the sound thread
        // cannot reach the end in between. A 2.5 second sound gives a due time of 2500 ms.
        if (m_spooler->IsEndReached() && manager != nullptr) {
            const std::shared_ptr<TSound> sound = GetSound();
            const std::uint32_t due = sound != nullptr ? std::uint32_t(sound->GetLength() * 1000.0f) : 0u;
            manager->QueueEvent(TSoundEvent{shared_from_this(), callBack, due});
        }
        m_spooler->SetCallBack(callBack);
    }
    if (manager != nullptr) {
        manager->GetMutex().Unlock();
    }
}

} // namespace Velt
