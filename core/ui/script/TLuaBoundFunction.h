#pragma once

#include <functional>
#include <memory>

struct lua_State;

namespace Velt {

// Lua functions that run engine code. The engine code is a callable owned by the Lua state
// (freed when Lua collects the function or the state closes) together with a weak
// reference to the object it serves: once that object is gone, calling the function raises
// the Lua error "<name>: its engine object no longer exists" instead of reaching into freed
// memory. The body reads its arguments from stack index 1 up and returns the number of
// results it pushed; a standard exception thrown by it becomes a Lua error. Main thread
// only.
class TLuaBoundFunction {
public:
    using Body = std::function<int(lua_State*)>;

    // Pushes a new function onto state's stack.
    static void Push(lua_State* state, const char* name, std::weak_ptr<const void> guard, Body body);
    // Makes the function the global of that name.
    static void SetGlobal(lua_State* state, const char* name, std::weak_ptr<const void> guard, Body body);

    // A string argument; nil and values without a text form give an empty text.
    static const char* StringArgument(lua_State* state, int index);
};

} // namespace Velt
