#pragma once

#include "core/foundation/TString.h"

// The asset path of the front-page photo of the newspaper for a 1-based level number
// (entries 0 to 48; 0 is the same picture as 1); the empty text for any other number.
// Pure; any thread.
Velt::TString GetNewsPicture(int levelNumber);
