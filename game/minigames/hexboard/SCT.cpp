// The window of the hex-board dice game: construction, the tick, drawing and input.
#include "game/minigames/hexboard/SCT.h"

#include "core/foundation/Log.h"
#include "core/foundation/TSettings.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TSprite.h"
#include "core/ui/TWindowManager.h"
#include "game/framework/app/GameApplication.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameText.h"
#include "game/framework/app/Scoped2dBlock.h"
#include "game/framework/effects/ScreenTransition.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/GSActor.h"
#include "game/framework/world/PaperAnimation.h"
#include "game/minigames/hexmap/HexGameTexts.h"
#include "game/minigames/kit/MinigameBackdrop.h"
#include "game/screens/shared/ScreenPause.h"

using namespace Velt;

VG_DEFINE_MINIGAME_WINDOW_CLASS(SCT);

namespace {

// The live window behind GetCurrent: the constructor sets it and the destructor clears it. It does
// not own the window.
SCT* g_liveHexBoardGame = nullptr;

const TVec2 kDiePosition(200.0f, 565.0f);

const char* const kSctPreloads[] = {"minigames/sct/dice/dice1.png", "minigames/sct/dice/dice2.png",
    "minigames/sct/dice/dice3.png", "minigames/sct/dice/dice4.png", "minigames/sct/dice/dice5.png",
    "minigames/sct/dice/dice6.png", "minigames/sct/dice/blur.xml", "minigames/sct/flags/dogflag.png",
    "minigames/sct/flags/heroflag.png", "minigames/sct/flags/manxflag.png", kMinigameBackdrop, nullptr};

const TPoint kHumanStart(3, 4);
const TPoint kComputerStart(3, 2);

} // namespace

SCT::SCT() : MinigameWindow(MinigameClass::kSCT)
{
    g_liveHexBoardGame = this;
    SetSetting("vsync", "1");
    // Must come before the textures below and in BuildPlayers are fetched from mAssets.
    PreloadAssets();
    mBackground = MakeMinigameBackdrop(mAssets);
    mDie = std::make_shared<GSActor>();
    mDie->GetSprite()->SetTexture(mAssets.GetTexture("minigames/sct/dice/dice6.png"));
    mDie->SetSpriteOffset(kDiePosition);
    mBlur = std::make_shared<PaperAnimation>();
    mBlur->SetSpriteOffset(kDiePosition);
    mBlur->SetActive(false);
    mTitleLine = MakeHexGameTitle(GetLocalizedString("sct"));
    mHelpLine = MakeHexGameHelpLine(GetLocalizedString("sct_help_2"));
    mBoard.Build();
    BuildPlayers();
    ScreenTransition::UncoverCurrent(kUncoverSeconds);
    // The turn starts before the two starting cities are placed. The board and the player list
    // have to be ready by here, since CreateCity refuses a player outside the list or a point off
    // the grid.
    StartNextTurn();
    CreateCity(kHuman, kHumanStart.x, kHumanStart.y);
    CreateCity(kComputer, kComputerStart.x, kComputerStart.y);
}

SCT::~SCT()
{
    // If a newer game has already taken the pointer, destroying the older one must not clear it.
    if (g_liveHexBoardGame == this) {
        g_liveHexBoardGame = nullptr;
    }
}

SCT* SCT::GetCurrent()
{
    return g_liveHexBoardGame;
}

void SCT::PreloadAssets()
{
    mAssets.AddAssets(kSctPreloads);
}

void SCT::BuildPlayers()
{
    GameApplication* application = GameApplication::GetInstance();
    SctPlayer human;
    human.name = application != nullptr ? application->GetCurrentUserName() : TString();
    human.flag = mAssets.GetTexture("minigames/sct/flags/heroflag.png");
    human.colour = TColor(0.0f, 0.0f, 1.0f, 1.0f);
    human.index = kHuman;
    SctPlayer computer;
    computer.name = GetLocalizedString("sct_comp_3");
    computer.flag = mAssets.GetTexture("minigames/sct/flags/dogflag.png");
    computer.index = kComputer;
    // The list order has to match kHuman = 0 and kComputer = 1, because player numbers are used as
    // positions in this list.
    mPlayers = {human, computer};
}

// ---- the tick ----

bool SCT::Animate()
{
    if (TWindowManager* manager = GetWindowManager()) {
        manager->SetDirty();
    }
    const float dt = ClampedFrameTime(mClock);
    mPaws.Update(dt);
    UpdateRoll(dt);
    if (ScreenTransition* transition = ScreenTransition::GetCurrent()) {
        transition->Update(dt);
    }
    // The OK press is only remembered by OnObjectReleased and acted on here, so the window stays
    // open until a running transition ends. The early return keeps queued commands from running
    // once the window has been told to close.
    if (mOkPressed && !ScreenTransition::IsCurrentRunning()) {
        PopParentModal(this);
        return true;
    }
    // Needs both flags: mGameOver stays set, and mDialogShown keeps later ticks from opening the
    // dialog and crediting the win again.
    if (mGameOver && !mDialogShown) {
        OpenEndDialog();
    }
    // Queued commands go through OnGameMessage, so the computer's paced steps and outside text
    // commands share one handler.
    mCommands.RunDue(dt, [this](const TString& command) { OnGameMessage(command); });
    return true;
}

