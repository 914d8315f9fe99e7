/*
 * Finds sounds by name in the game-wide asset map and starts them, keeping no reference after the
 * call.
 */
#include "game/framework/audio/SoundEffect.h"

#include "core/graphics/assets/TAssetMap.h"
#include "core/sound/TSound.h"
#include "core/sound/TSoundInstance.h"
#include "game/framework/app/GameDraw.h"

using namespace Velt;

std::shared_ptr<TSound> GetGameSound(const TString& name)
{
    TAssetMap* map = GetGameAssetMap();
    if (map == nullptr) {
        return nullptr;
    }
    // The static cast does no check itself; it relies on the lookup being restricted to TSound's
    // class id.
    return std::static_pointer_cast<TSound>(map->FindTyped(name, &TSound::ClassId, "Sound asset not found: %s"));
}

void PlaySoundEffect(const TString& name, bool loop)
{
    if (const std::shared_ptr<TSound> sound = GetGameSound(name)) {
        // The sound manager keeps the instance until it ends.
        sound->Play(loop, 0.0f);
    }
}
