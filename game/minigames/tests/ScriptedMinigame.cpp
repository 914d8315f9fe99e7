/*
 * Runs a minigame whose result is chosen by the caller instead of played for. A released button
 * and a direct call both end in EndGame, which records the outcome once, shows it and reports it.
 * Ticks only add up played time and ask for a redraw, so time keeps counting after the end.
 */
#include "game/minigames/tests/ScriptedMinigame.h"

#include "core/graphics/TRenderer.h"
#include "core/graphics/TSprite.h"
#include "core/ui/TWindowManager.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameText.h"
#include "game/framework/app/Scoped2dBlock.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/minigames/kit/MinigameButton.h"
#include "game/screens/shared/ScreenTextLook.h"

using namespace Velt;

VG_DEFINE_MINIGAME_WINDOW_CLASS(ScriptedMinigame);

namespace {

constexpr ScreenTextLook kScriptedTitleLook{"fonts/advert.mvec", 44, 800, 10, 20, 30, 0, 0, 0, 0};

std::shared_ptr<SpriteButton> MakeAnswerButton(const char* text, float x)
{
    std::shared_ptr<SpriteButton> button = MakeMinigameButton("ok", TVec2(x, 300.0f));
    button->SetLabel(text);
    return button;
}

} // namespace

ScriptedMinigame::ScriptedMinigame()
    : MinigameWindow(MinigameClass::kCatSlots)
    , mBackground(TSprite::Create(0, GetGameTexture("minigames/minigame_bg.png")))
    , mTitle(MakeScreenText(kScriptedTitleLook, "Win or lose", 400, 25, 1, 1))
    , mWinButton(MakeAnswerButton("Win", 300.0f))
    , mLoseButton(MakeAnswerButton("Lose", 500.0f))
{
    // Centres the background at (400, 300), midway between the buttons at x 300 and 500.
    mBackground->GetSpec().transform.m[2].x = 400.0f;
    mBackground->GetSpec().transform.m[2].y = 300.0f;
    GetMouseObjects().AddUnnamed(mWinButton);
    GetMouseObjects().AddUnnamed(mLoseButton);
}

ScriptedMinigame::~ScriptedMinigame() = default;

bool ScriptedMinigame::Animate()
{
    mPlayedSeconds += BeginMinigameTick();
    // Without a window manager the tick still counts its time and only the redraw request is
    // skipped.
    if (TWindowManager* manager = GetWindowManager()) {
        manager->SetDirty();
    }
    return true;
}

void ScriptedMinigame::Draw()
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (renderer == nullptr) {
        return;
    }
    // Lives to the end of the function, so every draw below falls inside the block; the background
    // goes first to lie beneath the rest.
    Scoped2dBlock block(renderer);
    const TDrawSpec identity = IdentitySpec();
    mBackground->Draw(identity, -1);
    mTitle->Draw(0, 0, 1.0f, 1.0f);
    mWinButton->Draw(identity);
    mLoseButton->Draw(identity);
    DrawFrameControls(identity);
}

void ScriptedMinigame::EndGame(bool won)
{
    if (mEnded) {
        return;
    }
    // Set before the calls below, so a repeated or nested call returns early: EndGame(true) then
    // EndGame(false) leaves mWon true and reports once.
    mEnded = true;
    mWon = won;
    ShowResult("Win or lose", GetLocalizedString(won ? "mini_game_win" : "mini_game_lose"));
    // A loss passes kCash too; only won tells the two apart.
    ReportGameEnd(won, kCash);
}

void ScriptedMinigame::OnGameObjectReleased(const std::shared_ptr<MouseObject>& released)
{
    // Matches by pointer identity; any other released object is ignored.
    if (released == mWinButton) {
        EndGame(true);
    } else if (released == mLoseButton) {
        EndGame(false);
    }
}
