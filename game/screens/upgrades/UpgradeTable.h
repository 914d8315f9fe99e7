#pragma once

#include "core/foundation/TString.h"

// The 33 upgrades of the grooming shop, by their index 0..32 (the order in which the saved
// game keeps their states): price, name, description and picture. The name, the description
// and the picture of one upgrade share a number that differs from the index ("upgrade_name_N",
// "upgrade_dec_N", "shopping/up_N.png"). An index outside 0..32 has the price 10000000 and
// empty texts and picture name. Main thread (the texts come from the string table).

constexpr int kUpgradeTableSize = 33;
constexpr int kUnknownUpgradePrice = 10000000;

// The price in the game's cash units.
int GetUpgradePrice(int upgrade);
// The string-table text of the upgrade's name label.
Velt::TString GetUpgradeNameLabel(int upgrade);
// The string-table text of the upgrade's description label.
Velt::TString GetUpgradeDescriptionLabel(int upgrade);
// The picture's image name itself (not looked up).
Velt::TString GetUpgradePicture(int upgrade);
