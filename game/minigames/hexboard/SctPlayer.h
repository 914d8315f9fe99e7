#pragma once

#include "core/foundation/TColor.h"
#include "core/foundation/TString.h"

#include <memory>

namespace Velt {
class TTexture;
}

// One player of the hex-board dice game: the name shown, the flag its cities show, the tint
// of its roads, its place in the player list and its score (the cities it has founded).
// Plain value.
struct SctPlayer {
    Velt::TString name;
    std::shared_ptr<Velt::TTexture> flag;
    Velt::TColor colour = Velt::TColor(1.0f, 1.0f, 1.0f, 1.0f);
    int index = 0;
    int score = 0;
};
