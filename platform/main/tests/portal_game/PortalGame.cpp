// A game for the whole-program portal test: the engine main runs it in Qir mode, started by
// the portal host program over its socket. It posts one command for each state it must see,
// so the host knows when to send its next events:
//   "SessionReady"  at the first frame; the host then holds the game paused and silent
//   "GameBreak"     once a start event has given control back and the sound returned
//   "ScoreSubmit"   once the host muted the game and gave control back
// and it ends with exit code 0 once the host unmuted it (volume as before) and asked for
// the menu, read through the game-state registry's portal handler. It gives up with exit
// code 1 after 60 seconds.
#include "core/foundation/SettingsFile.h"
#include "core/foundation/TGameState.h"
#include "core/foundation/TPlatform.h"
#include "core/foundation/TSettings.h"
#include "core/services/PortalBridge.h"
#include "core/sound/TSoundManager.h"
#include "core/ui/TWindowManager.h"
#include "platform/main/ProgramControl.h"
#include "platform/main/RunGame.h"

#include <chrono>
#include <cstdio>
#include <string>

using namespace Velt;

namespace {

enum class Stage { kStart, kWaitForPlay, kWaitForMute, kWaitForMenu, kDone };

struct Game {
    Stage stage = Stage::kStart;
    float volumeBefore = -1.0f;
    std::chrono::steady_clock::time_point deadline;
    bool failed = false;
};

Game g_game;

float MasterVolume()
{
    TSoundManager* sound = TSoundManager::GetInstance();
    return sound != nullptr ? sound->GetMasterVolume() : -1.0f;
}

void Advance(Stage next, const char* what)
{
    std::printf("portal game: %s\n", what);
    std::fflush(stdout);
    g_game.stage = next;
}

bool GameInit(const char*)
{
    g_game.deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The main loop runs frames once the window exists.
    return TPlatform::GetInstance()->SetDisplayMode(320, 240, false, true, 0);
}

bool GameMessage(TEvent*)
{
    return true;
}

void GameDraw()
{}

void GameUpdate(float elapsedSeconds)
{
    // The window manager's update runs the platform's tasks, the host's events among them.
    if (TWindowManager* manager = GetWindowManager()) {
        manager->Update(elapsedSeconds);
    }
    if (std::chrono::steady_clock::now() > g_game.deadline) {
        std::printf("portal game: gave up in stage %d\n", int(g_game.stage));
        g_game.failed = true;
        TPlatform::GetInstance()->PostQuit(1);
        return;
    }
    switch (g_game.stage) {
    case Stage::kStart:
        g_game.volumeBefore = MasterVolume();
        PortalSessionReady();
        Advance(Stage::kWaitForPlay, "session ready posted");
        break;
    case Stage::kWaitForPlay:
        if (!IsPortalHostPaused() && !IsPortalMuted() && MasterVolume() == g_game.volumeBefore) {
            PortalGameBreak();
            Advance(Stage::kWaitForMute, "playing; break posted");
        }
        break;
    case Stage::kWaitForMute:
        if (!IsPortalHostPaused() && IsPortalMuted() && MasterVolume() == 0.0f && QueryMuteGame()) {
            PortalScoreSubmit(42);
            Advance(Stage::kWaitForMenu, "muted by the host; score posted");
        }
        break;
    case Stage::kWaitForMenu:
        if (!IsPortalMuted() && MasterVolume() == g_game.volumeBefore && QueryJumpToMenu()) {
            Advance(Stage::kDone, "unmuted; menu requested");
            TPlatform::GetInstance()->PostQuit(0);
        }
        break;
    case Stage::kDone:
        break;
    }
}

void GameShutdown()
{}


} // namespace

int main(int argc, char** argv)
{
    LoadSettingsXml();
    SetSetting("gamename", "Veltgrove Portal Test");
    SetSetting("publisher", "Brunvale Software");
    const std::string commandLine = JoinProgramArguments(argc, argv);
    const int exitCode = RunGame(
        commandLine.c_str(), 0, &GameInit, &GameMessage, &GameDraw, &GameUpdate, &GameShutdown, false);
    return exitCode != 0 ? exitCode : (g_game.failed || g_game.stage != Stage::kDone ? 1 : 0);
}
