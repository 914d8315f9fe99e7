/*
 * Keeps a registry reference to each closure it publishes, so that Clear can tell its own globals
 * from replaced ones.
 */
#include "core/ui/script/TLuaGlobalBindings.h"

#include "core/ui/script/LuaStateRecords.h"

#include <lua.hpp>

namespace Velt {

TLuaGlobalBindings::TLuaGlobalBindings(lua_State* state)
    : m_state(GetMainState(state)), m_alive(std::make_shared<const int>(0))
{}

TLuaGlobalBindings::~TLuaGlobalBindings()
{
    Clear();
}

void TLuaGlobalBindings::SetGlobal(const char* name)
{
    lua_pushvalue(m_state, -1);
    // luaL_ref pops the copy; the original stays for SetRawGlobal.
    m_globals.push_back(Global{name, luaL_ref(m_state, LUA_REGISTRYINDEX)});
    SetRawGlobal(m_state, name);
}

void TLuaGlobalBindings::Clear()
{
    // A new token expires the guards of the old closures and serves later bindings.
    m_alive = std::make_shared<const int>(0);
    int top = lua_gettop(m_state);
    for (const Global& global : m_globals) {
        PushRawGlobal(m_state, global.name.c_str());
        lua_rawgeti(m_state, LUA_REGISTRYINDEX, global.reference);
        if (lua_rawequal(m_state, -1, -2)) {
            lua_pushnil(m_state);
            SetRawGlobal(m_state, global.name.c_str());
        }
        // Drops the compared values, whether or not they matched.
        lua_settop(m_state, top);
        luaL_unref(m_state, LUA_REGISTRYINDEX, global.reference);
    }
    m_globals.clear();
}

} // namespace Velt
