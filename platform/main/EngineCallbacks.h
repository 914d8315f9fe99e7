#pragma once

#include "platform/framework/TDeviceSettings.h"
#include "platform/framework/TWindowMessage.h"

namespace Velt {

class TAppFramework;

// The engine's callbacks registered with the application framework. Unless said
// otherwise the context is the program's TGamePlatformData.

// Refuses a device without what the engine draws with. A refusal for a missing ability
// is logged with it; one for missing texture formats or another back-buffer format is not.
bool IsDeviceAcceptable(const TDeviceFeatures& caps, const TDeviceSettings& settings, void* context);
// Device objects are also made on the loader thread; without multisampling the back
// buffer may be read back.
bool ModifyDeviceSettings(TDeviceSettings& settings, void* context);
bool OnDeviceCreated(const TBackBufferDesc& backBuffer, void* context);
// Restores what the device lost, under the renderer's mutex, and reactivates the game.
bool OnDeviceReset(const TBackBufferDesc& backBuffer, void* context);
void OnDeviceLost(void* context);
void OnDeviceDestroyed(void* context);
void OnMsgProc(const TWindowMessage& message, bool* noFurtherProcessing, void* context);
// Queued events, then the game's update, then the sound manager's tick.
void OnFrameMove(double time, float elapsedSeconds, void* context);
// Bars of a letterboxed full screen are cleared to black, then the game draws.
void OnFrameRender(double time, float elapsedSeconds, void* context);
// The main loop's hook before every look at the message queue.
void ProcessPlatformEvents(void* context);
// The framework's device-lost flag was set: sound pauses while the game is active.
void PauseForLostDevice(void* context);

// Registers all of the above with the framework, in the engine's order.
void RegisterEngineCallbacks(TAppFramework& framework, void* platformData);

} // namespace Velt
