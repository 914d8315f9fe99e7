#pragma once

struct lua_State;

namespace Velt {

// An engine-side holder of one Lua value: the value lives in the registry under a light
// userdata key equal to the holder's address, so that Lua does not collect it while the
// holder lives. Constructing takes the value on top of the given state's stack (popped);
// destroying stores nil under the key.
//
// The holder remembers the main state of the value's Lua world, not the coroutine it came
// from, so a holder made inside a script thread stays usable after that thread is gone.
// The holder must be destroyed before its Lua state is closed. Main thread only.
class TLuaObjectWrapper {
public:
    explicit TLuaObjectWrapper(lua_State* state);
    virtual ~TLuaObjectWrapper();

    TLuaObjectWrapper(const TLuaObjectWrapper&) = delete;
    TLuaObjectWrapper& operator=(const TLuaObjectWrapper&) = delete;

    // Pushes the held value onto the stack of state (any state of the same Lua world).
    void PushValue(lua_State* state) const;
    // Pushes it onto the main state's stack.
    void PushValue() const { PushValue(m_state); }
    // The main state of the held value's Lua world.
    lua_State* GetLuaState() const { return m_state; }

protected:
    // A second holder of the value that other holds.
    TLuaObjectWrapper(const TLuaObjectWrapper& other, bool /*sameValue*/);

private:
    void Store(lua_State* state);

    lua_State* m_state;
};

} // namespace Velt
