/*
 * Forwards the music player's calls one to one to the engine's sound classes and keeps no state of
 * its own. Each fade argument is 0.0f, so starts, stops and pauses take effect at once.
 */
#include "game/framework/audio/EngineMusicOutput.h"

#include "core/sound/TSound.h"
#include "core/sound/TSoundInstance.h"
#include "core/sound/TSoundManager.h"

using namespace Velt;

std::shared_ptr<TSound> EngineMusicOutput::GetSound(const TString& name)
{
    return TSound::Get(name, false);
}

std::shared_ptr<TSoundInstance> EngineMusicOutput::Play(TSound& sound, bool loop)
{
    return sound.Play(loop, 0.0f);
}

void EngineMusicOutput::Stop(TSoundInstance& instance)
{
    instance.Stop(0.0f);
}

void EngineMusicOutput::SetPaused(TSoundInstance& instance, bool pause)
{
    instance.SetPaused(pause, 0.0f);
}

void EngineMusicOutput::SetCallBack(TSoundInstance& instance, TSoundCallBack* callBack)
{
    instance.SetCallBack(callBack);
}

void EngineMusicOutput::SetGroupVolume(int group, float volume)
{
    // The manager is looked up on each call, so a volume sent while none exists is simply dropped.
    if (TSoundManager* manager = TSoundManager::GetInstance()) {
        manager->SetGroupVolume(group, volume);
    }
}
