/*
 * Routes both finish notifications into OnSoundEvent with their event code, so a subclass need
 * only override that one method to receive both.
 */
#include "core/sound/TSoundCallBack.h"

#include "core/sound/TSoundManager.h"

namespace Velt {

TSoundCallBack::~TSoundCallBack()
{
    if (TSoundManager* manager = TSoundManager::GetInstance()) {
        manager->UnregisterCallBack(this);
    }
}

void TSoundCallBack::OnSourceFinished(const std::shared_ptr<TSoundInstance>& instance)
{
    OnSoundEvent(instance, kSourceFinished);
}

void TSoundCallBack::OnDonePlaying(const std::shared_ptr<TSoundInstance>& instance)
{
    OnSoundEvent(instance, kDonePlaying);
}

} // namespace Velt
