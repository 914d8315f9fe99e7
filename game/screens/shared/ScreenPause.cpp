/*
 * Opens the pause dialog, pauses or resumes the music and restarts the frame clock for screens
 * that pass in their window and clock.
 */
#include "game/screens/shared/ScreenPause.h"

#include "core/ui/TWindowManager.h"
#include "game/framework/app/ScriptThread.h"
#include "game/framework/audio/MusicManager.h"
#include "game/framework/root/GameBase.h"

using namespace Velt;

// Returns a reference, so that PauseScreen clears the started flag on the clock itself and not on
// a copy.
FrameTimer& ScreenFrameClock(FrameTimer& ownClock)
{
    GameBase* game = GameBase::GetInstance();
    return game != nullptr ? game->GetFrameClock() : ownClock;
}

void OpenPauseDialogOver(TWindow* window)
{
    if (TWindowManager* manager = GetWindowManager()) {
        manager->RunScriptInWindow(window, OpenDialogInScriptThread("scripts/pause.lua"));
    }
}

void PauseScreen(TWindow* screen, bool pause, FrameTimer& ownClock)
{
    if (pause) {
        OpenPauseDialogOver(screen);
    }
    if (MusicManager* music = MusicManager::GetInstance()) {
        music->SetPaused(pause);
    }
    ScreenFrameClock(ownClock).started = false;
}
