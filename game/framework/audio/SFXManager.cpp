/*
 * Maps group numbers to effect names and plays one of a group's names at random. The constructor
 * copies a fixed table into one vector per group; PlayRandom picks from it through GetGroup and
 * hands the name to PlaySoundEffect, which finds the sound itself.
 */
#include "game/framework/audio/SFXManager.h"

#include "core/foundation/TPlatform.h"
#include "game/framework/audio/SoundEffect.h"

using namespace Velt;

namespace {

SFXManager* g_sfxManager = nullptr;

// The one effect of each group, by group number.
const char* const kGroupEffects[SFXManager::kGroupCount] = {
    "audio/sfx/kitten_cry.ogg",
    "audio/sfx/kitten_happy.ogg",
    "audio/sfx/kitten_meow.ogg",
    "audio/sfx/kitten_pickup.ogg",
    "audio/sfx/kitten_replace.ogg",
    "audio/sfx/puppy_happy.ogg",
    "audio/sfx/puppy_happy.ogg",
    "audio/sfx/puppy_happy.ogg",
    "audio/sfx/puppy_happy.ogg",
    "audio/sfx/skunk_happy.ogg",
    "audio/sfx/skunk_happy.ogg",
    "audio/sfx/skunk_happy.ogg",
    "audio/sfx/skunk_happy.ogg",
    "audio/sfx/rabbit_bounce.ogg",
    "audio/sfx/rabbit_bounce.ogg",
    "audio/sfx/station_start.ogg",
    "audio/sfx/station_stop.ogg",
};

// GetGroup returns a reference, so a bad group number needs an empty vector that outlives the
// call.
const std::vector<TString> kNoGroup;

} // namespace

SFXManager::SFXManager()
{
    for (int group = 0; group < kGroupCount; ++group) {
        m_groups[group].push_back(kGroupEffects[group]);
    }
    g_sfxManager = this;
}

SFXManager::~SFXManager()
{
    // Only the instance that is still registered clears the pointer.
    if (g_sfxManager == this) {
        g_sfxManager = nullptr;
    }
}

SFXManager* SFXManager::GetInstance()
{
    return g_sfxManager;
}

const std::vector<TString>& SFXManager::GetGroup(int group) const
{
    return group >= 0 && group < kGroupCount ? m_groups[group] : kNoGroup;
}

void SFXManager::PlayRandom(int group)
{
    const std::vector<TString>& names = GetGroup(group);
    TPlatform* platform = TPlatform::GetInstance();
    if (names.empty() || platform == nullptr) {
        return;
    }
    // With one name per group the index is 0 whatever is drawn, but the draw still moves the
    // platform's random sequence on.
    const std::uint32_t index = platform->Random() % std::uint32_t(names.size());
    PlaySoundEffect(names[index], false);
}
