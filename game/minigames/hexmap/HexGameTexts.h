#pragma once

#include "core/foundation/TString.h"

#include <memory>

class TextPackage;

// The two texts of a hex game's window, both centred on their point in the advert font: the
// title across the top at (400, 23) and the help line under the board at (400, 565), which
// the game's turns rewrite. Main thread.
std::shared_ptr<TextPackage> MakeHexGameTitle(const Velt::TString& text);
std::shared_ptr<TextPackage> MakeHexGameHelpLine(const Velt::TString& text);
