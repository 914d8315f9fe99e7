#include "game/screens/shared/ScreenPause.h"

#include "core/ui/TWindowManager.h"
#include "game/framework/app/ScriptThread.h"
#include "game/framework/audio/MusicManager.h"
#include "game/framework/root/GameBase.h"

using namespace Velt;

FrameTimer& ScreenFrameClock(FrameTimer& ownClock)
{
    GameBase* game = GameBase::GetInstance();
    return game != nullptr ? game->GetFrameClock() : ownClock;
}

void PauseScreen(TWindow* screen, bool pause, FrameTimer& ownClock)
{
    TWindowManager* manager = GetWindowManager();
    if (pause && manager != nullptr) {
        manager->RunScriptInWindow(screen, OpenDialogInScriptThread("scripts/pause.lua"));
    }
    if (MusicManager* music = MusicManager::GetInstance()) {
        music->SetPaused(pause);
    }
    ScreenFrameClock(ownClock).started = false;
}
