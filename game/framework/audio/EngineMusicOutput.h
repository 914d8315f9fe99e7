#pragma once

#include "game/framework/audio/MusicOutput.h"

// The music player's sound services on the engine: sounds through TSound::Get (queued for
// loading, loaded when first played), instances through TSound::Play and their own stop,
// pause and callback operations (fade 0), volumes through the sound manager, which may be
// missing (then volumes are not set). Completion callbacks arrive on the main thread.
class EngineMusicOutput : public MusicOutput {
public:
    std::shared_ptr<Velt::TSound> GetSound(const Velt::TString& name) override;
    std::shared_ptr<Velt::TSoundInstance> Play(Velt::TSound& sound, bool loop) override;
    void Stop(Velt::TSoundInstance& instance) override;
    void SetPaused(Velt::TSoundInstance& instance, bool pause) override;
    void SetCallBack(Velt::TSoundInstance& instance, Velt::TSoundCallBack* callBack) override;
    void SetGroupVolume(int group, float volume) override;
};
