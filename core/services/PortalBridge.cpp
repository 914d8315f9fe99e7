/*
 * Forwards free functions to the one TPortalBridge instance, so a caller can use the portal
 * without including the class. Nothing is stored, checked or converted here: arguments go through
 * unchanged and results come straight back, so state, order of calls and conditions are the bridge
 * object's concern. A new bridge operation needs its method there and a matching forwarder here.
 */
#include "core/services/PortalBridge.h"

#include "core/services/TPortalBridge.h"

namespace Velt {

namespace {

// Asks for the instance on each call rather than holding a reference in a static, so this file
// adds no start-up order of its own.
TPortalBridge& Bridge()
{
    return TPortalBridge::Instance();
}

} // namespace

void PostPortalCommand(const TString& text, bool pauseAfter)
{
    Bridge().PostCommand(text, pauseAfter);
}

void PortalScoreSubmit(std::int32_t score)
{
    Bridge().ScoreSubmit(score);
}

void PortalScoreBroadcast(std::int32_t score)
{
    Bridge().ScoreBroadcast(score);
}

void PortalGameEnd()
{
    Bridge().GameEnd();
}

void PortalGameBreak()
{
    Bridge().GameBreak();
}

void PortalGameReady(const TString& mode)
{
    Bridge().GameReady(mode);
}

void PortalLoadBroadcast(int percent)
{
    Bridge().LoadBroadcast(percent);
}

void PortalSessionReady()
{
    Bridge().SessionReady();
}

void PortalRestart()
{
    Bridge().Restart();
}

void PortalSetPaused(bool paused)
{
    Bridge().SetPaused(paused);
}

void HandlePortalEvent(int code)
{
    Bridge().HandleEvent(code);
}

void SetPortalGameMute(bool mute)
{
    Bridge().SetGameMute(mute);
}

void SetPortalLevel(int level, int sublevel)
{
    Bridge().SetLevel(level, sublevel);
}

void SetPortalRestartInterval(int seconds)
{
    Bridge().SetRestartInterval(seconds);
}

bool IsPortalMuted()
{
    return Bridge().IsMuted();
}

bool IsPortalHostPaused()
{
    return Bridge().IsHostPaused();
}

bool IsQirPortal()
{
    return Bridge().IsQirMode();
}

bool IsVanduPortal()
{
    return Bridge().IsVanduMode();
}

bool ConsumePortalMenuRequest()
{
    return Bridge().ConsumeMenuRequest();
}

bool ConsumePortalRestartRequest()
{
    return Bridge().ConsumeRestartRequest();
}

bool IsPortalRestartDue()
{
    return Bridge().IsRestartDue();
}

// The result is unsigned, so subtracting it from an unsigned tick count wraps around instead of
// overflowing.
unsigned GetPortalPausedTime()
{
    return Bridge().GetPausedTime();
}

void EnsurePortalClock()
{
    Bridge().EnsureClock();
}

void PauseForPortalHost()
{
    Bridge().PauseForHost();
}

void ResumeFromPortalHost()
{
    Bridge().ResumeFromHost();
}

void UpdatePortalMute()
{
    Bridge().UpdateMute();
}

} // namespace Velt
