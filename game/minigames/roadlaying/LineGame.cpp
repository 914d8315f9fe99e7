// The window of the road-laying game: construction, the tick, drawing and input.
#include "game/minigames/roadlaying/LineGame.h"

#include "core/foundation/TSettings.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TSprite.h"
#include "core/ui/TWindowManager.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameText.h"
#include "game/framework/app/Scoped2dBlock.h"
#include "game/framework/effects/ScreenTransition.h"
#include "game/framework/effects/TrophyShow.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/GSActor.h"
#include "game/minigames/hexmap/HexGameTexts.h"
#include "game/minigames/kit/MinigameBackdrop.h"
#include "game/screens/shared/ScreenPause.h"

using namespace Velt;

VG_DEFINE_MINIGAME_WINDOW_CLASS(LineGame);

namespace {

// Set by the constructor and cleared by the destructor, so GetCurrent gives the window built last
// as long as that one lives.
LineGame* g_liveLineGame = nullptr;

const char* const kLinePreloads[]
    = {"minigames/sct/flags/heroflag.png", "minigames/sct/flags/manxflag.png", kMinigameBackdrop, nullptr};

} // namespace

LineGame::LineGame() : MinigameWindow(MinigameClass::kLineGame)
{
    g_liveLineGame = this;
    SetSetting("vsync", "1");
    mAssets.AddAssets(kLinePreloads);
    mBackground = MakeMinigameBackdrop(mAssets);
    mTitleText = MakeHexGameTitle(GetLocalizedString("lg_title"));
    mInfoText = MakeHexGameHelpLine(GetLocalizedString("lg_desc_1"));
    // The board and the players must stand before StartNextTurn: it walks the hexes for free
    // segments and takes a remainder by the number of players, which would be zero. It starts from
    // player -1 and so hands the first turn to player 0, the human.
    mBoard.Build();
    BuildPlayers();
    ScreenTransition::UncoverCurrent(kUncoverSeconds);
    StartNextTurn();
}

LineGame::~LineGame()
{
    // If another window was built before this one goes, the pointer is already that window's and
    // must stay.
    if (g_liveLineGame == this) {
        g_liveLineGame = nullptr;
    }
}

LineGame* LineGame::GetCurrent()
{
    return g_liveLineGame;
}

void LineGame::BuildPlayers()
{
    // The order of the list gives the player numbers: the human is 0 and the computer 1, as kHuman
    // and kComputer expect. The computer keeps the default white tint.
    LineGamePlayer human;
    human.flag = mAssets.GetTexture("minigames/sct/flags/heroflag.png");
    human.colour = TColor(0.0f, 0.0f, 1.0f, 1.0f);
    LineGamePlayer computer;
    computer.flag = mAssets.GetTexture("minigames/sct/flags/manxflag.png");
    mPlayers = {human, computer};
}

// ---- the tick ----

bool LineGame::Animate()
{
    if (TWindowManager* manager = GetWindowManager()) {
        manager->SetDirty();
    }
    const float dt = ClampedFrameTime(mClock);
    mPaws.Update(dt);
    if (ScreenTransition* transition = ScreenTransition::GetCurrent()) {
        transition->Update(dt);
    }
    // The click on OK only sets a flag; the window closes here, in the tick, and the return skips
    // any command still waiting in the queue.
    if (mOkPressed && !ScreenTransition::IsCurrentRunning()) {
        PopParentModal(this);
        return true;
    }
    // StartNextTurn only sets mGameOver. EndGame then shows the result panel, and the shown panel
    // keeps this branch from counting and reporting the game again.
    if (mGameOver && !GetResultPanel().IsShown()) {
        EndGame();
    }
    // A queued command goes through OnGameMessage like one sent from outside; this is how the
    // computer's delayed move gets played.
    mCommands.RunDue(dt, [this](const TString& command) { OnGameMessage(command); });
    return true;
}

void LineGame::EndGame()
{
    const TString text = GetLocalizedString(mWon ? "lg_win" : "lg_loose");
    ShowResult(GetLocalizedString("lg_title"), text);
    if (mWon) {
        if (GameBase* game = GameBase::GetInstance()) {
            game->IncrementMetric(kWinsMetric);
            // With two players this runs at most once, when the computer holds no hex.
            for (int opponent = CountPlayersWithoutClaims(); opponent > 0; --opponent) {
                game->IncrementMetric(kShutoutMetric);
            }
        }
    }
    ReportGameEnd(mWon, mWon ? kWinCash : 0);
}

// ---- drawing ----

void LineGame::Draw()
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
    // Targets exist on the computer's turn too, since AiPlayRoad draws its segment from them; they
    // are just not shown.
    if (mCurrentPlayer == kHuman) {
        for (const RoadTarget& target : mRoadTargets) {
            target.marker->Draw(identity);
        }
    }
    DrawTextWithTransform(identity, mTitleText.get());
    DrawTextWithTransform(identity, mInfoText.get());
    DrawFrameControls(identity);
    if (ScreenTransition* transition = ScreenTransition::GetCurrent()) {
        transition->Draw();
    }
    if (TrophyShow* trophies = TrophyShow::GetInstance()) {
        trophies->Draw(identity);
    }
}

// ---- input ----

void LineGame::OnObjectReleased(const std::shared_ptr<MouseObject>& released)
{
    if (GetResultPanel().IsShown()) {
        // Once set, the flag stays: a later click beside OK, while a transition delays the
        // closing, does not take it back.
        mOkPressed = mOkPressed || (released != nullptr && released == GetResultPanel().GetOkButton());
        return;
    }
    if (released == nullptr) {
        return;
    }
    for (const RoadTarget& target : mRoadTargets) {
        if (target.marker == released) {
            const BoardEdge segment = target.segment;
            CreateRoad(mCurrentPlayer, segment);
            // This empties and refills mRoadTargets, the list being walked, so the loop must be
            // left right after it. The segment was copied for the same reason.
            StartNextTurn();
            return;
        }
    }
    AnswerFrameButton(released);
}

bool LineGame::OnKeyDown(std::uint8_t key, std::uint32_t /*modifiers*/)
{
    if (key == kPauseKey) {
        SwallowPauseKeyCharacter();
        OpenPauseDialogOver(this);
        return true;
    }
    DebugPanel* panel = DebugPanel::GetInstance();
    if (panel == nullptr) {
        return false;
    }
    panel->OnKey(key);
    return true;
}
