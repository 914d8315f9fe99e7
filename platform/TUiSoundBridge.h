#pragma once

#include "core/ui/TUiSoundPlayer.h"

#include <map>
#include <memory>

namespace Velt {

class TSound;

// Plays the widgets' named sounds through the sound manager. Each name is looked up once
// (TSound::Get, loading in the background) and the sound is kept for the bridge's life, so a
// button's click plays from memory after its first use. Without a sound manager, or for a
// name without a sound file, nothing plays. The engine installs one bridge while the sound
// manager lives. Main thread only.
class TUiSoundBridge : public TUiSoundPlayer {
public:
    TUiSoundBridge();
    ~TUiSoundBridge() override;

    void PlayOnce(const TString& name) override;

private:
    std::map<TString, std::shared_ptr<TSound>> m_sounds;
};

} // namespace Velt
