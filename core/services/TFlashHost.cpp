/*
 * Keeps the game's screen and cursor in order around a movie that this platform cannot play, and
 * builds the text variables for such a movie. The constructor records whether the cursor is
 * visible; Close leaves dialog-box mode, repaints the root window's area and puts that cursor
 * state back, and the destructor runs Close once more. The playback and variable methods give
 * fixed answers and touch no state. BuildFlashVars stands apart: it is static and reads only the
 * platform's string table.
 */
#include "core/services/TFlashHost.h"

#include "core/foundation/TPlatform.h"
#include "core/foundation/TPlatformDataInterface.h"
#include "core/foundation/TStringTable.h"
#include "core/foundation/TVgLinkList.h"
#include "core/graphics/TRenderer.h"
#include "core/services/UrlEncode.h"
#include "core/ui/TScreen.h"
#include "core/ui/TWindowManager.h"

namespace Velt {

namespace {

// Without a platform or its data the cursor counts as visible, so a later restore shows it rather
// than hiding it.
bool PlatformCursorVisible()
{
    TPlatform* platform = TPlatform::GetInstance();
    return platform != nullptr && platform->GetPlatformData() != nullptr
        ? platform->GetPlatformData()->IsCursorVisible()
        : true;
}

// The screen shows the game again once the movie's windows are gone.
void ClearToRootWindowColour(TWindowManager& manager)
{
    TScreen* root = manager.GetScreen();
    if (root == nullptr || !IsRenderDeviceReady()) {
        return;
    }
    TRenderer* renderer = TRenderer::GetInstance();
    // When drawing cannot begin, EndDraw must be left out too, as the two calls form a pair.
    if (!renderer->BeginDraw()) {
        return;
    }
    renderer->FillRect(root->GetRect(), root->GetBackgroundColor(), nullptr);
    renderer->EndDraw(true);
}

} // namespace

// The movie's windows and control; none exist on this platform.
struct TFlashHost::TState {
    // Taken once in the constructor and not changed afterwards, so repeated Close calls restore
    // the same state.
    bool savedCursorVisible = true;
    bool modal = false;
    int width = 0;
    int height = 0;
};

VG_DEFINE_ROOT_CLASS(TFlashHost);

TFlashHost::TFlashHost(const TString& movieName) : m_movieName(movieName), m_state(std::make_unique<TState>())
{
    m_state->savedCursorVisible = PlatformCursorVisible();
}

TFlashHost::~TFlashHost()
{
    Close();
}

bool TFlashHost::IsFlashInstalled()
{
    return false;
}

bool TFlashHost::Open(bool /*loop*/, bool /*passTexts*/, bool /*modal*/)
{
    // Without a player nothing has been changed yet: no capture, cursor or window.
    return IsFlashInstalled();
}

void TFlashHost::Close()
{
    TPlatform* platform = TPlatform::GetInstance();
    TWindowManager* manager = GetWindowManager();
    // The platform and the window manager may each be missing, so each step tests just what it
    // needs; the cursor is restored even with no window manager.
    if (platform != nullptr && manager != nullptr) {
        platform->SetDialogBoxMode(false);
    }
    if (manager != nullptr) {
        ClearToRootWindowColour(*manager);
    }
    m_state->modal = false;
    if (platform != nullptr) {
        platform->ShowCursor(m_state->savedCursorVisible);
    }
}

bool TFlashHost::IsPlaying()
{
    return false;
}

bool TFlashHost::SetVariable(const TString& /*name*/, const TString& /*value*/)
{
    return false;
}

TString TFlashHost::GetVariable(const TString& /*name*/, const TString& defaultValue)
{
    return defaultValue;
}

int TFlashHost::GetFlashVersion()
{
    return 0;
}

TString TFlashHost::BuildFlashVars()
{
    TPlatform* platform = TPlatform::GetInstance();
    TStringTable* table = platform != nullptr ? platform->GetStringTable() : nullptr;
    if (table == nullptr) {
        return TString();
    }
    TVgLinkList<TString> labels;
    table->CollectFlashLabels(labels);
    TString vars;
    for (auto it = labels.Begin(); it != labels.End(); ++it) {
        const TString& label = *it;
        TString text;
        table->LookupString(text, label, 0, nullptr);
        const TString value = UrlEncode(text);
        if (!vars.IsEmpty()) {
            vars += "&";
        }
        if (label.Find("FLASH_", TStringSearchFlags::kAnchored, 0) == 0) {
            // Drops the six characters of "FLASH_". With "FLASH_PLAY" as "Go" and "flash01_02" as
            // "On", the result is "PLAY=Go&flash01_02=On".
            vars += label.Mid(6) + "=" + value;
        } else if (label.Find("flash", TStringSearchFlags::kAnchored, 0) == 0) {
            vars += label + "=" + value;
        }
    }
    return vars;
}

} // namespace Velt
