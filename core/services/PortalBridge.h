#pragma once

#include "core/foundation/TString.h"

#include <cstdint>

namespace Velt {

// The portal bridge's operations over the process's TPortalBridge (see there for what each
// does and when it does nothing). Main thread only.
void PostPortalCommand(const TString& text, bool pauseAfter);
void PortalScoreSubmit(std::int32_t score);
void PortalScoreBroadcast(std::int32_t score);
void PortalGameEnd();
void PortalGameBreak();
void PortalGameReady(const TString& mode);
void PortalLoadBroadcast(int percent);
void PortalSessionReady();
void PortalRestart();
void PortalSetPaused(bool paused);
void HandlePortalEvent(int code);
void SetPortalGameMute(bool mute);
void SetPortalLevel(int level, int sublevel);
void SetPortalRestartInterval(int seconds);
bool IsPortalMuted();
bool IsPortalHostPaused();
bool IsQirPortal();
bool IsVanduPortal();
bool ConsumePortalMenuRequest();
bool ConsumePortalRestartRequest();
bool IsPortalRestartDue();
// The engine timer subtracts it.
unsigned GetPortalPausedTime();
void EnsurePortalClock();
void PauseForPortalHost();
void ResumeFromPortalHost();
void UpdatePortalMute();

} // namespace Velt
