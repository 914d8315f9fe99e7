#pragma once

#include <cstdint>
#include <memory>

namespace Velt {

class TClock;

// The process-wide record of the portal bridge (TPortalBridge): which portal mode is on,
// what the host asked for, who holds the game paused or muted, and the host's pause time.
// Tick counts are the system's 32-bit millisecond counter and wrap.
struct PortalState {
    bool qirMode = false;
    bool vanduMode = false;
    bool readyReported = false;  // "SessionReady" was posted
    bool menuRequest = false;    // event 1
    bool restartRequest = false; // events 7 (a later start) and 8
    bool hostMute = false;
    bool gameMute = false;
    bool mutedByBridge = false; // the bridge set the master volume to 0
    float savedVolume = 0.0f;   // the master volume before the bridge muted
    bool hostPaused = false;
    bool active = false;         // a game is running
    bool gamePaused = false;     // the game's own pause
    bool scoreSubmitted = false; // a score with its level went to a Vandu host
    bool firstStart = true;      // the next start event is a plain start
    int breakCount = 0;
    std::uint32_t hostPauseStart = 0;
    std::uint32_t hostPausedTotal = 0;
    std::uint32_t lastBroadcast = 0;
    int level = 0;
    int sublevel = 0;
    int restartInterval = -1; // seconds; negative: the restart is never due
    std::shared_ptr<TClock> portalClock;
};

} // namespace Velt
