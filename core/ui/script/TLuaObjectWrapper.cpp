/*
 * Keeps a Lua value reachable by storing it in the registry under the holder's address, with raw
 * access that runs no metamethods.
 */
#include "core/ui/script/TLuaObjectWrapper.h"

#include "core/ui/script/LuaStateRecords.h"

#include <lua.hpp>

namespace Velt {

TLuaObjectWrapper::TLuaObjectWrapper(lua_State* state) : m_state(GetMainState(state))
{
    Store(state);
}

TLuaObjectWrapper::TLuaObjectWrapper(const TLuaObjectWrapper& other, bool /*sameValue*/)
    : m_state(other.m_state)
{
    other.PushValue(m_state);
    Store(m_state);
}

TLuaObjectWrapper::~TLuaObjectWrapper()
{
    lua_pushlightuserdata(m_state, this);
    lua_pushnil(m_state);
    lua_rawset(m_state, LUA_REGISTRYINDEX);
}

void TLuaObjectWrapper::Store(lua_State* state)
{
    lua_pushlightuserdata(state, this);
    // lua_rawset wants the key below the value and pops both, so the key moves under the value.
    lua_insert(state, -2);
    lua_rawset(state, LUA_REGISTRYINDEX);
}

void TLuaObjectWrapper::PushValue(lua_State* state) const
{
    lua_pushlightuserdata(state, const_cast<TLuaObjectWrapper*>(this));
    lua_rawget(state, LUA_REGISTRYINDEX);
}

} // namespace Velt
