/*
 * Supplies the common parts of a 3 x 3 light floor: picture names, light positions, the backdrop
 * sprite, the tile grid and two text helpers. The functions keep no state of their own; the asset
 * map passed in links them, since PreloadMinigameFloor adds the pictures under the same names that
 * the backdrop and the lights use later.
 */
#include "game/minigames/MinigameFloor.h"

#include "core/graphics/TSprite.h"
#include "core/graphics/assets/TAssetMap.h"
#include "game/framework/app/GameText.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/FloorGrid.h"
#include "game/minigames/MinigameResultPanel.h"

using namespace Velt;

namespace {

// Indexed by cell, which runs down a column before moving right: cell 5 is column 1, row 2, hence
// orange. Light blue stands twice, so cells 1 and 6 share their pictures.
const char* const kFloorLightColours[kMinigameFloorCells]
    = {"beige", "lightblue", "pink", "purple", "green", "orange", "lightblue", "yellow", "blue"};
const char kFloorBackdrop[] = "minigames/minigame_bg.png";

constexpr float kFloorCellWidth = 158.0f;
constexpr float kFloorCellHeight = 144.0f;
const TVec2 kFloorGridOrigin(250.0f, 150.0f);
constexpr float kFloorGridStep = 150.0f;

constexpr int kFloorReportTitleSize = 18;
constexpr int kFloorReportTitleWidth = 200;
constexpr int kFloorReportTextSize = 18;

} // namespace

TString MinigameFloorLight(int cell, const char* state)
{
    return TString::Format("minigames/%s_%s.png", kFloorLightColours[cell], state);
}

// Column 1, row 1 is the middle of the screen, so column 2, row 0 gives (400 + 158, 300 - 144) =
// (558, 156).
TVec2 MinigameFloorCellPoint(int column, int row)
{
    return TVec2(400.0f + kFloorCellWidth * float(column - 1), 300.0f + kFloorCellHeight * float(row - 1));
}

void PreloadMinigameFloor(TAssetMap& assets)
{
    for (int cell = 0; cell < kMinigameFloorCells; ++cell) {
        assets.AddAsset(MinigameFloorLight(cell, "off"), nullptr, false);
        assets.AddAsset(MinigameFloorLight(cell, "on"), nullptr, false);
    }
    assets.AddAsset(kFloorBackdrop, nullptr, false);
}

std::shared_ptr<TSprite> MakeMinigameFloorBackdrop(TAssetMap& assets)
{
    std::shared_ptr<TSprite> backdrop = TSprite::Create(0, assets.GetTexture(kFloorBackdrop));
    backdrop->GetSpec().transform.m[2].x = 400.0f;
    backdrop->GetSpec().transform.m[2].y = 300.0f;
    return backdrop;
}

std::shared_ptr<FloorGrid> MakeMinigameFloorGrid()
{
    auto grid = std::make_shared<FloorGrid>();
    grid->SetShape(kFloorGridOrigin, TVec2(kFloorGridStep, 0.0f), TVec2(0.0f, kFloorGridStep));
    grid->SetSize(kMinigameFloorColumns, kMinigameFloorRows);
    return grid;
}

void RestyleMinigameFloorReport(MinigameResultPanel& result)
{
    TextPackage& title = *result.GetTitle();
    title.SetSize(kFloorReportTitleSize);
    title.SetWidth(kFloorReportTitleWidth);
    result.GetText()->SetSize(kFloorReportTextSize);
}

// Marks count from 1 in list order, so a translation may place "[2]" before "[1]" and still get
// the right values.
TString FillMinigameLabel(const char* label, std::initializer_list<TString> values)
{
    TString text = GetLocalizedString(label);
    int mark = 1;
    for (const TString& value : values) {
        ReplaceFirst(text, TString::Format("[%d]", mark++), value);
    }
    return text;
}
