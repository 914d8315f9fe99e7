/*
 * Links the game to a host through TPortalHost. Outgoing calls wrap a small XML payload as
 * name("payload") and post it in eight-byte pieces; incoming event codes set flags that the game
 * later picks up through the Consume methods. The game's pause and the host's pause are separate
 * flags, and the portal clock is started only when neither is set. Sound follows from the flags as
 * well: UpdateMute works it out anew after they change. Many entry points do nothing unless IsOn()
 * holds.
 */
#include "core/services/TPortalBridge.h"

#include "core/foundation/TClock.h"
#include "core/services/TPortalHost.h"

#include <algorithm>
#include <cstring>

namespace Velt {

namespace {

// One piece is the two 32-bit words that PostPiece takes.
constexpr std::size_t kPieceBytes = 8;

// The first byte lands in the lowest bits whatever the machine's byte order: "Rest" becomes
// 0x74736552.
std::uint32_t LittleEndianWord(const unsigned char* bytes)
{
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16
        | std::uint32_t(bytes[3]) << 24;
}

// The fallback host, built on first use. With it m_host is never null, so the methods call it
// without a check.
TPortalHost& EngineOnlyHost()
{
    static TPortalHost host;
    return host;
}

} // namespace

VG_DEFINE_ROOT_CLASS(TPortalBridge);

TPortalBridge::TPortalBridge(TPortalHost& host) : m_host(&host)
{}

TPortalBridge::~TPortalBridge() = default;

TPortalBridge& TPortalBridge::Instance()
{
    static TPortalBridge bridge(EngineOnlyHost());
    return bridge;
}

// The bridge keeps just the pointer, so the host must outlive its use here; passing null puts the
// fallback back.
void TPortalBridge::InstallHost(TPortalHost* host)
{
    Instance().m_host = host != nullptr ? host : &EngineOnlyHost();
}

void TPortalBridge::PostCommand(const TString& text, bool pauseAfter)
{
    // With this argument nothing is posted; the call just marks the game active and skips the
    // pause and the mute update.
    if (m_host->HasPqArgument()) {
        m_state.active = true;
        return;
    }
    if (m_state.vanduMode) {
        pauseAfter = false;
    }
    // The text with its NUL; the last piece is padded with zeros after it.
    const std::size_t length = std::size_t(text.ByteLength()) + 1;
    // The NUL counts towards the length: "Restart" fills exactly one piece, while a text of eight
    // characters needs a second one made up of zeros.
    for (std::size_t offset = 0; offset < length; offset += kPieceBytes) {
        unsigned char piece[kPieceBytes] = {};
        std::memcpy(piece, text.c_str() + offset, std::min(kPieceBytes, length - offset));
        m_host->PostPiece(LittleEndianWord(piece), LittleEndianWord(piece + 4));
    }
    // The pause follows the last piece, and UpdateMute comes after it so that it sees the new
    // pause flag.
    if (pauseAfter) {
        PauseForHost();
    }
    UpdateMute();
}

void TPortalBridge::PostWrapped(const char* name, const TString& payload, bool pauseAfter)
{
    PostCommand(TString::Printf("%s(\"%s\")", name, payload.c_str()), pauseAfter);
}

// Whole seconds of the portal clock, which is created here if nothing has needed it yet.
long TPortalBridge::PortalSeconds()
{
    EnsureClock();
    return long(m_state.portalClock->GetTime() / 1000u);
}

void TPortalBridge::ScoreSubmit(std::int32_t score)
{
    if (!IsOn()) {
        return;
    }
    const long seconds = PortalSeconds();
    if (m_state.vanduMode) {
        // Restart posts nothing until this flag is set.
        m_state.scoreSubmitted = true;
        PostWrapped("ScoreSubmit",
            TString::Printf("<game><score>%ld</score><time>%ld</time><level>%d</level><sublevel>%d</sublevel>"
                            "</game>",
                long(score), seconds, m_state.level, m_state.sublevel),
            false);
        return;
    }
    PostWrapped("ScoreSubmit",
        TString::Printf("<game><score>%ld</score><time>%ld</time></game>", long(score), seconds), false);
}

void TPortalBridge::ScoreBroadcast(std::int32_t score)
{
    if (!IsOn() || !m_state.active) {
        return;
    }
    const std::uint32_t now = m_host->GetTickCount();
    // Unsigned, so that a tick counter that wrapped since the last broadcast still counts.
    if (std::uint32_t(now - m_state.lastBroadcast) < kBroadcastInterval) {
        return;
    }
    // Noted only when a broadcast goes out. A score that arrives too early is dropped, not queued;
    // the next call past the interval sends its own.
    m_state.lastBroadcast = now;
    PostWrapped("ScoreBroadcast",
        TString::Printf("<game><score>%ld</score><time>%ld</time></game>", long(score), PortalSeconds()),
        false);
}

void TPortalBridge::GameEnd()
{
    if (!IsOn()) {
        return;
    }
    // Cleared before the post, so the UpdateMute at the end of PostCommand already sees an
    // inactive game.
    m_state.active = false;
    PostWrapped("GameEnd", "<gamedata></gamedata>", true);
}

void TPortalBridge::GameBreak()
{
    if (!IsOn()) {
        return;
    }
    // Raised before the post, so the first break after a start (event 7) is reported as 1.
    ++m_state.breakCount;
    PostWrapped(
        "GameBreak", TString::Printf("<data><breakpoint>%d</breakpoint></data>", m_state.breakCount), true);
}

void TPortalBridge::GameReady(const TString& mode)
{
    if (!IsOn()) {
        return;
    }
    PostWrapped("GameReady", TString::Printf("<data><mode>%s</mode></data>", mode.c_str()), true);
}

void TPortalBridge::LoadBroadcast(int percent)
{
    // Depends on qirMode and not on IsOn(), and ends once SessionReady has reported.
    if (!m_state.qirMode || m_state.readyReported) {
        return;
    }
    // Keeps the percentage within 0 to 100: 130 is sent as 100 and -5 as 0.
    const int clamped = std::max(0, std::min(100, percent));
    PostWrapped("LoadBroadcast",
        TString::Printf("<data><percentcomplete>%d</percentcomplete></data>", clamped), true);
}

void TPortalBridge::SessionReady()
{
    if (!IsOn() || m_state.readyReported) {
        return;
    }
    m_state.readyReported = true;
    PostWrapped("SessionReady", "<data></data>", true);
}

void TPortalBridge::Restart()
{
    if (!m_state.vanduMode || !m_state.scoreSubmitted || !IsRestartDue()) {
        return;
    }
    PostCommand("Restart", false);
}

void TPortalBridge::SetPaused(bool paused)
{
    if (!IsOn()) {
        return;
    }
    EnsureClock();
    // A repeated call with the same value stops here, so the clock and the host see real changes
    // alone.
    if (paused == m_state.gamePaused) {
        return;
    }
    m_state.gamePaused = paused;
    // During a host pause just the flag changes. ResumeFromHost reads it later to decide whether
    // the clock may run again.
    if (!m_state.hostPaused) {
        if (paused) {
            m_state.portalClock->Pause();
        } else {
            m_state.portalClock->Start();
        }
        if (m_state.vanduMode) {
            PostWrapped("GamePause", paused ? "<data>true</data>" : "<data>false</data>", true);
        }
    }
    UpdateMute();
}

void TPortalBridge::HandleEvent(int code)
{
    if (!IsOn()) {
        return;
    }
    switch (code) {
    case 1:
        m_state.menuRequest = true;
        break;
    case 2:
        m_state.hostMute = true;
        break;
    case 3:
        m_state.hostMute = false;
        break;
    case 4:
        if (m_host->HasPqArgument()) {
            m_host->ReleaseMouseCapture();
        }
        PauseForHost();
        break;
    case 5:
    case 6:
    case 9:
    case 10:
        ResumeFromHost();
        break;
    case 7:
        m_state.active = true;
        m_state.lastBroadcast = 0;
        // Must be cleared before ResumeFromHost, which leaves the clock and the cursor alone while
        // the game counts as paused. That call also makes sure portalClock exists for the Reset
        // below.
        m_state.gamePaused = false;
        ResumeFromHost();
        m_state.portalClock->Reset();
        m_state.portalClock->Start();
        m_state.breakCount = 0;
        // The start that uses up firstStart raises no restart request; later ones do.
        // ConsumeMenuRequest sets the flag again, so going back to the menu makes the next start a
        // first one.
        if (m_state.firstStart) {
            m_state.firstStart = false;
        } else {
            m_state.restartRequest = true;
        }
        break;
    case 8:
        m_state.restartRequest = true;
        break;
    default:
        break;
    }
    // One update serves all the codes, since several of them change flags that decide the sound.
    UpdateMute();
}

void TPortalBridge::SetGameMute(bool mute)
{
    if (!IsOn()) {
        return;
    }
    m_state.gameMute = mute;
    UpdateMute();
}

// Stored even while the bridge is off; the values go out with ScoreSubmit in vanduMode.
void TPortalBridge::SetLevel(int level, int sublevel)
{
    m_state.level = level;
    m_state.sublevel = sublevel;
}

void TPortalBridge::SetRestartInterval(int seconds)
{
    m_state.restartInterval = seconds;
}

bool TPortalBridge::IsMuted() const
{
    return IsOn() && m_state.mutedByBridge;
}

bool TPortalBridge::IsHostPaused() const
{
    return IsOn() && m_state.hostPaused;
}

// Answers true once per request: reading clears the flag. The game then counts as inactive until a
// start or a restart is taken up.
bool TPortalBridge::ConsumeMenuRequest()
{
    if (!IsOn() || !m_state.menuRequest) {
        return false;
    }
    m_state.menuRequest = false;
    m_state.firstStart = true;
    m_state.active = false;
    UpdateMute();
    return true;
}

bool TPortalBridge::ConsumeRestartRequest()
{
    if (!IsOn() || !m_state.restartRequest) {
        return false;
    }
    m_state.restartRequest = false;
    m_state.active = true;
    UpdateMute();
    return true;
}

bool TPortalBridge::IsRestartDue()
{
    // A negative interval turns restarts off. The comparison below is strict, so an interval of 60
    // is due from second 61.
    if (m_state.restartInterval < 0) {
        return false;
    }
    return PortalSeconds() > long(m_state.restartInterval);
}

std::uint32_t TPortalBridge::GetPausedTime() const
{
    // Holds finished host pauses only; one still running is added when ResumeFromHost ends it.
    return IsOn() ? m_state.hostPausedTotal : 0u;
}

void TPortalBridge::EnsureClock()
{
    if (m_state.portalClock == nullptr) {
        m_state.portalClock = TClock::Create();
    }
}

void TPortalBridge::PauseForHost()
{
    if (!IsOn()) {
        return;
    }
    EnsureClock();
    // The start tick is taken once, so a second pause event does not shorten the measured pause.
    if (!m_state.hostPaused) {
        m_state.hostPaused = true;
        m_state.hostPauseStart = m_host->GetTickCount();
    }
    // If the game is paused already, its own pause has stopped the clock, and the cursor is left
    // as it is.
    if (!m_state.gamePaused) {
        m_state.portalClock->Pause();
        m_host->ShowHostCursor();
    }
}

void TPortalBridge::ResumeFromHost()
{
    if (!IsOn()) {
        return;
    }
    EnsureClock();
    if (m_state.hostPaused) {
        m_state.hostPaused = false;
        // A pause from tick 5000 to tick 8000 adds 3000 to the total.
        m_state.hostPausedTotal += m_host->GetTickCount() - m_state.hostPauseStart;
        m_state.hostPauseStart = 0;
    }
    if (!m_state.gamePaused) {
        m_state.portalClock->Start();
        m_host->RestoreEngineCursor();
    }
}

void TPortalBridge::UpdateMute()
{
    if (!IsOn()) {
        return;
    }
    // Any one reason is enough for silence. An inactive game is silent only outside vanduMode.
    const bool silent = m_state.hostMute || m_state.gamePaused || m_state.hostPaused || m_state.gameMute
        || (!m_state.vanduMode && !m_state.active);
    // Acts on the change alone. Saving the volume again while muted would store 0 and lose the
    // level to restore.
    if (silent && !m_state.mutedByBridge) {
        m_state.savedVolume = m_host->GetMasterVolume();
        m_host->SetMasterVolume(0.0f);
        m_state.mutedByBridge = true;
    } else if (!silent && m_state.mutedByBridge) {
        m_host->SetMasterVolume(m_state.savedVolume);
        m_state.savedVolume = 0.0f;
        m_state.mutedByBridge = false;
    }
}

} // namespace Velt
