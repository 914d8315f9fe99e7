/*
 * Looks up an upgrade's price, texts and picture name in one constant table. The index is checked
 * first; a valid one either yields the price directly or has its label number built into a name,
 * which the two text functions then pass to the string table.
 */
#include "game/screens/upgrades/UpgradeTable.h"

#include "game/framework/app/GameText.h"

using namespace Velt;

namespace {

struct UpgradeRow {
    int labelNumber;
    int price;
};

// By index: the number that the upgrade's labels and picture carry, and its price.
constexpr UpgradeRow kUpgrades[kUpgradeTableSize] = {
    {15, 125}, {14, 300}, {3, 225}, {4, 225}, {30, 450}, {5, 225}, {6, 150}, {7, 300}, {31, 600}, {8, 375},
    {9, 375}, {10, 375}, {11, 450}, {32, 900}, {12, 525}, {13, 525}, {2, 525}, {1, 600}, {16, 600}, {17, 600},
    {18, 600}, {19, 725}, {20, 600}, {21, 900}, {22, 900}, {33, 2400}, {23, 1050}, {24, 1200}, {25, 1350},
    {26, 1500}, {27, 1650}, {28, 1950}, {29, 2400}};

bool IsListedUpgrade(int upgrade)
{
    return upgrade >= 0 && upgrade < kUpgradeTableSize;
}

// Reads the table without a check, so a caller must test the index with IsListedUpgrade first.
// Index 2 carries the label number 3, so its picture becomes "shopping/up_3.png".
TString NumberedName(const char* prefix, int upgrade, const char* suffix)
{
    return TString::Format("%s%d%s", prefix, kUpgrades[upgrade].labelNumber, suffix);
}

} // namespace

int GetUpgradePrice(int upgrade)
{
    return IsListedUpgrade(upgrade) ? kUpgrades[upgrade].price : kUnknownUpgradePrice;
}

TString GetUpgradeNameLabel(int upgrade)
{
    return IsListedUpgrade(upgrade) ? GetLocalizedString(NumberedName("upgrade_name_", upgrade, "")) : TString();
}

TString GetUpgradeDescriptionLabel(int upgrade)
{
    return IsListedUpgrade(upgrade) ? GetLocalizedString(NumberedName("upgrade_dec_", upgrade, "")) : TString();
}

TString GetUpgradePicture(int upgrade)
{
    return IsListedUpgrade(upgrade) ? NumberedName("shopping/up_", upgrade, ".png") : TString();
}
