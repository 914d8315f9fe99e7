#include "game/framework/entry/GameCallbacks.h"

#include "core/foundation/Log.h"
#include "core/foundation/TEvent.h"
#include "core/foundation/TPlatform.h"
#include "core/foundation/TSettings.h"
#include "core/foundation/TStringTable.h"
#include "core/ui/TLuaConsole.h"
#include "core/ui/TWindowManager.h"
#include "core/ui/TWindowScript.h"
#include "game/framework/app/GameApplication.h"
#include "game/framework/app/LiveScreens.h"
#include "game/framework/app/ScriptThread.h"
#include "game/framework/entry/GameWindowClasses.h"
#include "game/framework/root/GameBase.h"

#include <memory>
#include <vector>

using namespace Velt;

namespace {

const char kSplashScript[] = "scripts/splash.lua";
const char kQuitScript[] = "scripts/quitverify.lua";
const char kPauseScript[] = "scripts/pause.lua";

// The developer console's size on the 800 x 600 screen.
constexpr int kConsoleWidth = 600;
constexpr int kConsoleHeight = 450;

// The developer consoles that init made, the current one last. None is deleted before the
// program ends: the window script's `print` and `p` stay bound to the console that bound
// them, and the engine deletes that script only after the game's shutdown. A later init
// (the program has one; tests have several) adds a fresh console, which binds them anew in
// cheat mode.
std::vector<std::unique_ptr<TLuaConsole>> g_consoles;

TLuaConsole* CurrentConsole()
{
    return g_consoles.empty() ? nullptr : g_consoles.back().get();
}

struct Setting {
    const char* key;
    const char* value;
};

// The game's own settings, stored in this order after the settings file was read, so that
// they replace what the file says. "encryptionkey" keys the preferences and the score file:
// a file naming another key would make the players' stores unreadable.
const Setting kGameSettings[] = {
    {"gamename", "Tubwick"},
    {"publisher", "Brunvale Software"},
    {"softwaretextureculling", "1"},
    {"encryptionkey", "quirnelbXQZV"},
    {"vggamehandle", "Tubwick"},
    {"vggamemodename1", "gamemode1"},
    {"vggamemodename2", "gamemode2"},
    {"vggamemedalname1", "medal1"},
    {"vggamemedalname2", "medal2"},
};

void SetWindowTitle()
{
    TString title("#####");
    TPlatform* platform = TPlatform::GetInstance();
    if (platform != nullptr && platform->GetStringTable() != nullptr) {
        const TString none;
        platform->GetStringTable()->LookupStringWithArgs(title, "windowtitle", none, none, none, none, none);
    }
    SetSetting("windowtitle", title);
}

// Losing activation pauses the first live screen of the fixed order; with none live the
// pause dialog opens over whatever shows, except over the minigame menu.
void AutoPause()
{
    if (LiveScreens::PauseFirstLive()) {
        return;
    }
    TScript* script = GetGameScript();
    if (LiveScreens::GetLive(LiveScreens::kMinigameMenu) == nullptr && script != nullptr) {
        script->DoLuaString(OpenDialogInScriptThread(kPauseScript), -1, 0);
    }
}

// Ends the game as the quit question's "yes" does: the main loop stops and the shutdown
// saves what a quit saves.
void QuitNow()
{
    if (TPlatform* platform = TPlatform::GetInstance()) {
        platform->PostQuit(0);
    }
}

// Runs the quit question, which waits for the player's answer as the script's thread. When
// it cannot run, fails, or ends without waiting for an answer, the game quits, so that
// closing the window always works.
void AskToQuit()
{
    TScript* script = GetGameScript();
    if (script != nullptr && script->RunScript(kQuitScript) && script->IsYielded()) {
        return;
    }
    LogMessage(TString::Format("GameOnMessage: %s did not ask the player; the game quits", kQuitScript));
    QuitNow();
}

} // namespace

void RegisterGameSettings()
{
    for (const Setting& setting : kGameSettings) {
        SetSetting(setting.key, setting.value);
    }
}

bool GameInit(const char* /*commandLine*/)
{
    SetWindowTitle();
    // The game's scripts run in the window script, which the platform's task list ticks,
    // so that a script that waits (a dialog, a pause) goes on as a thread.
    TScript* script = GetGameScript();
    lua_State* luaState = script != nullptr ? script->GetLuaState() : nullptr;
    GameApplication* application = CreateGameApplication(luaState);
    GameBase::BindLuaFunctions(luaState);
    application->ApplyDisplaySettings();
    if (TWindowManager* manager = GetWindowManager()) {
        RegisterGameWindowClasses(*manager);
    }
    // The splash shows while its thread waits; a splash that cannot run or ends at once
    // (a failing thread ends silently) is noted, and the game goes on.
    if (script == nullptr || !script->RunScript(kSplashScript)) {
        LogMessage(
            TString::Format("GameInit: %s did not run; the game goes on to its main screen", kSplashScript));
    } else if (!script->IsYielded()) {
        LogMessage(TString::Format(
            "GameInit: %s ended without showing a splash; the game goes on to its main screen",
            kSplashScript));
    }
    // The developer console (cheat mode only) shows what the window script prints from here on.
    g_consoles.push_back(std::make_unique<TLuaConsole>());
    g_consoles.back()->Create(kConsoleWidth, kConsoleHeight);
    return true;
}

bool GameOnMessage(TEvent* event)
{
    if (event == nullptr) {
        return true;
    }
    if (event->type == kEventEndRequest) {
        LogMessage("GameOnMessage: the system asks the game to end; it quits without asking");
        QuitNow();
        return true;
    }
    GameApplication* application = GameApplication::GetInstance();
    if (event->type == kEventClose) {
        AskToQuit();
    }
    if (event->type == kEventFullScreenToggled && application != nullptr) {
        application->SaveFullScreenSetting();
    }
    if (event->type == kEventActivation && event->param != 1 && application != nullptr
        && application->IsAutoPauseEnabled()) {
        AutoPause();
    }
    // A close request hides the console over the question that has just opened.
    TLuaConsole* console = CurrentConsole();
    if (console != nullptr && console->HandleEvent(*event)) {
        return true;
    }
    if (TWindowManager* manager = GetWindowManager()) {
        manager->HandleEvent(*event);
    }
    return true;
}

void GameDraw()
{
    if (TWindowManager* manager = GetWindowManager()) {
        manager->Draw();
    }
}

void GameSkipDraw()
{
    if (TWindowManager* manager = GetWindowManager()) {
        manager->RunDrawTasks();
    }
}

void GameUpdate(float elapsedSeconds)
{
    if (TWindowManager* manager = GetWindowManager()) {
        manager->Update(elapsedSeconds);
    }
    if (GameApplication* application = GameApplication::GetInstance()) {
        application->Update(elapsedSeconds);
    }
}

void GameShutdown()
{
    if (TLuaConsole* console = CurrentConsole()) {
        console->Shutdown();
    }
    DestroyGameApplication();
    // A game script still waiting (a dialog, the splash) ends with the game.
    if (TScript* script = GetGameScript()) {
        script->EndThread();
    }
}

TLuaConsole* GetGameConsole()
{
    return CurrentConsole();
}

TScript* GetGameScript()
{
    TWindowManager* manager = GetWindowManager();
    TWindowScript* script = manager != nullptr ? manager->GetScript() : nullptr;
    return script != nullptr ? script->GetLuaScript() : nullptr;
}
