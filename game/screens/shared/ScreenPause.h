#pragma once

#include "game/framework/app/FrameTimer.h"

namespace Velt {
class TWindow;
}

// The pause and frame time that the full-screen screens between levels share. Main thread.

// The game object's frame clock; the screen's own clock while there is no game object.
FrameTimer& ScreenFrameClock(FrameTimer& ownClock);

// Opens "scripts/pause.lua" over the window, in the window script's waiting thread; nothing
// without a window manager.
void OpenPauseDialogOver(Velt::TWindow* window);

// Pausing opens the pause dialog over the screen (OpenPauseDialogOver); both ways the music pauses or resumes
// and the frame clock restarts, so that the first tick afterwards counts one short step instead of the time
// spent paused.
void PauseScreen(Velt::TWindow* screen, bool pause, FrameTimer& ownClock);
