#pragma once

#include "core/foundation/TString.h"

#include <memory>

namespace Velt {
class TSound;
} // namespace Velt

// Short sound effects played by name from the game-wide asset map (SetGameAssetMap). The
// caller keeps nothing: a started effect plays to its end under the sound manager, and two
// calls with one name overlap. Main thread.

// The sound stored in the game-wide asset map under name (loaded first when the map
// auto-loads; "Sound asset not found: <name>" is logged when it stays missing); null
// without a map or such a sound.
std::shared_ptr<Velt::TSound> GetGameSound(const Velt::TString& name);

// Plays the sound once (or looping) without fade-in; a missing sound plays nothing.
void PlaySoundEffect(const Velt::TString& name, bool loop);
