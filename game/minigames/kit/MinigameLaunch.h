#pragma once

#include "core/foundation/TString.h"

// The Lua lines that open the minigames, run in the window of the host that opens them.

// The minigame menu's command for menu index 0 to 7 ("DoModal('scripts/cat_slots.lua')"
// and so on, without a trailing ";"); the empty text for any other index.
Velt::TString GetMinigameLaunchCommand(int index);

// The minigame platform's choice for a play level: k = (level + 1) / 4, truncated, and 12
// from level 46 on; 0 (nothing to open) below level 3.
int ChoosePlatformMinigame(int playLevel);

// The platform's command for choice k from 1 to 12 (ending in ";"); the empty text for
// any other k.
Velt::TString GetPlatformLaunchCommand(int choice);
