#pragma once

struct lua_State;

namespace Velt {

// Keeps the coroutine behind a state from being collected while engine code still uses
// it: a call made on a script thread may end that thread (and drop the engine's reference
// to it) before the call returns. Holds the coroutine in the registry for the anchor's
// scope; a main state needs nothing. Main thread only.
class TLuaStateAnchor {
public:
    explicit TLuaStateAnchor(lua_State* state);
    ~TLuaStateAnchor();

    TLuaStateAnchor(const TLuaStateAnchor&) = delete;
    TLuaStateAnchor& operator=(const TLuaStateAnchor&) = delete;

private:
    // The main state whose registry holds the coroutine; null when nothing is held.
    lua_State* m_main = nullptr;
};

} // namespace Velt
