#include "platform/main/RunGame.h"

#include "core/foundation/Log.h"
#include "core/foundation/PlugInModules.h"
#include "core/foundation/TCommandLine.h"
#include "core/foundation/TFatalProblem.h"
#include "core/foundation/TGameState.h"
#include "core/foundation/TPlatform.h"
#include "core/foundation/TRand15.h"
#include "core/foundation/TSettingKeys.h"
#include "core/foundation/TSettings.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TRendererImpl.h"
#include "core/model/proto/ProtoLibrary.h"
#include "core/services/TPortalBridge.h"
#include "core/services/TQirVanduHandler.h"
#include "core/sound/TSoundManager.h"
#include "core/sound/TSoundManagerData.h"
#include "core/ui/TWindowManager.h"
#include "platform/TEngineNeighbours.h"
#include "platform/TPlatformData.h"
#include "platform/TPortalEventTask.h"
#include "platform/TSdlPortalHost.h"
#include "platform/audio/TSdlSoundDevice.h"
#include "platform/framework/TAppFramework.h"
#include "platform/main/EngineCallbacks.h"
#include "platform/main/TGamePlatformData.h"
#include "platform/main/TStartUpSwitches.h"

#include <memory>
#include <new>

namespace Velt {

namespace {

constexpr int kInvalidHostWindowExitCode = -1;
// The frame step of a repeatable run: 50 frames a second, whole milliseconds.
constexpr std::uint32_t kRepeatableFrameMilliseconds = 20;

void ApplyEmbedding(TGamePlatformData& data, const TStartUpSwitches& switches)
{
    if (switches.embedded) {
        data.SetHostWindow(switches.hostWindow);
        data.SetEmbedded(true);
        SetSetting(TSettingKeys::kActiveX, "1");
    }
    if (switches.testHost) {
        data.SetTestHost(true);
        data.SetEmbedded(true);
    }
}

// The log goes to the per-user folder, except for a game embedded in a host window
// without the portal switch, which writes none.
void OpenLog(const TGamePlatformData& data, const char* commandLine)
{
    if (data.IsEmbedded() && !TCommandLine::HasSwitch(commandLine, "-pq=")) {
        return;
    }
    InitLog(data.GetUserDataFolder().c_str());
}

// A repeatable run: both random generators (the platform's Mersenne Twister and the 15-bit
// one of the game's cosmetic draws) start from the seed, after the platform's start-up seeded
// them from the clock. (Its frame step was set before anything read the engine time.)
void SeedRepeatableRun(TPlatformData& data, const TStartUpSwitches& switches)
{
    if (!switches.repeatable) {
        return;
    }
    data.GetRandom().Seed(switches.seed);
    TRand15::GetInstance().Seed(switches.seed);
    LogMessage(TString::Format("A repeatable run: the random generators start from %u, every frame is %u ms.",
        switches.seed, kRepeatableFrameMilliseconds));
}

void ApplyCommandLineSettings(const char* commandLine, const TStartUpSwitches& switches)
{
    // Linux has no short path names: the program folder itself keys the installation.
    SetSetting(TSettingKeys::kInstallKey, GetSetting(TSettingKeys::kProgramDir, ""));
    if (switches.cheat) {
        SetSetting(TSettingKeys::kCheatCode, TCommandLine::GetCheatCode(commandLine));
    }
    if (TCommandLine::HasSwitch(commandLine, "options=")) {
        TCommandLine::ApplyOptions(commandLine);
    }
}

void ReportStartUp(const TGamePlatformData& data, const char* commandLine)
{
    TGameState* state = TGameState::Instance();
    if (state == nullptr) {
        return;
    }
    state->SetState("cmdline", commandLine);
    state->SetState("commondatadir", data.GetCommonDataFolder());
    state->SetState("userdatadir", data.GetUserDataFolder());
}

// The portal switches register the portal handler (which needs the game-state store, so
// the facade must exist); a host program's socket makes the bridge talk to it, its events
// taken once a frame.
std::unique_ptr<TSdlPortalHost> StartPortal(
    TPlatform& platform, TPlatformData& data, const TStartUpSwitches& switches)
{
    if (switches.qirPortal) {
        EnableQirPortal();
    }
    if (switches.vanduPortal) {
        EnableVanduPortal();
    }
    if (switches.uvoPortal) {
        EnableUvoPortal();
    }
    if (switches.portalSocket.IsEmpty()) {
        return nullptr;
    }
    auto host = std::make_unique<TSdlPortalHost>(data, switches.portalSocket);
    TPortalBridge::InstallHost(host.get());
    platform.AddTask(new TPortalEventTask(*host));
    return host;
}

void ConfigureFramework(TAppFramework& framework, TGamePlatformData& data)
{
    RegisterEngineCallbacks(framework, &data);
    const bool osHotkeysBlocked = IsSettingEnabled(TSettingKeys::kNoOsHotkey);
    framework.SetHotkeyHandling(!osHotkeysBlocked, false, true);
    framework.SetCursorSettings(true, true);
    if (!osHotkeysBlocked) {
        framework.SetShortcutKeySettings(true, true);
    }
}

// The game's init that runs out of memory is a failed init: the shortage ends the run.
bool RunInit(TInitCallback init, const char* commandLine)
{
    try {
        return init != nullptr && init(commandLine);
    } catch (const std::bad_alloc&) {
        TFatalProblem::ReportMemoryShortage("start the game");
        return false;
    }
}

void RunMainLoopAfterInit(TAppFramework& framework, TInitCallback init, const char* commandLine)
{
    if (!RunInit(init, commandLine)) {
        LogMessage("vgInit returned FALSE: going to immediate shutdown.");
        return;
    }
    TRenderer* renderer = TRenderer::GetInstance();
    renderer->PushViewport(renderer->GetViewport());
    framework.MainLoop();
}

void ShutDown(TGamePlatformData& data, TPlatform* platform)
{
    if (TShutdownCallback shutdown = data.GetShutdownCallback()) {
        shutdown();
    }
    if (TWindowManager* windowManager = GetWindowManager()) {
        windowManager->Shutdown();
    }
    DestroyGameState();
    delete platform;
    ShutdownProtoLibrary();
}

} // namespace

int RunGame(const char* commandLine, int showCommand, TInitCallback init, TMessageCallback message,
    TDrawCallback draw, TUpdateCallback update, TShutdownCallback shutdown, bool allowMultiple)
{
    TAppFramework framework;
    const char* line = commandLine != nullptr ? commandLine : "";
    CallTestHarnessHook(&line);

    const TStartUpSwitches switches = TStartUpSwitches::Scan(line, allowMultiple);
    if (switches.repeatable) {
        framework.RunOnFixedStep(kRepeatableFrameMilliseconds);
    }
    framework.SetFramePacing(!switches.countedFrames);
    TGamePlatformData* data
        = CreatePlatformData<TGamePlatformData>(framework, line, showCommand, switches.allowMultiple);
    if (data == nullptr) {
        return kInvalidHostWindowExitCode;
    }
    data->SetGameCallbacks(draw, update, message, shutdown);
    ApplyEmbedding(*data, switches);
    if (switches.embedded && switches.hostWindow == 0) {
        delete data;
        return kInvalidHostWindowExitCode;
    }
    data->SetupFolders(data->GetGameName());
    OpenLog(*data, line);

    TEngineNeighbours neighbours;
    TPlatform* platform = new TPlatform(data, &neighbours);
    SeedRepeatableRun(*data, switches);
    if (switches.testHost) {
        // The test host talks to the framework's window, which does not exist yet.
        data->SetHostWindow(0);
        SetSetting(TSettingKeys::kActiveX, "1");
    }
    TRenderer::GetInstance()->GetBackEnd().SetHost(data);
    TSoundManagerData::SetOutputFactory(&TSdlSoundDevice::Open);
    new TSoundManager();
    neighbours.InstallUiSounds();

    ApplyCommandLineSettings(line, switches);
    const std::unique_ptr<TSdlPortalHost> portalHost = StartPortal(*platform, *data, switches);
    LoadPlugInModules();
    ReportStartUp(*data, line);
    ConfigureFramework(framework, *data);

    RunMainLoopAfterInit(framework, init, line);
    ShutDown(*data, platform);
    if (portalHost != nullptr) {
        TPortalBridge::InstallHost(nullptr);
    }
    return TFatalProblem::HasOccurred() ? TFatalProblem::kExitCode : framework.GetExitCode();
}

} // namespace Velt
