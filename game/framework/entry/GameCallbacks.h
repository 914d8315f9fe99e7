#pragma once

namespace Velt {
class TLuaConsole;
class TScript;
struct TEvent;
} // namespace Velt

// The game's side of the engine main: its own settings and the five callbacks that RunGame
// drives (init, message, draw, update, shutdown). The callbacks stay thin: they make and
// delete the game application, bind the root window's Lua functions, register the game's
// window classes by name, run the splash script, and apply four game-wide rules to engine
// events: a close request runs "scripts/quitverify.lua", which asks the player as a waiting
// script thread (the game quits at once when the script is missing, fails or ends without
// waiting, so that the player can always leave); the system's request to end (Ctrl+C,
// SIGTERM, the last frame of a counted test run) quits at once, without asking, as the
// question's "yes" does; losing activation pauses the running screen while auto-pause is
// on; and a display-mode change is stored as the full-screen preference. After these rules
// every event (those three kinds too) is offered to the developer console (F4, cheat mode
// only) and then to the window manager, which does not see what the console takes. Main
// thread.

// Stores the game's engine settings, replacing what the settings file says of the same keys
// ("encryptionkey" too). Call after the settings file was read and before RunGame.
void RegisterGameSettings();

bool GameInit(const char* commandLine);
bool GameOnMessage(Velt::TEvent* event);
void GameDraw();
// A frame left undrawn: only the work queued for the draw runs.
void GameSkipDraw();
void GameUpdate(float elapsedSeconds);
void GameShutdown();

// The script that runs the game's scripts and holds its Lua functions: the window
// manager's script (ticked by the platform's task list, so that a script that waits goes
// on as a thread); null while the window manager has none.
Velt::TScript* GetGameScript();

// The developer console that init made (null before the first init). Without cheat mode it
// holds no window and takes no event.
Velt::TLuaConsole* GetGameConsole();
