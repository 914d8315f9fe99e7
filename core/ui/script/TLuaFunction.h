#pragma once

#include "core/ui/script/TLuaObjectWrapper.h"

namespace Velt {

// Holds a Lua function for engine code that calls it later (a button's command, a game
// callback). Call runs it in the script that the global _SCRIPT names, so that it takes
// part in that script's thread model (TScript::RunFunction); without such a script it is
// called directly, protected, with _ALERT as error handler. Main thread only.
class TLuaFunction : public TLuaObjectWrapper {
public:
    // Takes the function on top of the state's stack.
    explicit TLuaFunction(lua_State* state);

    // Calls the held function without arguments. A value that is not a function is
    // pushed, popped and nothing else happens (0). Results are left on the stack of the
    // state it ran in: nresults through the script, one without it. 0 on success, else
    // the Lua error code.
    int Call(int nresults);
};

} // namespace Velt
