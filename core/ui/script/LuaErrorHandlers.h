#pragma once

#include "core/foundation/TString.h"

struct lua_State;

namespace Velt {

// No script function ever runs as an error handler. LuaJIT runs a handler at the point of the
// error, before the stack unwinds; when the error is the call budget's "script ran too long"
// raised by the instruction hook (TLuaCallBudget), that point is inside the hook, where LuaJIT
// runs no hook at all: a handler that loops would never be stopped and would freeze the
// program. LuaJIT also runs the handler once more for an error raised inside it after a pcall
// inside the handler has caught one, so even a handler that the hook does reach can be
// entered again and again. So:
// - scripts get an xpcall (InstallDeferredErrorHandlers) that runs the function as pcall
//   does and, when it fails, calls the handler with the error value as an ordinary function,
//   protected, after the stack has unwound, where the budget holds. It answers as LuaJIT's:
//   true and the function's results, or false and the handler's first result, or false and
//   "error in error handling" when the handler fails. (The debug library, which alone could
//   look at the stack of the error from the handler, is not opened.)
// - the engine's own calls (CallReportingErrors) report an error through the global _ALERT
//   after the call has unwound, not with _ALERT as the handler.
// Main thread only.

// Replaces the global xpcall. Call it after the base library is opened, and again whenever it
// is opened anew (a script thread opens it again on the globals it shares).
void InstallDeferredErrorHandlers(lua_State* state);

// Calls the function that lies below nargs arguments on state's stack, protected and with a
// call budget (joining the budget of a call in progress), leaving nresults results. On an
// error the error value is handed to the global _ALERT, called protected within the same
// budget (with a grace of its own when the budget is spent, so that a handler written in Lua
// can still report the stop); when _ALERT is missing or fails, "Lua error: %s" with the error
// value is written to the log instead. nil then takes the place of the error value. Answers
// the Lua error code of the call (0 on success).
int CallReportingErrors(lua_State* state, int nargs, int nresults);

// A Lua value as text for the log: strings and numbers as they are, booleans as "true" and
// "false", anything else by the name of its kind.
TString LuaValueAsText(lua_State* state, int index);

} // namespace Velt
