/*
 * Gives a minigame its corner buttons, its result panel and its report to the host. A mouse
 * release passes through the frame to OnObjectReleased, which serves pause and skip first, then
 * OK, and leaves other objects to the game's own hook. OK only sets a flag, and the next tick
 * closes the dialog.
 */
#include "game/minigames/kit/MinigameWindow.h"

#include "core/ui/TWindowManager.h"
#include "game/framework/app/GameText.h"
#include "game/framework/effects/TrophyShow.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/minigames/kit/MinigameButton.h"
#include "game/minigames/kit/MinigameMenuHost.h"
#include "game/minigames/kit/MinigamePlatform.h"

using namespace Velt;

VG_DEFINE_UNCREATABLE_CLASS(MinigameWindow, MinigameFrame);

MinigameWindow::MinigameWindow(MinigameClass minigameClass)
    : MinigameFrame(minigameClass)
    , mPauseButton(MakeMinigameCornerButton(kPauseLabel, TVec2(734.0f, 18.0f)))
    , mSkipButton(MakeMinigameCornerButton(kSkipLabel, TVec2(734.0f, 58.0f)))
{
    // A click on the game keeps the keyboard focus here instead of handing it to an ancestor
    // that takes it, so that Escape comes to OnKeyDown.
    AddConstructionFlags(kFlagTakesFocus);
    GetMouseObjects().AddUnnamed(mPauseButton);
    // Decided once, by whether a platform is current at construction; one that appears later does
    // not bring the button back.
    if (MinigamePlatform::GetCurrent() != nullptr) {
        GetMouseObjects().AddUnnamed(mSkipButton);
    } else {
        mSkipButton->SetActive(false);
    }
}

MinigameWindow::~MinigameWindow() = default;

float MinigameWindow::BeginMinigameTick()
{
    // Closing waits for a tick so that the dialog is not taken down in the middle of the mouse
    // event that asked for it.
    if (mCloseRequested && GetWindowManager() != nullptr) {
        PopParentModal(this);
    }
    return BeginTick();
}

void MinigameWindow::OnGameMessage(TString message)
{
    TString rest;
    AnswerQuitOrSkip(SplitFirstWord(message, rest));
}

bool MinigameWindow::OnKeyDown(std::uint8_t key, std::uint32_t /*modifiers*/)
{
    if (key == kPauseKey) {
        // Must come before OnPauseKey, which opens the pause dialog that would otherwise receive
        // the character.
        SwallowPauseKeyCharacter();
    }
    return OnPauseKey(key);
}

bool MinigameWindow::AnswerQuitOrSkip(const TString& word)
{
    if (word == TString("quit")) {
        PopParentModal(this);
        return true;
    }
    if (word == TString("skip")) {
        if (MinigamePlatform* platform = MinigamePlatform::GetCurrent()) {
            platform->OnMinigameSkipped();
        }
        // The word counts as answered even without a platform, where it has no effect.
        return true;
    }
    return false;
}

void MinigameWindow::ShowResult(const TString& title, const TString& text)
{
    mResult.Show(GetMouseObjects(), title, text);
}

void MinigameWindow::ReportGameEnd(bool won, int cash)
{
    // The first report stands. A later one is dropped even if its outcome differs, so the cash of
    // one game cannot be paid twice.
    if (mReported) {
        return;
    }
    mReported = true;
    if (MinigameMenuHost* menu = MinigameMenuHost::GetCurrent()) {
        menu->OnMinigameFinished(won, cash);
    } else if (MinigamePlatform* platform = MinigamePlatform::GetCurrent()) {
        if (won) {
            platform->OnMinigameFinished(cash);
        } else {
            platform->AddLoss();
        }
    }
}

void MinigameWindow::DrawFrameControls(const TDrawSpec& spec)
{
    mPauseButton->Draw(spec);
    mSkipButton->Draw(spec);
    mResult.Draw(spec);
}

void MinigameWindow::DrawFrameControlsAndTrophies(const TDrawSpec& spec)
{
    DrawFrameControls(spec);
    if (TrophyShow* trophies = TrophyShow::GetInstance()) {
        trophies->Draw(spec);
    }
}

bool MinigameWindow::OnMouseUp(const TPoint& point)
{
    MinigameFrame::OnMouseUp(point);
    // Read after the frame has dispatched the release, so a result panel shown by the handler
    // itself already counts in this answer.
    return Acts(GetMouseObjects().GetHovered());
}

bool MinigameWindow::Acts(const std::shared_ptr<MouseObject>& released) const
{
    // With the restriction off, or before the result is shown, even a null object gives true;
    // afterwards only the OK button does.
    return !mOnlyOkAfterResult || !mResult.IsShown() || (released != nullptr && released == mResult.GetOkButton());
}

void MinigameWindow::OnObjectReleased(const std::shared_ptr<MouseObject>& released)
{
    // Null needs its own test, because Acts accepts it while no result restricts the clicks.
    if (released == nullptr || !Acts(released)) {
        return;
    }
    if (AnswerFrameButton(released)) {
        return;
    }
    if (released == mResult.GetOkButton()) {
        mCloseRequested = true;
    } else {
        OnGameObjectReleased(released);
    }
}

bool MinigameWindow::AnswerFrameButton(const std::shared_ptr<MouseObject>& released)
{
    if (released == mPauseButton) {
        SetPaused(true);
        return true;
    }
    if (released == mSkipButton) {
        // Takes the same virtual path as a "skip" message from a script, so an override of
        // OnGameMessage sees the click as well.
        OnGameMessage("skip");
        return true;
    }
    return false;
}

void MinigameWindow::OnGameObjectReleased(const std::shared_ptr<MouseObject>& /*released*/) {}
