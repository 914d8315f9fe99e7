#pragma once

#include <cstddef>

struct lua_State;

namespace Velt {

// Puts a native stack check (TLuaNativeStack::Check) in front of coroutine.resume and of
// the functions that coroutine.wrap makes: each resume starts on a new Lua stack, which
// LuaJIT's limit of the Lua stack does not see, so a script recursing through coroutines
// would overflow the native stack and crash the program. Past the limit they raise
// "C stack overflow", an ordinary Lua error. (string.gsub checks by itself,
// LuaStringMatching.h; recursion through the other library functions stays within one
// Lua stack, see TLuaNativeStack.h.)
//
// The checks are Lua functions that tail-call the originals, so that results, errors,
// error positions and the names in argument errors stay as they were. Call this after
// the base library with the coroutines is opened (again). Main thread only.
void GuardNativeRecursion(lua_State* state);

// Runs the engine's Lua source of a set of guards, protected, with the native check and
// the globals table as its two arguments; a failure leaves the functions as they were.
void RunGuardSource(lua_State* state, const char* source, std::size_t length, const char* chunkName,
    int (*check)(lua_State*));

} // namespace Velt
