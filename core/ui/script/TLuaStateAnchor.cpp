/*
 * Stores a coroutine in the main state's registry on construction and clears that entry on
 * destruction.
 */
#include "core/ui/script/TLuaStateAnchor.h"

#include "core/ui/script/LuaStateRecords.h"

#include <lua.hpp>

namespace Velt {

TLuaStateAnchor::TLuaStateAnchor(lua_State* state)
{
    if (state == nullptr || GetMainState(state) == state) {
        return;
    }
    m_main = GetMainState(state);
    // The anchor's own address is the key, so several anchors on one coroutine keep separate
    // entries.
    lua_pushlightuserdata(m_main, this);
    lua_pushthread(state);
    lua_xmove(state, m_main, 1);
    lua_rawset(m_main, LUA_REGISTRYINDEX);
}

TLuaStateAnchor::~TLuaStateAnchor()
{
    if (m_main == nullptr) {
        return;
    }
    lua_pushlightuserdata(m_main, this);
    lua_pushnil(m_main);
    lua_rawset(m_main, LUA_REGISTRYINDEX);
}

} // namespace Velt
