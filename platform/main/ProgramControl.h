#pragma once

#include "core/foundation/TPoint.h"

#include <string>

namespace Velt {

// Calls a game makes on the program that RunGame runs: its main loop, its back buffer, its
// device and, for a program's self-test, its window system's input queue. Each call does
// nothing (and returns false where it reports) when no program runs. Main thread only.

// The process arguments as the one command-line text that RunGame takes: separated by
// spaces, the program's own name first.
std::string JoinProgramArguments(int argc, char** argv);

// Ends the main loop with the exit code once the current frame is done.
void QuitGame(int exitCode);
// Clears the whole back buffer.
void ClearBackBuffer(float red, float green, float blue, float alpha);
// The frame being drawn drew nothing: it is not presented and the window keeps showing the
// last frame that was.
void SkipFramePresent();
// Test hook: the next present reports the device lost and the frame after it resets the
// device, so that every release and restore path runs.
void SimulateDeviceLost();

// Input pushed into the window system's queue as if a user made it; the main loop takes
// and translates it like any other. Pointer positions are in window pixels. Keys are
// virtual-key codes (core/foundation/KeyCodes.h), not those of the numeric pad's digits
// and decimal point; modifiers are the kModifierShift, kModifierCtrl and kModifierAlt flags
// (core/foundation/TEvent.h) of the keys held with the key. False, with nothing pushed,
// when the queue is not there or refuses the input, for a key the window system has no
// key for and for text longer than 31 bytes.
bool InjectPointerMove(int x, int y);
bool InjectLeftButton(bool down, int x, int y);
bool InjectKey(bool down, int virtualKey, int modifiers);
// Typed text in UTF-8.
bool InjectText(const char* text);
// The window's close button.
bool InjectCloseRequest();
// The system's request to end the program (Ctrl+C, SIGTERM): a game ends without asking.
bool InjectEndRequest();
// The window gaining or losing the keyboard focus, as when the user switches programs.
bool InjectFocusChange(bool focused);

// The window pixel where a point of the game's screen shows: the game's picture may sit in
// the middle of the back buffer and a full screen may scale the back buffer. The point itself
// while no program runs.
TPoint GamePointToWindow(const TPoint& point);

} // namespace Velt
