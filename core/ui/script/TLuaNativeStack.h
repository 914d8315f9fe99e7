#pragma once

#include <cstddef>

struct lua_State;

namespace Velt {

// The native stack of the engine's calls into Lua. LuaJIT bounds each coroutine's Lua
// stack, but not the native stack. A library function that calls back into Lua from C
// recurses on it; LuaJIT's limit of the Lua stack ends such recursion within one
// coroutine, after at most about four megabytes of native stack (string.format with a
// __tostring method, load with a reader, table.sort; the main thread has eight). But
// string.gsub keeps a buffer of eight kilobytes on the native stack per call, and every
// resume of a coroutine starts on a Lua stack of its own: a script recursing through
// those overflows the native stack and crashes the program.
//
// An object of this class marks one engine call into Lua for its scope (TLuaCallBudget
// holds one); the outermost of them notes where the stack stood. string.gsub and every
// resume call Check (LuaStringMatching.h, LuaRecursionGuards.h), which raises the Lua
// error "C stack overflow" once the calls since the outermost mark use more than
// kBytesPerCall bytes; the stack thus stays below kBytesPerCall plus one coroutine's
// worth. Outside a marked call nothing is checked.
//
// One record per thread (scripts run on the main thread); marks nest.
class TLuaNativeStack {
public:
    static constexpr std::ptrdiff_t kBytesPerCall = 1024 * 1024;
    static constexpr const char* kOverflow = "C stack overflow";

    TLuaNativeStack();
    ~TLuaNativeStack();

    TLuaNativeStack(const TLuaNativeStack&) = delete;
    TLuaNativeStack& operator=(const TLuaNativeStack&) = delete;

    // The bytes of native stack that the calls since the outermost mark use (0 outside).
    static std::ptrdiff_t GetBytesInUse();
    // Raises kOverflow in state when more than kBytesPerCall bytes are in use.
    static void Check(lua_State* state);
};

} // namespace Velt
