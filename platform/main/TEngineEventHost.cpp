/*
 * Answers the questions and requests of the engine's event handling by passing each on to the
 * framework, the platform facade, the renderer, the sound manager or the game state. The
 * singletons are looked up anew on each call and tested for null, because an event can arrive
 * before they exist or after they are gone. The object keeps no state of its own beyond two
 * references.
 */
#include "platform/main/TEngineEventHost.h"

#include "core/foundation/TCommandLine.h"
#include "core/foundation/TGameState.h"
#include "core/foundation/TPlatform.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TRendererImpl.h"
#include "core/sound/TCloseListener.h"
#include "core/sound/TSoundManager.h"
#include "core/ui/TWindowManager.h"
#include "platform/framework/TAppFramework.h"
#include "platform/main/TGamePlatformData.h"

namespace Velt {

// Runs while the TGamePlatformData object that contains this host is still being built, so it may
// store the reference to data but must not call through it.
TEngineEventHost::TEngineEventHost(TAppFramework& framework, TGamePlatformData& data)
    : m_framework(framework), m_data(data)
{}

bool TEngineEventHost::IsPlatformUp() const
{
    return TPlatform::GetInstance() != nullptr;
}

bool TEngineEventHost::IsWindowManagerUp() const
{
    return GetWindowManager() != nullptr;
}

TPoint TEngineEventHost::GetPointerPosition() const
{
    // Moves the pointer from window coordinates into the game's picture. With the pointer at (500,
    // 300) and an offset of (112, 0) the result is (388, 300); left of or above the picture the
    // values are negative.
    const TPoint pointer = m_framework.GetPointerPosition();
    const TPoint offset = m_data.GetCenteringOffset();
    return TPoint(pointer.x - offset.x, pointer.y - offset.y);
}

int TEngineEventHost::GetKeyModifiers() const
{
    return m_framework.GetKeyFlags();
}

void TEngineEventHost::PostQuit(int exitCode)
{
    m_framework.PostQuit(exitCode);
}

void TEngineEventHost::PauseSound(bool paused)
{
    if (TSoundManager* sound = TSoundManager::GetInstance()) {
        sound->PauseAll(paused);
    }
}

void TEngineEventHost::RunCloseHandlers()
{
    // The namespace is needed: the bare name would find this method and call it without end.
    Velt::RunCloseHandlers();
}

// The engine opens no movie window.
void TEngineEventHost::CloseMovie()
{}

bool TEngineEventHost::IsMovieOpen() const
{
    return false;
}

bool TEngineEventHost::IsFullScreen() const
{
    TPlatform* platform = TPlatform::GetInstance();
    return platform != nullptr && platform->IsFullScreen();
}

bool TEngineEventHost::SetFullScreen(bool fullScreen)
{
    TPlatform* platform = TPlatform::GetInstance();
    return platform != nullptr && platform->SetFullScreen(fullScreen);
}

bool TEngineEventHost::IsWindowedAllowed() const
{
    TPlatform* platform = TPlatform::GetInstance();
    // Without a platform the answer is yes, whereas the full-screen calls above answer false.
    return platform == nullptr || platform->IsWindowedAllowed();
}

bool TEngineEventHost::IsAltEnterToggleAllowed() const
{
    if (!m_framework.IsAltEnterHandlingOn()) {
        return false;
    }
    // A game that is not embedded may toggle; an embedded one only when its command line has the
    // "-pq=" switch.
    return !m_data.IsEmbedded() || TCommandLine::HasSwitch(m_data.GetCommandLine().c_str(), "-pq=");
}

void TEngineEventHost::ToggleStatsOverlay()
{
    if (TRendererImpl::GetInstance() != nullptr) {
        TRenderer::GetInstance()->ToggleStatsOverlay();
    }
}

bool TEngineEventHost::HasHostWindow() const
{
    return m_data.GetHostWindow() != 0;
}

void TEngineEventHost::FocusGameWindow()
{
    m_framework.FocusWindow();
}

void TEngineEventHost::CapturePointer()
{
    m_framework.CapturePointer(true);
}

void TEngineEventHost::ReleasePointer()
{
    m_framework.CapturePointer(false);
}

bool TEngineEventHost::TrackHover()
{
    return m_framework.TrackHover();
}

bool TEngineEventHost::TrackLeave()
{
    return m_framework.TrackLeave();
}

void TEngineEventHost::ReportWindowMessage(int value)
{
    if (TGameState* state = TGameState::Instance()) {
        state->SetStateInt("windowmessage", value);
    }
}

bool TEngineEventHost::IsDialogBoxMode() const
{
    return m_framework.IsDialogBoxMode();
}

// The game's window has no child windows of the system here; nothing to repaint.
void TEngineEventHost::RedrawChildWindows()
{}

} // namespace Velt
