/*
 * Builds a cabinet of 24 trophies and runs its selection. The constructor creates the background,
 * the OK button, the title and one record per trophy, handing each record's button to the mouse
 * registry and its model to the 3D draw list, while mRecords keeps both under the trophy's number.
 * Mouse events pass through the registry, and a release ends in RunClick, which closes the dialog
 * or calls Select. The index mSelected ties the rest together: Select swaps the active model,
 * Animate turns it and Draw shows its texts.
 */
#include "game/screens/progress/TrophyWindow.h"
#include "game/screens/progress/TrophyAssets.h"

#include "core/graphics/TRenderer.h"
#include "core/graphics/TSprite.h"
#include "core/graphics/TTexture.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/TWindowManager.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameText.h"
#include "game/framework/app/Scoped2dBlock.h"
#include "game/framework/effects/TrophyShow.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/root/ProgressRecord.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/MouseObject3D.h"
#include "game/screens/shared/ScreenTextLook.h"

using namespace Velt;

VG_DEFINE_FACTORY_CLASS_KINDS(TrophyWindow, BaseWindow, TWindow);

namespace {

const TVec2 kCabinetCentre(400.0f, 300.0f);
const TVec2 kOkButtonPosition(390.0f, 535.0f);
constexpr ScreenTextLook kCabinetTitleLook{"fonts/advert.mvec", 44, 800, 210, 231, 236, 2, 51, 159, 214};
constexpr int kTitleX = 185;
constexpr int kTitleY = 115;
constexpr int kTitleCentred = 1;

// The grid: five rows down the left, the bottom of the U, five rows down the right.
constexpr float kCabinetStep = 72.0f;
const TVec2 kGridStart(135.0f, 185.0f);

// The three predicates describe the move from a placed trophy to the next one, not the trophy's
// own place. Trophy 4, for example, is the bottom of the first column, so the step right after it
// belongs to trophy 5.
bool StepsRight(int trophy)
{
    return trophy == 4 || (trophy >= 9 && trophy <= 13) || trophy == 18;
}

bool ReturnsToTop(int trophy)
{
    return trophy == 4 || trophy == 13 || trophy == 18;
}

// Trophy 13 is left out although it lies in the bottom row, because its successor starts a new
// column at the top.
bool StaysInRow(int trophy)
{
    return trophy >= 9 && trophy <= 12;
}

int TrophyStateOf(int trophy)
{
    GameBase* game = GameBase::GetInstance();
    return game != nullptr ? game->GetTrophyState(trophy) : ProgressRecord::kTrophyLocked;
}

} // namespace

TrophyWindow::TrophyWindow()
{
    mObjects.Clear();
    BuildBackground();
    BuildOkButton();
    mTitle = MakeScreenText(
        kCabinetTitleLook, GetLocalizedString("medals"), kTitleX, kTitleY, kTitleCentred, kTitleCentred);
    BuildRecords();
    if (GetTrophyStateLook(TrophyStateOf(0)).won) {
        mRecords[0].model->SetActive(true);
    }
}

TrophyWindow::~TrophyWindow() = default;

// Walks the grid from trophy 0, making one move for each trophy before the wanted one. Trophy 5
// takes four steps down to y 473, then one right and back to the top, which gives (207, 185);
// trophy 10 is at (279, 473), 14 at (567, 185) and 23 at (639, 473). Zero or a negative index
// gives the start point.
TVec2 TrophyWindow::GridPosition(int trophy)
{
    TVec2 position = kGridStart;
    for (int placed = 0; placed < trophy; ++placed) {
        if (StepsRight(placed)) {
            position.x += kCabinetStep;
        }
        if (ReturnsToTop(placed)) {
            position.y = kGridStart.y;
        } else if (!StaysInRow(placed)) {
            position.y += kCabinetStep;
        }
    }
    return position;
}

void TrophyWindow::BuildBackground()
{
    mBackground = TSprite::Create(0, TTexture::Get("trophies/trophies_bg.png"));
    mBackground->GetSpec().transform.m[2].x = kCabinetCentre.x;
    mBackground->GetSpec().transform.m[2].y = kCabinetCentre.y;
}

void TrophyWindow::BuildOkButton()
{
    mOkButton = std::make_shared<SpriteButton>();
    mOkButton->SetLabel(GetLocalizedString("ok"));
    TextPackage& label = *mOkButton->GetLabelPackage();
    // The fill colour is passed as bytes, but the outline as fractions, so its red of 51 becomes
    // 0.2.
    label.SetColorBytes(kCabinetTitleLook.red, kCabinetTitleLook.green, kCabinetTitleLook.blue);
    label.SetOutlineColor(kCabinetTitleLook.outlineRed / 255.0f, kCabinetTitleLook.outlineGreen / 255.0f,
        kCabinetTitleLook.outlineBlue / 255.0f, 1.0f);
    label.SetOutlineWidth(1);
    label.SetFont(kCabinetTitleLook.font);
    mOkButton->SetSpriteOffset(kOkButtonPosition);
    mObjects.AddUnnamed(mOkButton);
}

