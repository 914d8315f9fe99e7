#pragma once

#include <cstddef>

struct lua_State;

namespace Velt {

// The memory limit of one Lua world (a main state and its coroutines). It is the world's
// allocator from the start (NewState): every block comes from and goes back to the
// system heap, so a closed state leaves nothing behind (LuaJIT's own allocator keeps its
// arena for good once a state's allocator has been replaced), and counts the bytes the world
// holds. Growth during an engine call is charged to the call's budget (TLuaCallBudget::
// ChargeAllocation), which looks at its clock from here too. While an engine call runs in the world (TLuaCallBudget marks
// the calls), an allocation that would take the count past the limit is refused: Lua
// raises its memory error ("not enough memory") in the script, the call fails, and once
// the outermost call has returned a full garbage collection frees what the failed script
// left behind. Outside calls (the engine's own work on the state and its creation) nothing
// is refused, because a memory error there would end the program. Once the owner begins
// closing the state (BeginClose), the limit holds again for good: the finalizers that run
// then run protected, so a refused allocation ends only the finalizer, and the close itself
// only frees. Freeing and shrinking always succeed.
//
// The object must outlive the state, whose closing frees through it; the script that owns
// the state keeps it. Main thread only.
class TLuaMemoryLimit {
public:
    explicit TLuaMemoryLimit(std::size_t limit);

    // A new main state that allocates through this limit; null when the system refuses
    // one. The object must outlive it.
    lua_State* NewState();

    TLuaMemoryLimit(const TLuaMemoryLimit&) = delete;
    TLuaMemoryLimit& operator=(const TLuaMemoryLimit&) = delete;

    // The limit set by the setting "luamemorymax" (bytes; TSettingKeys::kDefaultLuaMemoryMax
    // when it is absent or not a positive number).
    static std::size_t GetLimitSetting();

    std::size_t GetLimit() const { return m_limit; }
    std::size_t GetBytesInUse() const { return m_bytesInUse; }

    // An engine call into state's world begins or ends (nothing for a world without a
    // limit). The end of the outermost call collects garbage when an allocation was
    // refused during it.
    static void EnterCall(lua_State* state);
    static void LeaveCall(lua_State* state);

    // The state is about to close: from now on allocations past the limit are refused
    // outside calls too.
    void BeginClose() { m_closing = true; }

private:
    static void* Allocate(void* context, void* block, std::size_t oldSize, std::size_t newSize);
    static TLuaMemoryLimit* Find(lua_State* state);
    void* Reallocate(void* block, std::size_t oldSize, std::size_t newSize);

    std::size_t m_limit;
    std::size_t m_bytesInUse = 0;
    int m_openCalls = 0;
    bool m_refused = false;
    bool m_closing = false;
};

} // namespace Velt
