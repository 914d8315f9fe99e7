#pragma once

#include "core/graphics/assets/TAssetMap.h"
#include "game/framework/audio/MusicManager.h"
#include "game/framework/audio/SFXManager.h"

// The game's sound side as its root object holds it: the game-wide asset map (auto-load on,
// installed with SetGameAssetMap while this object lives) filled at start with the sound
// effects of the pets and the work stations, the music player and the sound-effect
// manager. Made by the init callback after the engine's sound manager exists and deleted by
// the shutdown callback before it goes. Main thread.
class GameAudio {
public:
    GameAudio();
    ~GameAudio();
    GameAudio(const GameAudio&) = delete;
    GameAudio& operator=(const GameAudio&) = delete;

    Velt::TAssetMap& GetAssetMap() { return m_assets; }
    MusicManager& GetMusic() { return m_music; }
    SFXManager& GetEffects() { return m_effects; }

private:
    void PreloadEffects();

    Velt::TAssetMap m_assets;
    MusicManager m_music;
    SFXManager m_effects;
};
