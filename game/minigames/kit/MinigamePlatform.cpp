/*
 * Drives a minigame level from a window that lies under the minigame. As long as there is no win,
 * a tick runs the launch command; the minigame above reports back through the current-platform
 * pointer. A win is saved at once, but the next tick queues the following screen and closes the
 * dialog, whereas a skip saves, queues and closes in a single call. A loss only raises a counter,
 * so a later tick opens the minigame again.
 */
#include "game/minigames/kit/MinigamePlatform.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TSprite.h"
#include "core/ui/TWindowManager.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameText.h"
#include "game/framework/app/Scoped2dBlock.h"
#include "game/framework/app/ScriptThread.h"
#include "game/framework/audio/MusicManager.h"
#include "game/framework/effects/TrophyShow.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/MouseObject.h"
#include "game/minigames/kit/MinigameButton.h"
#include "game/minigames/kit/MinigameLaunch.h"
#include "game/screens/shared/ScreenTextLook.h"

using namespace Velt;

VG_DEFINE_MINIGAME_WINDOW_CLASS(MinigamePlatform);

namespace {

MinigamePlatform* g_currentPlatform = nullptr;

constexpr int kLastLevel = 47;
constexpr int kQuestionCentred = 1;
constexpr ScreenTextLook kQuestionLook{"fonts/advert.mvec", 20, 250, 10, 20, 30, 0, 0, 0, 0};

// The level's record after a win and after a skip.
LevelData WonRecord(int cash)
{
    // Built from defaults and this win's cash alone; nothing of the level's earlier record is
    // carried over.
    LevelData record;
    record.completed = true;
    record.expertCompleted = true;
    record.bestCash = cash;
    record.goal = 1;
    record.expertGoal = 1;
    return record;
}

LevelData SkippedRecord()
{
    // The cash of 1 reaches the goal of 1 but not the expert goal of 2, in keeping with
    // expertCompleted, which is left at its default.
    LevelData record;
    record.completed = true;
    record.bestCash = 1;
    record.goal = 1;
    record.expertGoal = 2;
    return record;
}

} // namespace

MinigamePlatform::MinigamePlatform() : MinigameFrame(MinigameClass::kMinigamePlatform)
{
    g_currentPlatform = this;
    mBackground = TSprite::Create(0, GetGameTexture("backgrounds/gamebackground"));
    // The last row of the matrix carries the position, so the background is placed at (400, 300).
    mBackground->GetSpec().transform.m[2].x = 400.0f;
    mBackground->GetSpec().transform.m[2].y = 300.0f;
    mBackground->GetSpec().transform.m[2].z = 1.0f;
    if (MusicManager* music = MusicManager::GetInstance()) {
        music->PlayTrack(kMusicTrack, kMusicMode, false);
    }
    BuildQuestionPanel();
}

MinigamePlatform::~MinigamePlatform()
{
    if (g_currentPlatform == this) {
        g_currentPlatform = nullptr;
    }
}

MinigamePlatform* MinigamePlatform::GetCurrent()
{
    return g_currentPlatform;
}

void MinigamePlatform::BuildQuestionPanel()
{
    mQuestionPanel = std::make_shared<MouseObject>();
    mQuestionPanel->GetSprite()->SetTexture(GetGameTexture("backgrounds/dialog"));
    mQuestionPanel->SetSpriteOffset(TVec2(400.0f, 300.0f));
    mQuestion = MakeScreenText(
        kQuestionLook, GetLocalizedString("skip_minigames"), 400, 300, kQuestionCentred, kQuestionCentred);
    mYesButton = MakeMinigameButton("yes", TVec2(325.0f, 400.0f));
    mNoButton = MakeMinigameButton("no", TVec2(475.0f, 400.0f));
    GetMouseObjects().AddUnnamed(mYesButton);
    GetMouseObjects().AddUnnamed(mNoButton);
}

bool MinigamePlatform::Animate()
{
    // The returned frame time is not needed here; the call matters for the auto-pause flag and for
    // keeping the frame clock running.
    BeginTick();
    TWindowManager* manager = GetWindowManager();
    // The win is already recorded by OnMinigameFinished. Returning from this branch keeps the tick
    // from launching the won minigame again.
    if (mWinCount > 0) {
        QueueNextScreen();
        if (manager != nullptr) {
            PopParentModal(this);
        }
        return true;
    }
    if (!mQuestionShown) {
        LaunchMinigame();
    }
    if (manager != nullptr) {
        manager->SetDirty();
    }
    return true;
}

