#pragma once

#include "core/ui/script/TLuaCallDeadline.h"
#include "core/ui/script/TLuaNativeStack.h"

#include <cstddef>

struct lua_State;

namespace Velt {

// The budget of one call that the engine makes into Lua for its own purposes (running a
// function, a string or a file, resuming a script thread). A script that loops forever
// would otherwise freeze the frame. The budget is spent by either of:
// - kInstructionsPerCall VM instructions, counted by a count hook every
//   kInstructionsPerStep instructions;
// - kSecondsPerCall of the thread's processor time (TLuaCallDeadline), looked at by the
//   same hook, by the library functions whose work has no bound per call (LuaLongCallGuards.h:
//   string.rep, concatenations, formatting and the like, where one VM instruction may take
//   milliseconds) and by the memory allocator of a script state once per kBytesPerLook
//   bytes allocated (TLuaMemoryLimit);
// - native work charged with ChargeNativeWork (pattern matching).
// Once it is spent the Lua error "script ran too long" is raised at the next instruction,
// and, after one grace of kGraceInstructions (room for an error handler written in Lua to
// report it), at every instruction until the call has returned, so that a pcall inside the
// script cannot swallow it. The error reaches the engine through the ordinary
// error path of the call. No script code runs where the hook cannot reach it: error
// handlers run after the stack has unwound (LuaErrorHandlers.h), and finalizers and hook
// callbacks are out of scripts' reach (LuaSandbox.h).
//
// Budgets nest, and a nested one is no fresh budget: an engine call made from inside a
// script (a callback, or a script state of its own that an engine function runs, as an
// asset loader's) spends the budget of the outermost call. When that budget is spent,
// every state with a call in progress stops: the inner call fails, and the outer script
// stops at its next instruction.
//
// A budget also marks the call on the native stack (TLuaNativeStack), so that recursion
// through library functions is measured from the outermost engine call, and for the
// memory limit of the state's world (TLuaMemoryLimit), which holds only inside calls.
//
// Install sets the count hook on a new main state (hooks are shared by all its
// coroutines); the hook counts while any budget is alive and raises the error only in a
// state with a budget alive, where a protected engine call is there to catch it.
//
// LuaJIT runs no hooks inside machine code that its JIT compiler made, so the budget
// holds only with the JIT compiler switched off (the setting "nojit"); interpreted code
// is always counted. Main thread only.
class TLuaCallBudget {
public:
    static constexpr int kInstructionsPerStep = 1000;
    static constexpr long long kInstructionsPerCall = 200000000;
    static constexpr double kSecondsPerCall = 2.0;
    static constexpr int kGraceInstructions = 1000;
    static constexpr std::size_t kBytesPerLook = std::size_t(1) << 20;
    static constexpr const char* kRanTooLong = "script ran too long";

    // Gives a new main state its budget record and hook; every coroutine of it shares them.
    static void Install(lua_State* state);

    // Whether a call's budget also puts the state's memory limit in force (TLuaMemoryLimit):
    // so for a script's calls, not for the engine's own work in a state (opening libraries)
    // that must not fail for the memory that scripts keep.
    enum class TMemory { kLimited, kUnlimited };

    // Starts a budget for one call in the state (or any coroutine of it), or joins the
    // outermost one. A state without an installed record has no budget.
    explicit TLuaCallBudget(lua_State* state, TMemory memory = TMemory::kLimited);
    ~TLuaCallBudget();

    // Charges work that a library function did natively inside the running call, counted
    // as that many instructions. False once the call's budget is spent: the function then
    // stops and raises kRanTooLong, which the hook goes on raising at every instruction.
    // True when no call runs.
    static bool ChargeNativeWork(long long instructions);
    // Looks at the clock: false once the call's time is spent; the caller then raises
    // kRanTooLong (as after ChargeNativeWork).
    static bool LookAtClock();
    // Counts bytes that a script state allocated; looks at the clock once per kBytesPerLook.
    static void ChargeAllocation(std::size_t bytes);
    // Once the call's budget is spent: lets the next kGraceInstructions instructions run
    // before the error is raised again, room for reporting the stop to a handler written in
    // Lua after the call has unwound. Nothing while the budget lasts.
    static void GrantGrace();

    TLuaCallBudget(const TLuaCallBudget&) = delete;
    TLuaCallBudget& operator=(const TLuaCallBudget&) = delete;

    struct Record;

private:
    // The budget is spent; raisedByCaller: the caller raises the error itself now.
    static void Exhaust(bool raisedByCaller);
    static bool LookAtClock(bool raisedByCaller);
    bool IsStateOfOuterBudget() const;

    lua_State* m_state;
    Record* m_record;
    TLuaCallBudget* m_outer = nullptr;
    bool m_limitsMemory;
    TLuaNativeStack m_nativeStack;
};

} // namespace Velt
