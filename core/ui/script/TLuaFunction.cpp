/*
 * Runs a held function through its state's script when there is one, else by a direct protected
 * call.
 */
#include "core/ui/script/TLuaFunction.h"

#include "core/ui/script/LuaErrorHandlers.h"
#include "core/ui/script/TScript.h"

#include <lua.hpp>

namespace Velt {

TLuaFunction::TLuaFunction(lua_State* state) : TLuaObjectWrapper(state)
{}

int TLuaFunction::Call(int nresults)
{
    lua_State* state = GetLuaState();
    PushValue(state);
    if (!lua_isfunction(state, -1)) {
        lua_pop(state, 1);
        return 0;
    }
    if (TScript* script = TScript::FromState(state)) {
        lua_State* current = script->GetLuaState();
        // RunFunction is given no state, so the function must first be on the script's own stack.
        if (current != state) {
            lua_xmove(state, current, 1);
        }
        return script->RunFunction(0, nresults);
    }
    return CallReportingErrors(state, 0, 1);
}

} // namespace Velt
