// The window of the road-laying game: construction, the tick, drawing and input.
#include "game/minigames/roadlaying/LineGame.h"

#include "core/foundation/TRand15.h"
#include "core/foundation/TSettings.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TSprite.h"
#include "core/ui/TWindowManager.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameText.h"
#include "game/framework/app/Scoped2dBlock.h"
#include "game/framework/app/ScriptThread.h"
#include "game/framework/effects/ScreenTransition.h"
#include "game/framework/effects/TrophyShow.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/GSActor.h"
#include "game/minigames/hexmap/City.h"
#include "game/minigames/hexmap/HexLattice.h"
#include "game/minigames/hexmap/HexTerrain.h"
#include "game/minigames/hexmap/Road.h"
#include "game/screens/shared/ScreenTextLook.h"

using namespace Velt;

VG_DEFINE_MINIGAME_WINDOW_CLASS(LineGame);

namespace {

LineGame* g_liveLineGame = nullptr;

constexpr int kLineEscapeKey = 27;
constexpr int kLineCentred = 1;
constexpr ScreenTextLook kLineTitleLook{"fonts/advert.mvec", 44, 700, 10, 20, 30, 0, 0, 0, 0};
constexpr ScreenTextLook kLineInfoLook{"fonts/advert.mvec", 24, 700, 10, 20, 30, 0, 0, 0, 0};
constexpr int kLineResultTextSize = 18;
constexpr int kLineResultTitleWidth = 200;

const char* const kLinePreloads[] = {
    "minigames/sct/flags/heroflag.png", "minigames/sct/flags/manxflag.png", "minigames/minigame_bg.png", nullptr};

// The kinds of the seven hexes, drawn without replacement.
const int kLineHexKinds[HexTerrain::kKindCount] = {1, 0, 2, 3, 4, 5, 6};

} // namespace

LineGame::LineGame() : MinigameWindow(MinigameClass::kLineGame)
{
    g_liveLineGame = this;
    SetSetting("vsync", "1");
    mAssets.AddAssets(kLinePreloads);
    mBackground = TSprite::Create(0, mAssets.GetTexture("minigames/minigame_bg.png"));
    mBackground->GetSpec().transform.m[2] = TVec3(400.0f, 300.0f, 1.0f);
    MinigameResultPanel& result = GetResultPanel();
    result.GetTitle()->SetSize(kLineResultTextSize);
    result.GetTitle()->SetWidth(kLineResultTitleWidth);
    result.GetText()->SetSize(kLineResultTextSize);
    mTitleText = MakeScreenText(kLineTitleLook, GetLocalizedString("lg_title"), 400, 23, kLineCentred, kLineCentred);
    mInfoText = MakeScreenText(kLineInfoLook, GetLocalizedString("lg_desc_1"), 400, 565, kLineCentred, kLineCentred);
    BuildBoard();
    BuildPlayers();
    UncoverTransition();
    StartNextTurn();
}

LineGame::~LineGame()
{
    if (g_liveLineGame == this) {
        g_liveLineGame = nullptr;
    }
}

LineGame* LineGame::GetCurrent()
{
    return g_liveLineGame;
}

void LineGame::BuildBoard()
{
    mGrid = std::make_shared<FloorGrid>();
    mGrid->SetShape(HexLattice::Origin(), HexLattice::XStep(), HexLattice::YStep());
    mGrid->SetSize(HexLattice::kGridSize, HexLattice::kGridSize);
    std::vector<int> kinds(std::begin(kLineHexKinds), std::end(kLineHexKinds));
    for (const TPoint& centre : HexLattice::kHexCentres) {
        auto hex = std::make_shared<HexTerrain>();
        const std::size_t pick = std::size_t(TRand15::GetInstance().Next()) % kinds.size();
        hex->SetKind(kinds[pick]);
        kinds.erase(kinds.begin() + std::ptrdiff_t(pick));
        hex->SetTile(mGrid, centre.x, centre.y);
        mHexes.push_back(hex);
    }
}

void LineGame::BuildPlayers()
{
    LineGamePlayer human;
    human.flag = mAssets.GetTexture("minigames/sct/flags/heroflag.png");
    human.colour = TColor(0.0f, 0.0f, 1.0f, 1.0f);
    LineGamePlayer computer;
    computer.flag = mAssets.GetTexture("minigames/sct/flags/manxflag.png");
    mPlayers = {human, computer};
}

void LineGame::UncoverTransition()
{
    ScreenTransition* transition = ScreenTransition::GetCurrent();
    if (transition == nullptr) {
        return;
    }
    const int type = transition->GetType();
    if (type % 2 == 0 && type != ScreenTransition::kNone) {
        transition->Start(type + 1, kUncoverSeconds);
    }
}

bool LineGame::IsTransitionRunning() const
{
    const ScreenTransition* transition = ScreenTransition::GetCurrent();
    return transition != nullptr && !transition->IsFinished();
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
    if (mOkPressed && !IsTransitionRunning()) {
        PopParentModal(this);
        return true;
    }
    if (mGameOver && !GetResultPanel().IsShown()) {
        EndGame();
    }
    RunQueuedCommands(dt);
    return true;
}

void LineGame::EndGame()
{
    const TString text = GetLocalizedString(mWon ? "lg_win" : "lg_loose");
    ShowResult(GetLocalizedString("lg_title"), text);
    if (mWon) {
        if (GameBase* game = GameBase::GetInstance()) {
            game->IncrementMetric(kWinsMetric);
            for (int opponent = CountPlayersWithoutClaims(); opponent > 0; --opponent) {
                game->IncrementMetric(kShutoutMetric);
            }
        }
    }
    ReportGameEnd(mWon, mWon ? kWinCash : 0);
}

void LineGame::RunQueuedCommands(float dt)
{
    if (mCommandDelay > 0.0f) {
        mCommandDelay -= dt;
    }
    while (mCommandDelay <= 0.0f && !mCommands.empty()) {
        const TString command = mCommands.front();
        mCommands.erase(mCommands.begin());
        OnGameMessage(command);
    }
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
    for (const std::shared_ptr<HexTerrain>& hex : mHexes) {
        hex->Draw(identity);
    }
    for (const std::shared_ptr<Road>& road : mRoads) {
        road->Draw(identity);
    }
    for (const std::shared_ptr<City>& flag : mFlags) {
        flag->Draw(identity);
    }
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
            StartNextTurn();
            return;
        }
    }
    if (released == GetPauseButton()) {
        SetPaused(true);
    } else if (released == GetSkipButton()) {
        OnGameMessage("skip");
    }
}

bool LineGame::OnKeyDown(std::uint8_t key, std::uint32_t /*modifiers*/)
{
    if (key == kLineEscapeKey) {
        if (TWindowManager* manager = GetWindowManager()) {
            manager->RunScriptInWindow(this, OpenDialogInScriptThread("scripts/pause.lua"));
        }
        return true;
    }
    DebugPanel* panel = DebugPanel::GetInstance();
    if (panel == nullptr) {
        return false;
    }
    panel->OnKey(key);
    return true;
}