// The record stored in mRecords must refer to the same button and model that were registered here:
// RunClick compares button pointers, and Select switches the drawn model through the record.
void TrophyWindow::BuildRecords()
{
    const TrophyRecord::Frames frames{TTexture::Get("trophies/trophy_button_up.png"),
        TTexture::Get("trophies/trophy_button_hover.png"), TTexture::Get("trophies/trophy_button_down.png")};
    for (int trophy = 0; trophy < kTrophyCount; ++trophy) {
        TrophyRecord record = TrophyRecord::Make(trophy, TrophyStateOf(trophy), GridPosition(trophy), frames);
        mDraw3D.Add(Draw3DEntry::Of(record.model));
        mObjects.AddUnnamed(record.button);
        mRecords[std::size_t(trophy)] = record;
    }
}

void TrophyWindow::Init(TWindowStyle& style)
{
    BaseWindow::Init(style);
    SetAnimInterval(kTickMs, 1);
    if (TModalWindow* modal = GetModalParent()) {
        modal->SetFocusChild(this);
    }
}

float TrophyWindow::NextFrameTime()
{
    // The clock of the game object comes first, so the window's own clock counts only while there
    // is no game object.
    GameBase* game = GameBase::GetInstance();
    return ClampedFrameTime(game != nullptr ? game->GetFrameClock() : mFrameClock);
}

bool TrophyWindow::Animate()
{
    const float dt = NextFrameTime();
    mPaws.Update(dt);
    mDraw3D.SortEntries(dt);
    mSpinAngle += dt;
    // Subtracting whole turns keeps the remainder, so the model does not jump at the wrap: 6.30
    // becomes about 0.017.
    while (mSpinAngle > kFullTurn) {
        mSpinAngle -= kFullTurn;
    }
    // The index needs no check here because Select, which alone changes it, rejects values outside
    // the array.
    mRecords[std::size_t(mSelected)].model->SetRotationY(mSpinAngle);
    if (TWindowManager* manager = GetWindowManager()) {
        manager->SetDirty();
    }
    return true;
}

void TrophyWindow::Draw()
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (renderer == nullptr) {
        return;
    }
    Scoped2dBlock block(renderer);
    const TDrawSpec identity = IdentitySpec();
    mPaws.Draw(identity);
    mBackground->Draw(identity, -1);
    mTitle->Draw(0, 0, 1.0f, 1.0f);
    mOkButton->Draw(identity);
    for (const TrophyRecord& record : mRecords) {
        // Each icon follows its own button, so that the button picture does not cover it.
        record.button->Draw(identity);
        record.icon->Draw(identity);
    }
    const TrophyRecord& selected = mRecords[std::size_t(mSelected)];
    for (const std::shared_ptr<TextPackage>& text :
        {selected.nameText, selected.descriptionText, selected.medalText}) {
        text->Draw(0, 0, 1.0f, 1.0f);
    }
    if (TrophyShow* trophies = TrophyShow::GetInstance()) {
        trophies->Draw(identity);
    }
    // The 2D block has to end before the models are drawn. If the renderer is still in 2D
    // afterwards, the models are left out for this frame.
    block.Leave();
    if (!renderer->IsIn2d()) {
        mDraw3D.DrawEntries();
    }
}

bool TrophyWindow::OnMouseDown(const TPoint& point)
{
    mLastPointer = point;
    mButtonDown = true;
    mObjects.OnMouseDown(point, IdentitySpec());
    return true;
}

bool TrophyWindow::OnMouseMove(const TPoint& point)
{
    mLastPointer = point;
    mObjects.OnMouseMove(point, IdentitySpec(), mButtonDown);
    return true;
}

bool TrophyWindow::OnMouseUp(const TPoint& point)
{
    mLastPointer = point;
    mButtonDown = false;
    mObjects.OnMouseUp(point, IdentitySpec());
    // The registry handles the release first, then the object it reports as hovered is acted on.
    // This stays the last step because the OK button pops the window's dialog.
    RunClick(mObjects.GetHovered());
    return true;
}

void TrophyWindow::RunClick(const std::shared_ptr<MouseObject>& released)
{
    if (released == nullptr) {
        return;
    }
    if (released == mOkButton) {
        PopParentModal(this);
        return;
    }
    for (int trophy = 0; trophy < kTrophyCount; ++trophy) {
        if (released == mRecords[std::size_t(trophy)].button) {
            Select(trophy);
            return;
        }
    }
}

void TrophyWindow::Select(int trophy)
{
    if (trophy < 0 || trophy >= kTrophyCount) {
        return;
    }
    // The old model is switched off before the index changes. Selecting the current trophy again
    // switches its model off and on, so it ends up active.
    mRecords[std::size_t(mSelected)].model->SetActive(false);
    mSelected = trophy;
    MouseObject3D& model = *mRecords[std::size_t(mSelected)].model;
    model.SetActive(true);
    model.SetRotationY(mSpinAngle);
}
