#pragma once

struct lua_State;

namespace Velt {

// The pattern functions of the string library, in place of LuaJIT's own: string.find,
// string.match, string.gmatch and string.gsub, with the results and error messages of
// LuaJIT's (Lua 5.1 patterns, TLuaPatternMatcher), but bounded. Their matching runs natively,
// where the instruction budget's hook never fires, so it is charged to the running
// engine call's budget (TLuaCallBudget::ChargeNativeWork), a matcher step counting as a few
// instructions: a match that backtracks without end stops with the error "script ran too
// long" about as soon as an endless loop would.
// Outside an engine call one library call may do as much as a whole call.
//
// Start positions beyond the range of a 32-bit integer count as beyond the end (LuaJIT's
// own functions wrap them). Main thread only.

// Replaces the four functions in the string table of a state whose string library is open
// (the string metatable's methods are the same functions).
void InstallStringMatching(lua_State* state);

} // namespace Velt
