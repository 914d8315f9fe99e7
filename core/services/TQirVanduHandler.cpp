/*
 * Answers the game's state queries from the portal bridge and rewrites the text of two state keys
 * on its way through, while other keys pass unchanged. A portal switch that sets a bridge mode
 * does so before it registers a handler, so the handler's first answer already reflects that mode.
 */
#include "core/services/TQirVanduHandler.h"

#include "core/foundation/TGameState.h"
#include "core/services/TPortalBridge.h"

#include <cstring>
#include <string>

namespace Velt {

namespace {

// The one process-wide text that FilterState hands out for the portal keys; the caller
// copies it at once.
std::string& FilteredText()
{
    static std::string text;
    return text;
}

void RegisterPortalHandler()
{
    // Called for its side effect: the store has to exist before a handler is registered with it.
    TGameState::Instance();
    RegisterGameStateHandler(new TQirVanduHandler());
}

} // namespace

TQirVanduHandler::TQirVanduHandler(TPortalBridge* bridge) : m_bridge(bridge)
{}

TQirVanduHandler::~TQirVanduHandler() = default;

TPortalBridge& TQirVanduHandler::Bridge() const
{
    // Looked up on each call, so a handler built without a bridge does not touch the shared one
    // until it is first asked something.
    return m_bridge != nullptr ? *m_bridge : TPortalBridge::Instance();
}

bool TQirVanduHandler::OnSetState(const char* /*key*/, const char* /*value*/)
{
    return false;
}

const char* TQirVanduHandler::FilterState(const char* key, const char* value)
{
    if (key == nullptr) {
        return value;
    }
    if (std::strcmp(key, "systemmode") == 0) {
        // Several can hold; the last one named wins.
        std::string portal = value != nullptr ? value : "";
        // With both bridge modes on, "vandu" is set and then overwritten by "qir"; the third
        // portal beats both. With none on, the incoming value stays, a null one as empty text.
        if (Bridge().IsVanduMode()) {
            portal = "vandu";
        }
        if (Bridge().IsQirMode()) {
            portal = "qir";
        }
        if (m_thirdPortal) {
            portal = "uvo";
        }
        // The local string dies on return, so the text moves to the static one, whose pointer
        // outlives this call.
        FilteredText() = portal;
        return FilteredText().c_str();
    }
    if (std::strcmp(key, "restartbutton") == 0) {
        FilteredText() = Bridge().IsRestartDue() ? "1" : "0";
        return FilteredText().c_str();
    }
    return value;
}

bool TQirVanduHandler::QueryRestartMode()
{
    return Bridge().ConsumeRestartRequest();
}

bool TQirVanduHandler::QueryJumpToMenu()
{
    return Bridge().ConsumeMenuRequest();
}

bool TQirVanduHandler::QueryMuteGame()
{
    return Bridge().IsMuted();
}

bool TQirVanduHandler::QueryFourth()
{
    return Bridge().IsHostPaused();
}

void EnableQirPortal()
{
    TPortalBridge::Instance().SetQirMode(true);
    TPortalBridge::Instance().EnsureClock();
    RegisterPortalHandler();
}

void EnableVanduPortal()
{
    TPortalBridge::Instance().SetVanduMode(true);
    RegisterPortalHandler();
}

void EnableUvoPortal()
{
    RegisterPortalHandler();
}

} // namespace Velt
