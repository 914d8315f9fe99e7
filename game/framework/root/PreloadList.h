#pragma once

#include "core/foundation/TString.h"

#include <vector>

// The assets that the loading screen loads before the first screen opens, in load order:
// every pet model with its motions, the trophies, the sound effects, and the pictures of
// the shop, its staff and its furniture (379 names). A model file's name carries the item
// it stands for: "<MaxScene>" for the model of its scene, "<animation>" for its motion.
std::vector<Velt::TString> GetPreloadNames();
