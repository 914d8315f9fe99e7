/*
 * Reads elements of a held Lua table by pushing the table, swapping it for the element and
 * converting that. The getters go through PushIndex, which leaves the stack unchanged for a nil
 * element, so each default is returned without a pop.
 */
#include "core/ui/script/TLuaTable.h"

#include "core/ui/script/TScript.h"

#include <lua.hpp>

namespace Velt {

namespace {

// table[key] of the table on the stack top, pushed above it; the table is removed.
void ReplaceByElement(lua_State* state, double key)
{
    // The key is pushed above the table, so the table is at -2 for the raw read; afterwards the
    // element is at -1 and the table, again at -2, is removed.
    if (lua_istable(state, -1)) {
        lua_pushnumber(state, key);
        lua_rawget(state, -2);
    } else {
        lua_pushnil(state);
    }
    lua_remove(state, -2);
}

// Expects the colour table on the stack top and leaves it there. Only nil takes the default: for
// {1, 0.5} blue and alpha fall back, while a non-numeric string gives 0.
float ComponentOr(lua_State* state, int index, float defaultValue)
{
    lua_rawgeti(state, -1, index);
    float value = lua_isnil(state, -1) ? defaultValue : float(lua_tonumber(state, -1));
    lua_pop(state, 1);
    return value;
}

} // namespace

TLuaTable::TLuaTable(lua_State* state) : TLuaObjectWrapper(state)
{}

TLuaTable::TLuaTable(const TLuaTable& other) : TLuaObjectWrapper(other, true)
{}

bool TLuaTable::PushIndex(double key)
{
    lua_State* state = GetLuaState();
    PushValue(state);
    ReplaceByElement(state, key);
    if (lua_isnil(state, -1)) {
        lua_pop(state, 1);
        return false;
    }
    return true;
}

TString TLuaTable::GetString(double key, const TString& defaultValue)
{
    if (!PushIndex(key)) {
        return defaultValue;
    }
    lua_State* state = GetLuaState();
    size_t length = 0;
    // lua_isstring accepts numbers too; lua_tolstring then converts the pushed copy, not the
    // table's element.
    const char* text = lua_isstring(state, -1) ? lua_tolstring(state, -1, &length) : nullptr;
    TString value = text != nullptr ? TString(text, int(length)) : TString();
    lua_pop(state, 1);
    return value;
}

double TLuaTable::GetNumber(double key, double defaultValue)
{
    if (!PushIndex(key)) {
        return defaultValue;
    }
    lua_State* state = GetLuaState();
    double value = lua_tonumber(state, -1);
    lua_pop(state, 1);
    return value;
}

TLuaTable* TLuaTable::GetTable(double key)
{
    if (!PushIndex(key)) {
        return nullptr;
    }
    lua_State* state = GetLuaState();
    if (!lua_istable(state, -1)) {
        lua_pop(state, 1);
        return nullptr;
    }
    // No pop here: the new holder takes the table off the stack.
    return new TLuaTable(state);
}

TColor TLuaTable::GetColor(double key, const TColor& defaultValue)
{
    if (!PushIndex(key)) {
        return defaultValue;
    }
    lua_State* state = GetLuaState();
    TColor color = defaultValue;
    if (lua_istable(state, -1)) {
        color = TColor(ComponentOr(state, 1, defaultValue.r), ComponentOr(state, 2, defaultValue.g),
            ComponentOr(state, 3, defaultValue.b), ComponentOr(state, 4, defaultValue.a));
    }
    lua_pop(state, 1);
    return color;
}

bool TLuaTable::DeferDelete()
{
    TScript* script = TScript::FromState(GetLuaState());
    if (script == nullptr) {
        return false;
    }
    // From here the script owns this holder, so the caller must not delete it.
    script->AddPendingObject(this);
    return true;
}

} // namespace Velt
