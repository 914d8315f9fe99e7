#pragma once

#include "core/ui/script/TLuaNativeStack.h"

struct lua_State;

namespace Velt {

// The instruction budget of one call that the engine makes into Lua for its own purposes
// (running a function, a string or a file, resuming a script thread). A script that loops
// forever would otherwise freeze the frame: once a call has run kInstructionsPerCall VM
// instructions, the Lua error "script ran too long" is raised in it, and from then on at
// every instruction until the call has returned, so that a pcall inside the script cannot
// swallow it. The error reaches the engine through the ordinary error path of the call.
//
// A budget also marks the call on the native stack (TLuaNativeStack), so that recursion
// through library functions is measured from the outermost engine call, and for the
// memory limit of the state's world (TLuaMemoryLimit), which holds only inside calls.
//
// Install sets a count hook on a new main state (hooks are shared by all its coroutines);
// the hook counts only while a budget object of that state is alive. Budgets nest: an
// engine call made from inside a script gets a fresh budget of its own, and the outer
// call's remaining budget is restored when it ends.
//
// Library functions that do long work natively, where no hook runs (pattern matching),
// charge that work to the same budget with ChargeNativeWork and stop with kRanTooLong once
// it is spent.
//
// LuaJIT runs no hooks inside machine code that its JIT compiler made, so the budget
// holds only with the JIT compiler switched off (the setting "nojit"); interpreted code
// is always counted. Main thread only.
class TLuaCallBudget {
public:
    static constexpr int kInstructionsPerStep = 1000000;
    static constexpr int kStepsPerCall = 200;
    static constexpr long long kInstructionsPerCall = 1LL * kInstructionsPerStep * kStepsPerCall;
    static constexpr const char* kRanTooLong = "script ran too long";

    // Gives a new main state its budget record and hook; every coroutine of it shares them.
    static void Install(lua_State* state);

    // Starts a budget for one call in the state (or any coroutine of it). A state without
    // an installed record has no budget.
    explicit TLuaCallBudget(lua_State* state);

    // Charges work that a library function did natively inside the running call, counted
    // as that many instructions. False once the call's budget is spent: the function then
    // stops and raises kRanTooLong, which the hook goes on raising at every instruction.
    // True when no call runs in state.
    static bool ChargeNativeWork(lua_State* state, long long instructions);

    ~TLuaCallBudget();

    TLuaCallBudget(const TLuaCallBudget&) = delete;
    TLuaCallBudget& operator=(const TLuaCallBudget&) = delete;

    struct Record;

private:
    lua_State* m_state;
    Record* m_record;
    int m_savedSteps;
    TLuaNativeStack m_nativeStack;
};

} // namespace Velt
