#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TString.h"
#include "core/services/PortalState.h"

#include <cstdint>
#include <memory>

namespace Velt {

class TPortalHost;

// The game's side of a portal host that embeds it: posts command texts to the host in
// 8-byte pieces, reacts to the host's numbered events (start, restart, menu, pause, resume,
// mute), keeps the portal clock that measures play time for the host, mutes the game
// through the master volume and totals the time the host kept the game paused.
//
// While neither the Qir nor the Vandu mode is on every operation does nothing and every
// query answers false or 0, except PostCommand, EnsureClock, IsRestartDue, SetLevel,
// SetRestartInterval and the two mode queries. One bridge serves the process (Instance);
// tests make their own over a host of their own. The host is the caller's and must outlive
// the bridge. Main thread only.
class TPortalBridge {
public:
    VG_DECLARE_ROOT_CLASS(TPortalBridge);

    // Minimum time between two score broadcasts.
    static constexpr std::uint32_t kBroadcastInterval = 5000;

    explicit TPortalBridge(TPortalHost& host);
    TPortalBridge(const TPortalBridge&) = delete;
    TPortalBridge& operator=(const TPortalBridge&) = delete;
    virtual ~TPortalBridge();

    // The process's bridge, over the host installed last (an engine-only TPortalHost
    // until one is).
    static TPortalBridge& Instance();
    // Makes the host the process bridge's host; null returns to the engine-only host. The
    // caller keeps ownership.
    static void InstallHost(TPortalHost* host);

    const PortalState& GetState() const { return m_state; }

    void SetQirMode(bool on) { m_state.qirMode = on; }
    void SetVanduMode(bool on) { m_state.vanduMode = on; }
    bool IsQirMode() const { return m_state.qirMode; }
    bool IsVanduMode() const { return m_state.vanduMode; }

    // Posts the text and its NUL in 8-byte pieces; with "-pq=" posts nothing and only sets
    // active. The pause after applies in Qir mode only.
    void PostCommand(const TString& text, bool pauseAfter);

    void ScoreSubmit(std::int32_t score);
    // At most one broadcast per kBroadcastInterval, and only while active.
    void ScoreBroadcast(std::int32_t score);
    void GameEnd();
    void GameBreak();
    void GameReady(const TString& mode);
    // Qir mode, before "SessionReady"; the percent is clamped to 0..100.
    void LoadBroadcast(int percent);
    // Posted once per process.
    void SessionReady();
    // Vandu mode, after a level score, once the restart is due.
    void Restart();

    // The game's own pause.
    void SetPaused(bool paused);
    void HandleEvent(int code);
    void SetGameMute(bool mute);
    void SetLevel(int level, int sublevel);
    void SetRestartInterval(int seconds);

    bool IsMuted() const;
    bool IsHostPaused() const;
    // Cleared on reading; a consumed menu request makes the next start a plain one.
    bool ConsumeMenuRequest();
    // Cleared on reading; a consumed restart request makes the game active.
    bool ConsumeRestartRequest();
    bool IsRestartDue();
    // Milliseconds the host has kept the game paused in all; 0 outside the two modes.
    std::uint32_t GetPausedTime() const;

    // The portal clock, created paused on first use and kept for the process.
    void EnsureClock();
    void PauseForHost();
    void ResumeFromHost();
    // Mutes or restores the master volume to match what should be heard now.
    void UpdateMute();

private:
    bool IsOn() const { return m_state.qirMode || m_state.vanduMode; }
    long PortalSeconds();
    void PostWrapped(const char* name, const TString& payload, bool pauseAfter);

    TPortalHost* m_host;
    PortalState m_state;
};

} // namespace Velt
