/*
 * Plays a sound by name, looking it up on first use and keeping the result in a map.
 */
#include "platform/TUiSoundBridge.h"

#include "core/sound/TSound.h"
#include "core/sound/TSoundManager.h"

namespace Velt {

TUiSoundBridge::TUiSoundBridge() = default;

TUiSoundBridge::~TUiSoundBridge() = default;

void TUiSoundBridge::PlayOnce(const TString& name)
{
    if (TSoundManager::GetInstance() == nullptr) {
        return;
    }
    auto found = m_sounds.find(name);
    if (found == m_sounds.end()) {
        // A null result is stored too, so a name without a sound is not looked up again.
        found = m_sounds.emplace(name, TSound::Get(name, false)).first;
    }
    if (found->second != nullptr) {
        found->second->Play(false, 0.0f);
    }
}

} // namespace Velt