void MinigamePlatform::LaunchMinigame()
{
    GameBase* game = GameBase::GetInstance();
    TWindowManager* manager = GetWindowManager();
    // Without a game the level counts as -1, and (-1 + 1) / 4 gives choice 0, which has no
    // command. Level 10 gives 11 / 4 = 2, the second choice, "scripts/hpc.lua"; level 46 gives 12,
    // "scripts/cat_n_sneak.lua".
    const TString command = GetPlatformLaunchCommand(ChoosePlatformMinigame(game != nullptr ? game->GetPlayLevel() : -1));
    if (manager != nullptr && !command.IsEmpty()) {
        manager->RunScriptInWindow(this, InScriptThread(command));
    }
}

void MinigamePlatform::QueueNextScreen()
{
    GameBase* game = GameBase::GetInstance();
    if (game == nullptr) {
        return;
    }
    // Tested before the replay flag, so a replay of the last level queues the credits too, ahead
    // of the progress screen.
    if (game->GetPlayLevel() == kLastLevel) {
        game->QueueDialog("scripts/credits.lua");
        game->QueueDialog("scripts/progress.lua");
    } else if (game->GetRecord().IsReplay) {
        game->QueueDialog("scripts/progress.lua");
    } else {
        game->QueueDialog("scripts/newsblurb.lua");
    }
}

void MinigamePlatform::OnMinigameFinished(int cash)
{
    // Raised before the check for a game, because Animate closes the dialog on this count even
    // when there is nothing to record in.
    ++mWinCount;
    mLastCash = cash;
    GameBase* game = GameBase::GetInstance();
    if (game == nullptr) {
        return;
    }
    game->GetRecord().LevelStartMode = 0;
    const int level = game->GetPlayLevel();
    // A copy taken before SetLevelData replaces the record, since both counters depend on the
    // state before this win. A level skipped earlier and won now raises only the expert counter; a
    // level already won raises neither.
    const LevelData before = game->GetLevelData(level);
    if (!before.completed) {
        game->IncrementMetric(kLevelsPassedMetric);
    }
    if (!before.expertCompleted) {
        game->IncrementMetric(kExpertLevelsMetric);
    }
    game->AddMoney(cash);
    game->SetLevelData(level, WonRecord(cash));
    game->SaveSettings();
}

void MinigamePlatform::OnMinigameSkipped()
{
    if (GameBase* game = GameBase::GetInstance()) {
        game->GetRecord().LevelStartMode = 0;
        const int level = game->GetPlayLevel();
        // Has to be read before SkippedRecord is stored, which marks the level as completed.
        if (!game->GetLevelData(level).completed) {
            game->IncrementMetric(kLevelsPassedMetric);
        }
        game->SetLevelData(level, SkippedRecord());
        game->SaveSettings();
        QueueNextScreen();
    }
    // Stands outside the check for a game, so a skip closes the dialog in any case. The win count
    // stays 0, so Animate does not queue a second screen.
    PopParentModal(this);
}

void MinigamePlatform::OnGameMessage(TString message)
{
    TString rest;
    if (SplitFirstWord(message, rest) == TString("quit")) {
        PopParentModal(this);
    }
}

bool MinigamePlatform::OnOtherKey(int /*character*/)
{
    return true;
}

void MinigamePlatform::Draw()
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (renderer == nullptr) {
        return;
    }
    Scoped2dBlock block(renderer);
    const TDrawSpec identity = IdentitySpec();
    mBackground->Draw(identity, -1);
    if (mQuestionShown) {
        mQuestionPanel->Draw(identity);
        mYesButton->Draw(identity);
        mNoButton->Draw(identity);
        mQuestion->Draw(0, 0, 1.0f, 1.0f);
    }
    // Drawn last so that a trophy lies over the background and the panel.
    if (TrophyShow* trophies = TrophyShow::GetInstance()) {
        trophies->Draw(identity);
    }
}
