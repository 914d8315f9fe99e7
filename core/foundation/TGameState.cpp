/*
 * Keeps the game's named state values and lets registered handlers take part in them. SetState
 * stores a value and then offers it to the handlers, while GetState passes the stored value
 * through their filters. The state is a singleton created on first use once the platform exists,
 * and its constructor offers the same functions to scripts. The handler list is separate from it,
 * so handlers can be registered and queried before there is a state. DestroyGameState releases
 * both.
 */
#include "core/foundation/TGameState.h"

#include "core/foundation/TGameStateHandler.h"
#include "core/foundation/TMasterVolumeControl.h"
#include "core/foundation/TPlatform.h"
#include "core/foundation/TPlatformNeighbours.h"
#include "core/foundation/TScriptFunctionBinder.h"

#include <cstdint>
#include <vector>

namespace Velt {

namespace {

TGameState* g_gameState = nullptr;

// Registration order; owned. Walked by index, since a handler may register another one
// while it is being asked.
std::vector<TGameStateHandler*>& Handlers()
{
    // Built on first use, so registering a handler does not depend on the order in which static
    // objects are initialised.
    static std::vector<TGameStateHandler*> handlers;
    return handlers;
}

void ShutdownHandlers()
{
    std::vector<TGameStateHandler*>& handlers = Handlers();
    // The size is read again on each pass, so a handler registered during another one's Shutdown
    // is shut down and deleted too.
    for (size_t i = 0; i < handlers.size(); ++i) {
        handlers[i]->Shutdown();
        delete handlers[i];
    }
    handlers.clear();
}

bool AnyHandlerAnswers(bool (TGameStateHandler::*query)())
{
    std::vector<TGameStateHandler*>& handlers = Handlers();
    for (size_t i = 0; i < handlers.size(); ++i) {
        // The first handler that answers true settles the question; those after it are not asked.
        if ((handlers[i]->*query)()) {
            return true;
        }
    }
    return false;
}

bool IsMutedValue(const TString& value)
{
    return value.ToInt() != 0;
}

TScriptFunctionBinder* MainScriptBinder()
{
    TPlatform* platform = TPlatform::GetInstance();
    TWindowTreeOwner* windowManager = platform != nullptr ? platform->GetWindowManager() : nullptr;
    return windowManager != nullptr ? platform->GetNeighbours().GetMainScriptBinder(*windowManager) : nullptr;
}

TMasterVolumeControl* MasterVolume()
{
    TPlatform* platform = TPlatform::GetInstance();
    return platform != nullptr ? platform->GetNeighbours().GetMasterVolumeControl() : nullptr;
}

} // namespace

TGameState* TGameState::Instance()
{
    // Without a platform no state is created, but one that already exists is still returned.
    // Callers must therefore expect null.
    if (g_gameState == nullptr && TPlatform::GetInstance() != nullptr) {
        g_gameState = new TGameState();
    }
    return g_gameState;
}

TGameState::TGameState()
{
    // Binding is tried once, here: if the main script binder does not exist yet when the state is
    // created, the constructor does not come back to it.
    if (TScriptFunctionBinder* binder = MainScriptBinder()) {
        RegisterScriptFunctions(*binder);
    }
}

TGameState::~TGameState()
{
    // Must come before the pointer is cleared: a handler that asks for the state in its Shutdown
    // still gets this one, whereas a null pointer would make Instance create another.
    ShutdownHandlers();
    if (g_gameState == this) {
        g_gameState = nullptr;
    }
}

// The functions reach the state through the singleton, so a script that outlives it
// finds no state instead of a deleted one.
void TGameState::RegisterScriptFunctions(TScriptFunctionBinder& binder)
{
    binder.BindStringFunction("GetState", [](const TString& key) { return Velt::GetState(key); });
    binder.BindStringPairFunction("_SetState", [](const TString& key, const TString& value) {
        if (TGameState* state = TGameState::Instance()) {
            state->SetState(key, value);
        }
    });
    binder.BindBoolFunction("QueryMuteGame", [] { return Velt::QueryMuteGame(); });
    binder.BindBoolFunction("QueryRestartMode", [] { return Velt::QueryRestartMode(); });
    binder.BindBoolFunction("QueryJumpToMenu", [] { return Velt::QueryJumpToMenu(); });
}

void TGameState::SetState(const TString& key, const TString& value)
{
    TString storedKey = key;
    TString storedValue = value;
    // A key such as "++lives" counts up "lives": a value of 2 becomes 3. The old value is read
    // through GetState, so the count starts from what the handlers' filters return, not from the
    // raw entry.
    if (key.Find("++", TStringSearchFlags::kAnchored, 0) == 0) {
        storedKey = key.Mid(2);
        // Unsigned, so that counting past the largest int wraps instead of overflowing.
        unsigned int count = static_cast<unsigned int>(GetState(storedKey).ToInt()) + 1u;
        storedValue = TString::Format("%d", static_cast<int>(count));
    }

    // The old mute value has to be read before the new one overwrites it, as ApplyMute acts on the
    // change between them.
    auto previous = m_states.find(storedKey);
    bool wasMuted = previous != m_states.end() && IsMutedValue(previous->second);
    m_states[storedKey] = storedValue;

    std::vector<TGameStateHandler*>& handlers = Handlers();
    for (size_t i = 0; i < handlers.size(); ++i) {
        // A handler that returns true ends the processing: later handlers do not hear of the
        // change and a new "mute" value does not touch the volume. The value is stored already and
        // stays so.
        if (handlers[i]->OnSetState(storedKey.c_str(), storedValue.c_str())) {
            return;
        }
    }
    if (storedKey == "mute") {
        ApplyMute(wasMuted, IsMutedValue(storedValue));
    }
}

void TGameState::SetStateInt(const TString& key, int value)
{
    SetState(key, TString::Format("%d", value));
}

TString TGameState::GetState(const TString& key)
{
    // Asking for an unknown key adds an empty entry for it to the map.
    TString value = m_states[key];
    std::vector<TGameStateHandler*>& handlers = Handlers();
    for (size_t i = 0; i < handlers.size(); ++i) {
        // Each handler filters what the one before it returned, so registration order matters; a
        // null result counts as an empty text.
        const char* filtered = handlers[i]->FilterState(key.c_str(), value.c_str());
        // Copied before value changes: the text may be value's own buffer.
        TString copy(filtered != nullptr ? filtered : "");
        value = copy;
    }
    return value;
}

void TGameState::ApplyMute(bool wasMuted, bool muted)
{
    TMasterVolumeControl* volume = MasterVolume();
    // Going from "1" to "2" is no change of mute. Without this test the volume of 0 would be saved
    // as the old one, and unmuting would restore silence.
    if (volume == nullptr || wasMuted == muted) {
        return;
    }
    if (muted) {
        m_savedVolume = volume->GetMasterVolume();
        volume->SetMasterVolume(0.0f);
    } else {
        volume->SetMasterVolume(m_savedVolume);
        m_savedVolume = 0.0f;
    }
}

void DestroyGameState()
{
    if (g_gameState != nullptr) {
        // The destructor shuts the handlers down and clears the global pointer. The other branch
        // covers handlers that were registered although no state was ever created.
        delete g_gameState;
    } else {
        ShutdownHandlers();
    }
}

TString GetState(const TString& key)
{
    TGameState* state = TGameState::Instance();
    return state != nullptr ? state->GetState(key) : TString();
}

// Takes ownership: ShutdownHandlers deletes every entry, so a handler must be allocated with new
// and registered only once.
void RegisterGameStateHandler(TGameStateHandler* handler)
{
    if (handler != nullptr) {
        Handlers().push_back(handler);
    }
}

bool QueryRestartMode()
{
    return AnyHandlerAnswers(&TGameStateHandler::QueryRestartMode);
}

bool QueryJumpToMenu()
{
    return AnyHandlerAnswers(&TGameStateHandler::QueryJumpToMenu);
}

bool QueryMuteGame()
{
    // The stored value is read only when no handler says yes, and it passes through the filters,
    // so a handler can also mute or unmute by changing "mute" there.
    return AnyHandlerAnswers(&TGameStateHandler::QueryMuteGame) || IsMutedValue(GetState("mute"));
}

} // namespace Velt
