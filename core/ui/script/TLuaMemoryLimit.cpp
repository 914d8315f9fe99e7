#include "core/ui/script/TLuaMemoryLimit.h"

#include "core/foundation/TSettingKeys.h"
#include "core/foundation/TSettings.h"

#include <lua.hpp>

namespace Velt {

TLuaMemoryLimit::TLuaMemoryLimit(lua_State* state, std::size_t limit)
    : m_allocator(lua_getallocf(state, &m_allocatorContext)),
      m_limit(limit),
      m_bytesInUse(
          std::size_t(lua_gc(state, LUA_GCCOUNT, 0)) * 1024 + std::size_t(lua_gc(state, LUA_GCCOUNTB, 0)))
{
    lua_setallocf(state, Allocate, this);
}

std::size_t TLuaMemoryLimit::GetLimitSetting()
{
    long limit = GetSetting(TSettingKeys::kLuaMemoryMax, TSettingKeys::kDefaultLuaMemoryMax).ToLong();
    if (limit <= 0) {
        limit = TString(TSettingKeys::kDefaultLuaMemoryMax).ToLong();
    }
    return std::size_t(limit);
}

TLuaMemoryLimit* TLuaMemoryLimit::Find(lua_State* state)
{
    void* context = nullptr;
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
    if (newSize > held && (m_openCalls > 0 || m_closing)
        && (m_bytesInUse > m_limit || newSize - held > m_limit - m_bytesInUse)) {
        m_refused = true;
        return nullptr;
    }
    void* result = m_allocator(m_allocatorContext, block, oldSize, newSize);
    if (result != nullptr || newSize == 0) {
        m_bytesInUse = m_bytesInUse >= held ? m_bytesInUse - held + newSize : newSize;
    }
    return result;
}

} // namespace Velt
