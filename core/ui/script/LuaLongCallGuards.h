#pragma once

struct lua_State;

namespace Velt {

// Library functions whose work has no bound per call: string.rep, upper, lower, reverse,
// sub and format and table.concat build texts as long as the memory limit allows (and
// LuaJIT builds them in a buffer that it keeps, then finds an equal text already made, so
// that a loop of them allocates nothing after the first turn); table.insert, remove, sort
// and maxn move or visit every element; collectgarbage visits the whole heap. A loop of a
// few VM instructions around one of them would spend seconds between two looks of the
// instruction hook. Each of them looks at the call budget's clock first
// (TLuaCallBudget::LookAtClock), so that such a loop stops with "script ran too long" one
// turn after its time is spent. The functions keep their names and error messages (the
// guard calls them as a tail call).
//
// Call it after the libraries are opened, and again whenever they are opened anew (a script
// thread opens them again on the globals it shares). Main thread only.
void GuardLongLibraryCalls(lua_State* state);

} // namespace Velt
