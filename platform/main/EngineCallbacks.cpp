/*
 * Connects the application framework's device, window and frame callbacks to the platform data,
 * the renderer's back end and the asset manager. RegisterEngineCallbacks hands the framework a
 * context pointer, which comes back with the calls and which DataOf turns into the platform data
 * again. Creating and resetting a device choose the texture formats; losing and destroying it
 * release the assets' device objects, which a reset restores. The helpers look up the back end and
 * the assets at each call and skip the work when they are absent.
 */
#include "platform/main/EngineCallbacks.h"

#include "core/foundation/Log.h"
#include "core/foundation/TMutex.h"
#include "core/foundation/TPlatform.h"
#include "core/foundation/TSettingKeys.h"
#include "core/foundation/TSettings.h"
#include "core/graphics/TDxTextureData.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TRendererImpl.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/graphics/assets/TLoader.h"
#include "core/sound/TSoundManager.h"
#include "core/ui/TWindowManager.h"
#include "platform/framework/TAppFramework.h"
#include "platform/main/TGamePlatformData.h"

namespace Velt {

namespace {

// The shader models the toon shading needs, as the capabilities report them.
constexpr int kPixelShader14 = 0x104;
constexpr int kVertexShader11 = 0x101;

// The pixel shader version last written to the log, so that it is logged once per change.
int g_loggedPixelShaderVersion = -1;

// The cast is unchecked: the pointer registered has to be a TGamePlatformData pointer, not one to
// a base class, and a callback that may get null has to test it before calling this.
TGamePlatformData& DataOf(void* context)
{
    return *static_cast<TGamePlatformData*>(context);
}

// Returning false lets a caller log and refuse in a single return statement.
bool RefuseDevice(const char* reason)
{
    LogMessage(reason);
    return false;
}

void SendBackEndEvent(int event)
{
    if (TRendererImpl* backEnd = TRendererImpl::GetInstance()) {
        backEnd->OnDeviceEvent(event);
    }
}

void ChooseTextureFormats()
{
    TRendererImpl* backEnd = TRendererImpl::GetInstance();
    if (backEnd != nullptr && backEnd->GetDevice() != nullptr) {
        TDxTextureData::ChooseTextureFormats(*backEnd->GetDevice());
    }
}

void RestoreAssetDeviceObjects()
{
    if (TAssetManager* assets = GetAssetManager()) {
        assets->RestoreDeviceObjects();
    }
}

void ReleaseAssetDeviceObjects()
{
    if (TAssetManager* assets = GetAssetManager()) {
        assets->ReleaseDeviceObjects();
    }
}

} // namespace

// The checks run in order and the first one that fails decides, so the log names one missing
// ability even if the device lacks several. Setting kDisableAlphaTest waives the alpha test
// demand.
bool IsDeviceAcceptable(const TDeviceFeatures& caps, const TDeviceSettings& /*settings*/, void* /*context*/)
{
    if (!IsSettingEnabled(TSettingKeys::kDisableAlphaTest) && !caps.alphaTestGreaterEqual) {
        return RefuseDevice("Device failed: No support for alpha test D3DCMP_GREATEREQUAL");
    }
    // Without the formats that textures, render targets and opaque images are made in, no
    // image could be shown.
    const auto offered
        = [&caps](TDeviceFormat format, uint32_t usage) { return caps.SupportsTextureFormat(format, usage); };
    if (!TDxTextureData::HasTextureFormats(offered)) {
        return false;
    }
    if (!caps.alphaBlending) {
        return RefuseDevice("Device failed: No support for alpha blending.");
    }
    if (!caps.textureWrapAndMipmap) {
        return RefuseDevice("Device failed: No support for texture wrapping and mipmapping.");
    }
    if (!caps.renderTargetTextures) {
        return RefuseDevice("Device failed: No support for render target textures.");
    }
    if (!caps.dynamicTextures) {
        return RefuseDevice("Device failed: No support for dynamic textures.");
    }
    // The logged version starts at -1, so the first device to get this far is logged. Devices
    // reporting 0x104, 0x104 and 0x200 in turn give two lines, "104" and "200".
    if (caps.pixelShaderVersion != g_loggedPixelShaderVersion) {
        g_loggedPixelShaderVersion = caps.pixelShaderVersion;
        LogMessage(TString::Printf("Pixel Shader Version: %x", unsigned(caps.pixelShaderVersion)));
    }
    if (IsSettingEnabled(TSettingKeys::kNeedShaders)) {
        // The versions compare as plain numbers because the major part sits above the low byte:
        // 0x103 is refused, 0x104 and 0x200 pass. Without kNeedShaders a device with no shaders at
        // all gets past this point.
        if (caps.pixelShaderVersion < kPixelShader14) {
            return RefuseDevice("Device failed: No support for pixel shader 1.4.");
        }
        if (caps.vertexShaderVersion < kVertexShader11) {
            return RefuseDevice("Device failed: No support for vertex shader 1.1.");
        }
    }
    return caps.backBufferX8R8G8B8;
}

bool ModifyDeviceSettings(TDeviceSettings& settings, void* /*context*/)
{
    settings.multithreaded = true;
    // With one or more samples the flag is left as the framework passed it in.
    if (settings.multisampleSamples == 0) {
        settings.lockableBackBuffer = true;
    }
    return true;
}

// The formats are chosen before the back end hears of the new device, so that its handler can
// already rely on them.
bool OnDeviceCreated(const TBackBufferDesc& backBuffer, void* context)
{
    if (context != nullptr) {
        DataOf(context).CreateGraphicsDevice(backBuffer);
    }
    ChooseTextureFormats();
    SendBackEndEvent(TRendererImpl::kEventCreated);
    return true;
}

// The order matters: the graphics device is reset first, then loads are discarded and the back end
// told, and only then is the mutex taken for the restoring. The back end's "finished" event is
// sent with the mutex still held.
bool OnDeviceReset(const TBackBufferDesc& backBuffer, void* context)
{
    DataOf(context).ResetGraphicsDevice(backBuffer);
    // Loads that finish from here on are queued again: their device data would belong
    // to the device that is going away.
    if (TLoader* loader = TLoader::GetInstance()) {
        loader->SetDiscard();
    }
    SendBackEndEvent(TRendererImpl::kEventResetBegins);
    // The loader thread must not make device textures while the device comes back.
    TMutex* deviceMutex
        = TRendererImpl::GetInstance() != nullptr ? &TRenderer::GetInstance()->GetMutex() : nullptr;
    // Without a back end there is no mutex to take, and the remaining steps run unlocked.
    if (deviceMutex != nullptr) {
        deviceMutex->Lock(TMutex::kWaitForever);
    }
    DataOf(context).GetEvents().SetActive(true);
    // Formats come before the assets, which are restored with them; the device reset tasks follow
    // and find the assets restored.
    ChooseTextureFormats();
    RestoreAssetDeviceObjects();
    if (TPlatform* platform = TPlatform::GetInstance()) {
        platform->GetDeviceResetTaskList()->Run(0);
    }
    SendBackEndEvent(TRendererImpl::kEventResetFinished);
    if (TRendererImpl::GetInstance() != nullptr) {
        TRenderer::GetInstance()->SetOption("initcache", "1");
    }
    DataOf(context).ApplyCursorImage();
    // A return added between the lock and this point would have to unlock first, or the loader
    // thread would wait forever.
    if (deviceMutex != nullptr) {
        deviceMutex->Unlock();
    }
    return true;
}

// The back end and the assets let go of their objects before the graphics device itself is given
// up.
void OnDeviceLost(void* context)
{
    DataOf(context).GetEvents().SetDevicePaused(false);
    SendBackEndEvent(TRendererImpl::kEventLost);
    ReleaseAssetDeviceObjects();
    DataOf(context).LoseGraphicsDevice();
}

// The assets are released here as well as in OnDeviceLost, so a device that is lost and then
// destroyed goes through the release twice.
void OnDeviceDestroyed(void* context)
{
    SendBackEndEvent(TRendererImpl::kEventDestroyed);
    ReleaseAssetDeviceObjects();
    if (context != nullptr) {
        DataOf(context).DestroyGraphicsDevice();
    }
}

void OnMsgProc(const TWindowMessage& message, bool* noFurtherProcessing, void* context)
{
    DataOf(context).GetEvents().HandleWindowMessage(message, noFurtherProcessing);
}

void OnFrameMove(double /*time*/, float elapsedSeconds, void* context)
{
    TGamePlatformData& data = DataOf(context);
    // A later start of the program asked to see this window.
    if (data.TakeRaiseRequest()) {
        data.GetFramework().FocusWindow();
    }
    // Events go first so that the update sees the input of this frame, and the sound tick goes
    // last so that it takes in what the update started.
    data.GetEvents().ProcessEventQueue();
    if (TUpdateCallback update = data.GetUpdateCallback()) {
        update(elapsedSeconds);
    }
    if (TSoundManager* sound = TSoundManager::GetInstance()) {
        sound->Tick();
    }
}

void OnFrameRender(double /*time*/, float /*elapsedSeconds*/, void* context)
{
    TGamePlatformData& data = DataOf(context);
    // In a window, or without keepAspect, nothing is cleared here and the game's own drawing has
    // to cover the back buffer.
    if (data.IsFrameworkFullScreen() && data.GetDisplay().keepAspect) {
        data.GetFramework().ClearBackBuffer(0.0f, 0.0f, 0.0f, 0.0f);
    }
    if (TDrawCallback draw = data.GetDrawCallback()) {
        draw();
    }
}

// The platform is tested as well as the context because RunGame deletes it at shutdown while the
// framework still exists. The queue is the one OnFrameMove empties, so events can also be handled
// between frames.
void ProcessPlatformEvents(void* context)
{
    if (TPlatform::GetInstance() != nullptr && context != nullptr) {
        DataOf(context).GetEvents().ProcessEventQueue();
    }
}

// Without a window manager the answer is 0, the same as for a task that is due now.
std::uint32_t MillisecondsUntilNextTask(void* /*context*/)
{
    const TWindowManager* windows = GetWindowManager();
    return windows != nullptr ? windows->GetMillisecondsUntilNextTask() : 0;
}

void PauseForLostDevice(void* context)
{
    DataOf(context).GetEvents().PauseForLostDevice();
}

// Has to run before the main loop starts. The two callbacks registered without a context are the
// ones that never read theirs.
void RegisterEngineCallbacks(TAppFramework& framework, void* platformData)
{
    framework.SetCallbackDeviceAcceptable(&IsDeviceAcceptable);
    framework.SetCallbackDeviceCreated(&OnDeviceCreated, platformData);
    framework.SetCallbackDeviceReset(&OnDeviceReset, platformData);
    framework.SetCallbackFrameRender(&OnFrameRender, platformData);
    framework.SetCallbackDeviceLost(&OnDeviceLost, platformData);
    framework.SetCallbackDeviceDestroyed(&OnDeviceDestroyed, platformData);
    framework.SetCallbackMsgProc(&OnMsgProc, platformData);
    framework.SetCallbackFrameMove(&OnFrameMove, platformData);
    framework.SetCallbackModifyDeviceSettings(&ModifyDeviceSettings);
    framework.SetCallbackProcessEvents(&ProcessPlatformEvents, platformData);
    framework.SetCallbackDeviceLostFlagSet(&PauseForLostDevice, platformData);
    framework.SetCallbackTimeUntilTask(&MillisecondsUntilNextTask, platformData);
}

} // namespace Velt
