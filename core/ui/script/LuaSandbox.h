#pragma once

struct lua_State;

namespace Velt {

// Takes out of the libraries that a script state opens (TScript) what scripts must not
// reach:
// - the preloaded modules "string.buffer", whose ref and reserve answer raw pointers that
//   a script can read and write through, "jit.util", which answers the addresses and the
//   internals of functions and compiled code, and "jit.profile", whose sampling profiler
//   runs on a process-wide timer signal and calls script code with hooks off;
// - jit.attach, whose callbacks also run with hooks off.
// Code that runs with hooks off escapes the instruction budget (TLuaCallBudget), so an
// endless callback would freeze the game. The modules that stay preloaded (table.new,
// table.clear) hand out nothing but tables.
//
// Call it after the libraries are opened, and again whenever they are opened anew (a script
// thread opens them again on the globals it shares, which registers everything again).
// Main thread only.
void RemoveUnsafeLibraryParts(lua_State* state);

} // namespace Velt
