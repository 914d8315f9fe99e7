/*
 * Turns typed engine callables into Lua globals. Each Bind method wraps its callable in a lambda
 * that reads the Lua arguments, calls it and returns the number of results pushed, and
 * TLuaBoundFunction::SetGlobal publishes that in the main state. All of them share the guard
 * m_alive, so they stop working together when the binder is destroyed.
 */
#include "core/ui/script/TLuaFunctionBinder.h"

#include "core/ui/script/LuaStateRecords.h"
#include "core/ui/script/TLuaBoundFunction.h"
#include "core/ui/script/TScript.h"

#include <lua.hpp>

#include <cmath>
#include <utility>

namespace Velt {

// The number is never read; only the lifetime of the shared pointer matters to the weak guards.
TLuaFunctionBinder::TLuaFunctionBinder(TScript& script)
    : m_script(script), m_alive(std::make_shared<const int>(0))
{}

TLuaFunctionBinder::~TLuaFunctionBinder() = default;

void TLuaFunctionBinder::BindStringFunction(const char* name, StringFunction function)
{
    TLuaBoundFunction::SetGlobal(GetMainState(m_script.GetLuaState()), name, m_alive,
        [function = std::move(function)](lua_State* state) {
            TString result = function(TLuaBoundFunction::StringArgument(state, 1));
            lua_pushlstring(state, result.c_str(), size_t(result.ByteLength()));
            return 1;
        });
}

void TLuaFunctionBinder::BindStringPairFunction(const char* name, StringPairFunction function)
{
    TLuaBoundFunction::SetGlobal(GetMainState(m_script.GetLuaState()), name, m_alive,
        [function = std::move(function)](lua_State* state) {
            // A missing argument arrives as an empty text: calling the global with just "a" runs
            // function("a", "").
            function(
                TLuaBoundFunction::StringArgument(state, 1), TLuaBoundFunction::StringArgument(state, 2));
            return 0;
        });
}

void TLuaFunctionBinder::BindBoolFunction(const char* name, BoolFunction function)
{
    TLuaBoundFunction::SetGlobal(GetMainState(m_script.GetLuaState()), name, m_alive,
        [function = std::move(function)](lua_State* state) {
            lua_pushboolean(state, function() ? 1 : 0);
            return 1;
        });
}

void TLuaFunctionBinder::BindVoidFunction(const char* name, VoidFunction function)
{
    TLuaBoundFunction::SetGlobal(GetMainState(m_script.GetLuaState()), name, m_alive,
        [function = std::move(function)](lua_State* /*state*/) {
            function();
            return 0;
        });
}

void TLuaFunctionBinder::BindNumberFunction(const char* name, NumberFunction function)
{
    TLuaBoundFunction::SetGlobal(GetMainState(m_script.GetLuaState()), name, m_alive,
        [function = std::move(function)](lua_State* state) {
            // The type is tested strictly, so the text "5" gives NaN too, though lua_tonumber
            // alone would convert it to 5.
            function(lua_type(state, 1) == LUA_TNUMBER ? double(lua_tonumber(state, 1)) : std::nan(""));
            return 0;
        });
}

} // namespace Velt
