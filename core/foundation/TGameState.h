#pragma once

#include "core/foundation/TString.h"

#include <map>

class TGameStateHandler;

namespace Velt {

class TScriptFunctionBinder;

// The game's state as named text values, and the registry of game-state handlers that
// each set value is offered to (metrics, portal and plug-in module handlers). Scripts read
// and write it through the Lua functions "GetState", "_SetState", "QueryMuteGame",
// "QueryRestartMode" and "QueryJumpToMenu". Main thread only.
class TGameState {
public:
    // The singleton, created on the first call once the platform facade exists; null
    // before that.
    static TGameState* Instance();

    TGameState(const TGameState&) = delete;
    TGameState& operator=(const TGameState&) = delete;
    // Shuts down and deletes every registered handler, in registration order.
    virtual ~TGameState();

    // Stores the value and offers it to the handlers until one takes it. A key beginning
    // with "++" counts the shortened key's value up by one instead (whatever value is
    // passed). "mute" set to a non-zero number silences the sound output's master volume,
    // and 0 restores the volume, unless a handler took the key.
    void SetState(const TString& key, const TString& value);
    void SetStateInt(const TString& key, int value);
    // The stored value (empty for a key never set) passed through every handler's filter.
    TString GetState(const TString& key);

    // The five Lua functions, published in the main script's state.
    static void RegisterScriptFunctions(TScriptFunctionBinder& binder);

private:
    TGameState();

    void ApplyMute(bool wasMuted, bool muted);

    std::map<TString, TString> m_states;
    float m_savedVolume = 0.0f;
};

// Deletes the singleton (when there is one); shutdown.
void DestroyGameState();

// The game-state value through the singleton; empty when there is none.
TString GetState(const TString& key);
// Appends a handler; the registry owns it from then on. Null is ignored.
void RegisterGameStateHandler(TGameStateHandler* handler);
// True when a handler, asked in registration order, answers true.
bool QueryRestartMode();
bool QueryJumpToMenu();
// As the other queries; when no handler answers true, whether the state "mute" is a
// non-zero number.
bool QueryMuteGame();

} // namespace Velt
