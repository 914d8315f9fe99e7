#pragma once

struct lua_State;

namespace Velt {

// Takes out of the libraries that a script state opens (TScript) what scripts must not
// reach:
// - the preloaded modules "string.buffer", whose ref and reserve answer raw pointers that
//   a script can read and write through, "jit.util", which answers the addresses and the
//   internals of functions and compiled code, and "jit.profile", whose sampling profiler
//   runs on a process-wide timer signal and calls script code with hooks off;
// - jit.attach, whose callbacks also run with hooks off;
// - the metatables of userdata, which getmetatable no longer answers (nil for every
//   userdata; other values as before): LuaJIT runs finalizers (__gc) with hooks off too, and
//   a script that could reach the metatable of a userdata (one of newproxy(true), or an
//   engine object such as a message) could give it a finalizer, or change an engine
//   object's own. Tables take no finalizers under Lua 5.1 rules, so no script value gets
//   one.
// Code that runs with hooks off escapes the instruction budget (TLuaCallBudget), so an
// endless callback or finalizer would freeze the game. The modules that stay preloaded
// (table.new, table.clear) hand out nothing but tables.
//
// Call it after the libraries are opened, and again whenever they are opened anew (a script
// thread opens them again on the globals it shares, which registers everything again).
// Main thread only.
void RemoveUnsafeLibraryParts(lua_State* state);

} // namespace Velt
