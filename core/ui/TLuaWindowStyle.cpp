/*
 * Answers style keys from a Lua table with a fallback through the default styles. Each getter
 * guards the stack with a StackKeeper, lets Find leave the value on top and converts it. The
 * caller's default is used only when Find reports no value, not when a value has the wrong type.
 */
#include "core/ui/TLuaWindowStyle.h"

#include "core/foundation/Log.h"
#include "core/ui/script/LuaStateRecords.h"
#include "core/ui/script/TLuaFunction.h"
#include "core/ui/script/TLuaTable.h"
#include "core/ui/script/TScript.h"

#include <lua.hpp>

namespace Velt {

namespace {

// Restores the stack top of a state when the reader returns.
class StackKeeper {
public:
    explicit StackKeeper(lua_State* state) : m_state(state), m_top(lua_gettop(state)) {}
    ~StackKeeper() { lua_settop(m_state, m_top); }
    StackKeeper(const StackKeeper&) = delete;
    StackKeeper& operator=(const StackKeeper&) = delete;

private:
    lua_State* m_state;
    int m_top;
};

} // namespace

TLuaWindowStyle::TLuaWindowStyle(TLuaTable& table, TScript& script) : m_table(table), m_script(script)
{}

bool TLuaWindowStyle::Find(lua_State* state, const TString& key)
{
    // On true exactly one value, the one found, is left on the stack; on false the stack is as it
    // was.
    m_table.PushValue(state);
    bool ownTable = true;
    for (int styles = 0;; ++styles) {
        // Bounds the walk, since a style that is its own ancestor would otherwise loop forever.
        if (styles > kMostStyles) {
            ReportLongChain(key);
            lua_pop(state, 1);
            return false;
        }
        if (lua_istable(state, -1)) {
            lua_pushlstring(state, key.c_str(), size_t(key.ByteLength()));
            lua_gettable(state, -2);
        } else {
            // Only the window's own value can be something other than a table here, as later
            // styles are checked below; the key is then read as a global.
            PushRawGlobal(state, key.c_str());
        }
        // Only nil counts as missing: a false in the window's own table hides a true in a default
        // style.
        if (!lua_isnil(state, -1)) {
            lua_remove(state, -2);
            return true;
        }
        lua_pop(state, 1);
        // The search goes from the own table to gCurrentDefaultStyle and then up its parents; a
        // "parent" in the own table is not followed.
        if (ownTable) {
            ownTable = false;
            lua_pop(state, 1);
            PushRawGlobal(state, "gCurrentDefaultStyle");
        } else {
            lua_getfield(state, -1, "parent");
            lua_remove(state, -2);
        }
        if (!lua_istable(state, -1)) {
            lua_pop(state, 1);
            return false;
        }
    }
}

void TLuaWindowStyle::ReportLongChain(const TString& key)
{
    if (m_reportedLongChain) {
        return;
    }
    m_reportedLongChain = true;
    LogMessage(TString::Format(
        "Window style: the chain of parent styles loops or is longer than %d styles; it is read no further "
        "(key \"%s\")",
        kMostStyles, key));
}

double TLuaWindowStyle::GetNumber(const TString& key, double defaultValue)
{
    lua_State* state = m_script.GetLuaState();
    StackKeeper keeper(state);
    // A value that is found but is not convertible gives 0 rather than the default.
    return Find(state, key) ? double(lua_tonumber(state, -1)) : defaultValue;
}

TString TLuaWindowStyle::GetString(const TString& key, const TString& defaultValue)
{
    lua_State* state = m_script.GetLuaState();
    StackKeeper keeper(state);
    if (!Find(state, key)) {
        return defaultValue;
    }
    // Numbers pass this test too, so a value of 20 reads as "20".
    if (!lua_isstring(state, -1)) {
        return TString("");
    }
    size_t length = 0;
    const char* text = lua_tolstring(state, -1, &length);
    return TString(text, int(length));
}

bool TLuaWindowStyle::GetBool(const TString& key, bool defaultValue)
{
    lua_State* state = m_script.GetLuaState();
    StackKeeper keeper(state);
    return Find(state, key) ? m_script.PopBool() : defaultValue;
}

TLuaTable* TLuaWindowStyle::GetTable(const TString& key)
{
    lua_State* state = m_script.GetLuaState();
    StackKeeper keeper(state);
    // The caller receives a new object, or null when the key has no value.
    return Find(state, key) ? new TLuaTable(state) : nullptr;
}

TLuaFunction* TLuaWindowStyle::GetFunction(const TString& key)
{
    lua_State* state = m_script.GetLuaState();
    StackKeeper keeper(state);
    return Find(state, key) ? new TLuaFunction(state) : nullptr;
}

} // namespace Velt
