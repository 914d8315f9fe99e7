#include "core/ui/script/TLuaCallBudget.h"

#include "core/ui/script/LuaStateRecords.h"
#include "core/ui/script/TLuaMemoryLimit.h"

#include <lua.hpp>

namespace Velt {

// Lives in the registry as userdata, so it goes with the state.
struct TLuaCallBudget::Record {
    // Hook steps left in the running call; kNoCall when no budget is active.
    int stepsLeft;
    // The call ran out: the hook fires at every instruction until the budget ends.
    bool exhausted;
    // Native work charged and not yet taken off as a whole step.
    long long nativeInstructions;
};

namespace {

const int kNoCall = -1;
const char kRecordKey = 0;

TLuaCallBudget::Record* FindRecord(lua_State* state)
{
    lua_pushlightuserdata(state, const_cast<char*>(&kRecordKey));
    lua_rawget(state, LUA_REGISTRYINDEX);
    auto* record = static_cast<TLuaCallBudget::Record*>(lua_touserdata(state, -1));
    lua_pop(state, 1);
    return record;
}

void CountHook(lua_State* state, lua_Debug* event);

void Exhaust(lua_State* state, TLuaCallBudget::Record* record)
{
    if (!record->exhausted) {
        record->exhausted = true;
        lua_sethook(state, CountHook, LUA_MASKCOUNT, 1);
    }
}

void CountHook(lua_State* state, lua_Debug* /*event*/)
{
    TLuaCallBudget::Record* record = FindRecord(state);
    if (record == nullptr || record->stepsLeft == kNoCall) {
        return;
    }
    if (record->stepsLeft > 0 && --record->stepsLeft > 0) {
        return;
    }
    Exhaust(state, record);
    luaL_error(state, "%s", TLuaCallBudget::kRanTooLong);
}

} // namespace

void TLuaCallBudget::Install(lua_State* state)
{
    lua_pushlightuserdata(state, const_cast<char*>(&kRecordKey));
    auto* record = static_cast<Record*>(lua_newuserdata(state, sizeof(Record)));
    record->stepsLeft = kNoCall;
    record->exhausted = false;
    record->nativeInstructions = 0;
    lua_rawset(state, LUA_REGISTRYINDEX);
    lua_sethook(state, CountHook, LUA_MASKCOUNT, kInstructionsPerStep);
}

// The main state, not a coroutine that may be collected before the budget ends.
TLuaCallBudget::TLuaCallBudget(lua_State* state)
    : m_state(GetMainState(state)), m_record(FindRecord(state)), m_savedSteps(kNoCall)
{
    if (m_record != nullptr) {
        m_savedSteps = m_record->stepsLeft;
        m_record->stepsLeft = kStepsPerCall;
    }
    TLuaMemoryLimit::EnterCall(m_state);
}

bool TLuaCallBudget::ChargeNativeWork(lua_State* state, long long instructions)
{
    Record* record = FindRecord(state);
    if (record == nullptr || record->stepsLeft == kNoCall) {
        return true;
    }
    record->nativeInstructions += instructions;
    const long long steps = record->nativeInstructions / kInstructionsPerStep;
    record->nativeInstructions %= kInstructionsPerStep;
    if (!record->exhausted && steps < record->stepsLeft) {
        record->stepsLeft -= int(steps);
        return true;
    }
    record->stepsLeft = 0;
    Exhaust(state, record);
    return false;
}

TLuaCallBudget::~TLuaCallBudget()
{
    if (m_record != nullptr) {
        m_record->stepsLeft = m_savedSteps;
        if (m_record->exhausted) {
            m_record->exhausted = false;
            lua_sethook(m_state, CountHook, LUA_MASKCOUNT, kInstructionsPerStep);
        }
    }
    TLuaMemoryLimit::LeaveCall(m_state);
}

} // namespace Velt