void SCT::UpdateRoll(float dt)
{
    if (mRollTime > 0.0f) {
        mRollTime -= dt;
        mBlur->Update(dt);
    }
    // A separate test rather than an else, so the blur is switched off in the same tick that uses
    // up the roll time.
    if (mRollTime <= 0.0f) {
        mBlur->SetActive(false);
    }
}

void SCT::OpenEndDialog()
{
    ShowResult(GetLocalizedString("sct"), GetLocalizedString(mHumanWon ? "sct_win" : "sct_loose"));
    // The win is credited before LogGameEnd runs, so the logged money includes the prize: 250
    // before the win is logged as 350.
    if (mHumanWon) {
        CreditWin();
    }
    mDialogShown = true;
    LogGameEnd();
}

void SCT::LogGameEnd() const
{
    GameBase* game = GameBase::GetInstance();
    // Without a game object the line is still logged, with 0 for the money.
    const int money = game != nullptr ? game->GetRecord().Money_Available : 0;
    if (mHumanWon) {
        const int wins = game != nullptr ? game->GetIntMetric(kWinsMetric) : 0;
        LogMessage(TString::Format("The hex-board game was won, the money is now %d and counter 4 is %d", money, wins));
    } else {
        LogMessage(TString::Format("The hex-board game was lost, the money is still %d", money));
    }
}

void SCT::CreditWin()
{
    GameBase* game = GameBase::GetInstance();
    if (game == nullptr) {
        return;
    }
    game->IncrementMetric(kWinsMetric);
    // The count is taken once, before the loop, and the metric then rises by one per blocked
    // computer; with the single computer built here that is at most one step.
    for (int blocked = CountBlockedComputers(); blocked > 0; --blocked) {
        game->IncrementMetric(kBlockedComputersMetric);
    }
    game->AddMoney(kWinPrize);
    // Saving comes last so that the raised metrics and the prize are both in what is saved.
    game->SaveSettings();
}

// ---- drawing ----

void SCT::Draw()
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (renderer == nullptr) {
        return;
    }
    Scoped2dBlock block(renderer);
    const TDrawSpec identity = IdentitySpec();
    mPaws.Draw(identity);
    mBackground->Draw(identity, -1);
    mBoard.Draw(identity);
    // Markers are shown only on the human's turn, so the targets worked out for the computer stay
    // invisible.
    if (mCurrentPlayer == kHuman) {
        for (const RoadTarget& target : mRoadTargets) {
            target.marker->Draw(identity);
        }
        for (const CityTarget& target : mCityTargets) {
            target.marker->Draw(identity);
        }
    }
    mDie->Draw(identity);
    // Drawn after the die at the same position, so the blur covers it while the roll lasts.
    if (mRollTime > 0.0f) {
        mBlur->Draw(identity);
    }
    DrawTextWithTransform(identity, mTitleLine.get());
    DrawTextWithTransform(identity, mHelpLine.get());
    DrawFrameControlsAndTrophies(identity);
}

// ---- input ----

void SCT::OnObjectReleased(const std::shared_ptr<MouseObject>& released)
{
    if (mDialogShown) {
        // Once true it stays true, so a later click elsewhere cannot cancel the closing. The null
        // test keeps an empty release from matching a missing OK button.
        mOkPressed = mOkPressed || (released != nullptr && released == GetResultPanel().GetOkButton());
        return;
    }
    if (released == nullptr) {
        return;
    }
    if (released == mDie) {
        HumanRollDice();
        return;
    }
    for (const RoadTarget& target : mRoadTargets) {
        if (target.marker == released) {
            // Copied because target refers into mRoadTargets; a reference would dangle if the list
            // were cleared during the calls below. The return matters for the same reason: the
            // loop must not go on over a changed list.
            const BoardEdge edge = target.edge;
            CreateRoad(mCurrentPlayer, edge);
            StartNextTurn();
            return;
        }
    }
    for (const CityTarget& target : mCityTargets) {
        if (target.marker == released) {
            // Copied out of mCityTargets for the same reason as the edge above.
            const TPoint point = target.point;
            CreateCity(mCurrentPlayer, point.x, point.y);
            StartNextTurn();
            return;
        }
    }
    // Reached only when neither the die nor a marker was released, which leaves the pause and skip
    // buttons.
    AnswerFrameButton(released);
}

bool SCT::OnKeyDown(std::uint8_t key, std::uint32_t /*modifiers*/)
{
    // Only the pause key acts, yet other keys are reported as handled too, whereas OnKeyPress
    // answers false for them.
    if (key == kPauseKey) {
        SwallowPauseKeyCharacter();
        OpenPauseDialogOver(this);
    }
    return true;
}

bool SCT::OnKeyPress(int character)
{
    if (character != kPauseKey) {
        return false;
    }
    OpenPauseDialogOver(this);
    return true;
}
