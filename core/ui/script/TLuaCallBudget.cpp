#include "core/ui/script/TLuaCallBudget.h"

#include "core/ui/script/LuaStateRecords.h"
#include "core/ui/script/TLuaMemoryLimit.h"

#include <lua.hpp>

namespace Velt {

// Lives in the registry as userdata, so it goes with the state.
struct TLuaCallBudget::Record {
    // The budgets alive in this state's world.
    int openBudgets;
};

namespace {

const char kRecordKey = 0;

// The outermost call in progress on this thread and what it has left.
struct CallInProgress {
    TLuaCallBudget* innermost = nullptr;
    long long instructionsLeft = 0;
    long long instructionsSinceLook = 0;
    std::size_t bytesSinceLook = 0;
    bool exhausted = false;
    // Instructions let run after the error was first raised, before the hook raises it
    // again, so that an error handler written in Lua (the console's _ALERT) can report it;
    // negative while the hook is still to raise it first.
    int graceLeft = 0;
    TLuaCallDeadline deadline;
};

thread_local CallInProgress t_call;

TLuaCallBudget::Record* FindRecord(lua_State* state)
{
    lua_pushlightuserdata(state, const_cast<char*>(&kRecordKey));
    lua_rawget(state, LUA_REGISTRYINDEX);
    auto* record = static_cast<TLuaCallBudget::Record*>(lua_touserdata(state, -1));
    lua_pop(state, 1);
    return record;
}

void CountHook(lua_State* state, lua_Debug* /*event*/)
{
    if (!t_call.exhausted) {
        if (TLuaCallBudget::ChargeNativeWork(TLuaCallBudget::kInstructionsPerStep)) {
            return;
        }
    } else if (t_call.graceLeft > 0) {
        --t_call.graceLeft;
        return;
    } else if (t_call.graceLeft < 0) {
        t_call.graceLeft = TLuaCallBudget::kGraceInstructions;
    }
    TLuaCallBudget::Record* record = FindRecord(state);
    if (record != nullptr && record->openBudgets > 0) {
        luaL_error(state, "%s", TLuaCallBudget::kRanTooLong);
    }
}

void SetStepHook(lua_State* state)
{
    lua_sethook(state, CountHook, LUA_MASKCOUNT, TLuaCallBudget::kInstructionsPerStep);
}

} // namespace

void TLuaCallBudget::Install(lua_State* state)
{
    lua_pushlightuserdata(state, const_cast<char*>(&kRecordKey));
    auto* record = static_cast<Record*>(lua_newuserdata(state, sizeof(Record)));
    record->openBudgets = 0;
    lua_rawset(state, LUA_REGISTRYINDEX);
    SetStepHook(state);
}

// The main state, not a coroutine that may be collected before the budget ends.
TLuaCallBudget::TLuaCallBudget(lua_State* state, TMemory memory)
    : m_state(GetMainState(state)), m_record(FindRecord(state)), m_limitsMemory(memory == TMemory::kLimited)
{
    if (m_record != nullptr) {
        if (t_call.innermost == nullptr) {
            t_call.instructionsLeft = kInstructionsPerCall;
            t_call.instructionsSinceLook = 0;
            t_call.bytesSinceLook = 0;
            t_call.exhausted = false;
            t_call.graceLeft = 0;
            t_call.deadline.Start(kSecondsPerCall);
        } else if (t_call.exhausted) {
            lua_sethook(m_state, CountHook, LUA_MASKCOUNT, 1);
        }
        m_outer = t_call.innermost;
        t_call.innermost = this;
        ++m_record->openBudgets;
    }
    if (m_limitsMemory) {
        TLuaMemoryLimit::EnterCall(m_state);
    }
}

TLuaCallBudget::~TLuaCallBudget()
{
    if (m_record != nullptr) {
        --m_record->openBudgets;
        t_call.innermost = m_outer;
        // A state that an outer call still runs in goes on stopping at every instruction.
        if (t_call.exhausted && !IsStateOfOuterBudget()) {
            SetStepHook(m_state);
        }
        if (m_outer == nullptr) {
            t_call.exhausted = false;
        } else if (t_call.exhausted) {
            // The outer call stops at its next instruction, with a grace of its own.
            t_call.graceLeft = -1;
        }
    }
    if (m_limitsMemory) {
        TLuaMemoryLimit::LeaveCall(m_state);
    }
}

bool TLuaCallBudget::IsStateOfOuterBudget() const
{
    for (const TLuaCallBudget* outer = m_outer; outer != nullptr; outer = outer->m_outer) {
        if (outer->m_state == m_state) {
            return true;
        }
    }
    return false;
}

void TLuaCallBudget::Exhaust(bool raisedByCaller)
{
    if (t_call.exhausted) {
        return;
    }
    t_call.exhausted = true;
    t_call.graceLeft = raisedByCaller ? kGraceInstructions : -1;
    for (TLuaCallBudget* budget = t_call.innermost; budget != nullptr; budget = budget->m_outer) {
        lua_sethook(budget->m_state, CountHook, LUA_MASKCOUNT, 1);
    }
}

bool TLuaCallBudget::ChargeNativeWork(long long instructions)
{
    if (t_call.innermost == nullptr) {
        return true;
    }
    t_call.instructionsLeft -= instructions;
    t_call.instructionsSinceLook += instructions;
    if (!t_call.exhausted && t_call.instructionsLeft > 0) {
        if (t_call.instructionsSinceLook < kInstructionsPerStep) {
            return true;
        }
        t_call.instructionsSinceLook = 0;
        return LookAtClock();
    }
    Exhaust(true);
    return false;
}

bool TLuaCallBudget::LookAtClock()
{
    return LookAtClock(true);
}

bool TLuaCallBudget::LookAtClock(bool raisedByCaller)
{
    if (t_call.innermost == nullptr) {
        return true;
    }
    if (!t_call.exhausted && !t_call.deadline.HasPassed()) {
        return true;
    }
    Exhaust(raisedByCaller);
    return false;
}

void TLuaCallBudget::GrantGrace()
{
    if (t_call.innermost != nullptr && t_call.exhausted) {
        t_call.graceLeft = kGraceInstructions;
    }
}

void TLuaCallBudget::ChargeAllocation(std::size_t bytes)
{
    if (t_call.innermost == nullptr) {
        return;
    }
    t_call.bytesSinceLook += bytes;
    if (t_call.bytesSinceLook >= kBytesPerLook) {
        t_call.bytesSinceLook = 0;
        LookAtClock(false);
    }
}

} // namespace Velt
