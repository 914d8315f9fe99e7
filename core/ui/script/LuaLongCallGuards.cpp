/*
 * Puts a clock check in front of library functions by replacing them with Lua closures. The
 * embedded chunk walks lists of names, and each closure calls back into LookAtBudgetClock before
 * it tail-calls the function it replaced. A second run over the same tables would wrap the
 * wrappers.
 */
#include "core/ui/script/LuaLongCallGuards.h"

#include "core/ui/script/LuaRecursionGuards.h"
#include "core/ui/script/TLuaCallBudget.h"

#include <lua.hpp>

namespace Velt {

namespace {

// Called with the look and the globals table.
const char kLongCallGuardSource[] = R"lua(
local Look, globals = ...
local type, rawget, rawset = type, rawget, rawset
local function Guard(library, names)
    if type(library) ~= "table" then
        return
    end
    for i = 1, #names do
        local f = rawget(library, names[i])
        if type(f) == "function" then
            rawset(library, names[i], function(...)
                Look()
                return f(...)
            end)
        end
    end
end
Guard(rawget(globals, "string"), {"rep", "upper", "lower", "reverse", "sub", "format"})
Guard(rawget(globals, "table"), {"concat", "insert", "remove", "sort", "maxn"})
Guard(globals, {"collectgarbage"})
)lua";

int LookAtBudgetClock(lua_State* state)
{
    if (!TLuaCallBudget::LookAtClock()) {
        // Without a position, as the hook raises it.
        lua_pushstring(state, TLuaCallBudget::kRanTooLong);
        // The error leaves the closure at its Look() call, so the guarded library function is not
        // entered.
        return lua_error(state);
    }
    return 0;
}

} // namespace

void GuardLongLibraryCalls(lua_State* state)
{
    // sizeof counts the literal's closing NUL, which is not Lua source, hence the - 1.
    RunGuardSource(state, kLongCallGuardSource, sizeof(kLongCallGuardSource) - 1, "=long call guards",
        LookAtBudgetClock);
}

} // namespace Velt
