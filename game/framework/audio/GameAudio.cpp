/*
 * Installs its own asset map as the game-wide one, then loads each sound effect into it before the
 * constructor returns. The effect manager is a member, so its groups are already filled when
 * PreloadEffects reads them.
 */
#include "game/framework/audio/GameAudio.h"

#include "game/framework/app/GameDraw.h"
#include "game/framework/audio/AssetPreloader.h"

#include <set>

GameAudio::GameAudio()
{
    m_assets.SetAutoLoad(true);
    SetGameAssetMap(&m_assets);
    PreloadEffects();
}

GameAudio::~GameAudio()
{
    // Another map may have been installed since; that one stays.
    if (GetGameAssetMap() == &m_assets) {
        SetGameAssetMap(nullptr);
    }
}

void GameAudio::PreloadEffects()
{
    AssetPreloader preloader(&m_assets);
    std::set<Velt::TString> queued;
    for (int group = 0; group < SFXManager::kGroupCount; ++group) {
        for (const Velt::TString& name : m_effects.GetGroup(group)) {
            // Several groups share a file: the 17 groups hold 10 different names, and each is
            // queued once.
            if (queued.insert(name).second) {
                preloader.Add(name);
            }
        }
    }
    while (preloader.LoadNext()) {
    }
}
