#pragma once

struct lua_State;

namespace Velt {

// What the engine keeps in the registry of a Lua state it created, so that every coroutine
// of that state (which shares the registry) finds it: the state's main thread and whether
// the JIT compiler is switched off in it. Also the raw global access that engine code uses:
// a script's metatable on the globals never runs from engine reads and writes.
//
// Main thread only, like every Lua state of the engine.

// Records state (a new main state) in its own registry.
void RecordMainState(lua_State* state, bool jitSwitchedOff);
// The main state of state's Lua world; state itself when it was never recorded.
lua_State* GetMainState(lua_State* state);
// Whether the main state was recorded with the JIT compiler switched off.
bool IsJitSwitchedOffIn(lua_State* state);

// Pushes the global of that name without metamethods (nil when absent).
void PushRawGlobal(lua_State* state, const char* name);
// Pops the value on the stack top into the global of that name, without metamethods.
void SetRawGlobal(lua_State* state, const char* name);

} // namespace Velt
