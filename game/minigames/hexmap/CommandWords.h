#pragma once

#include "core/foundation/TString.h"
#include "game/framework/app/GameText.h"

// The minigames' text commands: takes the next word off the rest of a command and reads it
// as a number from its first character, so that a missing or non-numeric word reads 0.
inline int TakeNumberWord(Velt::TString& rest)
{
    Velt::TString remaining;
    const Velt::TString word = SplitFirstWord(rest, remaining);
    rest = remaining;
    return word.ToInt();
}
