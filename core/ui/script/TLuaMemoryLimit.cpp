/*
 * Serves as a Lua state's allocator and counts the bytes it holds. NewState hands the object to
 * Lua as the allocator's context, which is how Allocate reaches Reallocate and how Find gets the
 * object back from a state. EnterCall and LeaveCall must pair up, since their count decides
 * whether Reallocate may refuse growth.
 */
#include "core/ui/script/TLuaMemoryLimit.h"

#include "core/foundation/Log.h"
#include "core/foundation/TSettingKeys.h"
#include "core/foundation/TSettings.h"
#include "core/ui/script/TLuaCallBudget.h"

#include <lua.hpp>

#include <cstdlib>

namespace Velt {

namespace {

// What the library's own state maker does on an error outside any protected call.
int LogUnprotectedError(lua_State* state)
{
    const char* message = lua_tostring(state, -1);
    LogMessage(TString::Format(
        "PANIC: unprotected error in call to Lua API (%s)", message != nullptr ? message : "not a text"));
    // Lua ends the program once this function returns.
    return 0;
}

} // namespace

TLuaMemoryLimit::TLuaMemoryLimit(std::size_t limit) : m_limit(limit)
{}

lua_State* TLuaMemoryLimit::NewState()
{
    lua_State* state = lua_newstate(Allocate, this);
    if (state != nullptr) {
        lua_atpanic(state, LogUnprotectedError);
    }
    return state;
}

std::size_t TLuaMemoryLimit::GetLimitSetting()
{
    long limit = GetSetting(TSettingKeys::kLuaMemoryMax, TSettingKeys::kDefaultLuaMemoryMax).ToLong();
    // Tested while still signed: -1 turned into std::size_t would be a huge limit.
    if (limit <= 0) {
        limit = TString(TSettingKeys::kDefaultLuaMemoryMax).ToLong();
    }
    return std::size_t(limit);
}

TLuaMemoryLimit* TLuaMemoryLimit::Find(lua_State* state)
{
    void* context = nullptr;
    // The context is cast only when the allocator is ours; another allocator's context could be
    // anything.
    return lua_getallocf(state, &context) == Allocate ? static_cast<TLuaMemoryLimit*>(context) : nullptr;
}

void TLuaMemoryLimit::EnterCall(lua_State* state)
{
    if (TLuaMemoryLimit* limit = Find(state)) {
        ++limit->m_openCalls;
    }
}

void TLuaMemoryLimit::LeaveCall(lua_State* state)
{
    TLuaMemoryLimit* limit = Find(state);
    if (limit == nullptr || --limit->m_openCalls > 0 || !limit->m_refused) {
        return;
    }
    limit->m_refused = false;
    lua_gc(state, LUA_GCCOLLECT, 0);
}

void* TLuaMemoryLimit::Allocate(void* context, void* block, std::size_t oldSize, std::size_t newSize)
{
    return static_cast<TLuaMemoryLimit*>(context)->Reallocate(block, oldSize, newSize);
}

void* TLuaMemoryLimit::Reallocate(void* block, std::size_t oldSize, std::size_t newSize)
{
    const std::size_t held = block != nullptr ? oldSize : 0;
    // Unrefused growth outside calls can take the count past the limit, so that is tested first;
    // the unsigned subtraction would wrap otherwise. With limit 1000 and 900 in use, growing by
    // 100 passes and by 101 is refused.
    if (newSize > held && (m_openCalls > 0 || m_closing)
        && (m_bytesInUse > m_limit || newSize - held > m_limit - m_bytesInUse)) {
        m_refused = true;
        return nullptr;
    }
    if (newSize == 0) {
        std::free(block);
        m_bytesInUse -= held;
        return nullptr;
    }
    void* result = std::realloc(block, newSize);
    // When realloc fails the old block is still held, so the count stays.
    if (result != nullptr) {
        m_bytesInUse = m_bytesInUse - held + newSize;
        if (newSize > held) {
            TLuaCallBudget::ChargeAllocation(newSize - held);
        }
    }
    return result;
}

} // namespace Velt
