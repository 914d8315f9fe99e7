#include "core/ui/script/LuaThunks.h"

#include "core/foundation/Log.h"
#include "core/ui/script/LuaMessages.h"
#include "core/ui/script/TLuaTable.h"

#include <array>
#include <cstddef>
#include <utility>

namespace Velt {

namespace LuaThunks {

namespace {

const char kBindingMetatable[] = "Velt.GlobalBinding";

// Dispatch slots. A closure finds its binding in its upvalue, but fetching an upvalue through
// the Lua API (lua_touserdata with lua_upvalueindex) costs about as much as the rest of a
// bound call, and screens call the engine this way every tick. So a binding takes a free
// slot of this table when there is one, and its closure's C function is the one of that
// slot, which finds the binding in the table; the slot is freed when the binding is
// collected, which is after its closure is unreachable. Without a free slot the closure
// reads the binding from its upvalue.
Binding* g_dispatchSlots[kDispatchSlotCount];
// Where the search for a free slot starts.
std::size_t g_nextDispatchSlot = 0;

template <std::size_t Slot>
int CallThroughDispatchSlot(lua_State* state)
{
    Binding& binding = *g_dispatchSlots[Slot];
    return binding.invoke(state, binding);
}

template <std::size_t... Slots>
constexpr std::array<lua_CFunction, sizeof...(Slots)> MakeDispatchFunctions(std::index_sequence<Slots...>)
{
    return {{&CallThroughDispatchSlot<Slots>...}};
}

constexpr std::array<lua_CFunction, kDispatchSlotCount> kDispatchFunctions
    = MakeDispatchFunctions(std::make_index_sequence<kDispatchSlotCount>());

int CallThroughUpvalue(lua_State* state)
{
    Binding& binding = *static_cast<Binding*>(lua_touserdata(state, lua_upvalueindex(1)));
    return binding.invoke(state, binding);
}

// A free slot taken for the binding; -1 when all are taken.
int TakeDispatchSlot(Binding& binding)
{
    for (std::size_t tried = 0; tried < kDispatchSlotCount; ++tried) {
        const std::size_t slot = (g_nextDispatchSlot + tried) % kDispatchSlotCount;
        if (g_dispatchSlots[slot] == nullptr) {
            g_dispatchSlots[slot] = &binding;
            g_nextDispatchSlot = (slot + 1) % kDispatchSlotCount;
            return int(slot);
        }
    }
    return -1;
}

int CollectBinding(lua_State* state)
{
    auto* binding = static_cast<Binding*>(lua_touserdata(state, 1));
    if (binding->slot >= 0) {
        g_dispatchSlots[binding->slot] = nullptr;
    }
    binding->~Binding();
    return 0;
}

} // namespace

Argument<TString>::Argument(lua_State* state, int index)
{
    if (lua_type(state, index) == LUA_TSTRING || lua_type(state, index) == LUA_TNUMBER) {
        size_t length = 0;
        const char* text = lua_tolstring(state, index, &length);
        value = TString(text, int(length));
    }
}

Argument<TLuaTable*>::Argument(lua_State* state, int index) : value(nullptr), owned(false)
{
    lua_pushvalue(state, index);
    value = new TLuaTable(state);
    owned = !value->DeferDelete();
}

Argument<TLuaTable*>::Argument(Argument&& other) noexcept : value(other.value), owned(other.owned)
{
    other.owned = false;
}

Argument<TLuaTable*>::~Argument()
{
    if (owned) {
        delete value;
    }
}

void Result<TMessage*>::Push(lua_State* state, TMessage* value)
{
    if (value == nullptr) {
        lua_pushnil(state);
    } else {
        PushMessageToLua(state, value);
    }
}

int ReportMissingObject(const Binding& binding)
{
    LogMessage(TString::Format("%s: its engine object no longer exists", binding.name.c_str()));
    return 0;
}

void PushClosure(lua_State* state, Binding& binding)
{
    if (luaL_newmetatable(state, kBindingMetatable)) {
        lua_pushcfunction(state, CollectBinding);
        lua_setfield(state, -2, "__gc");
    }
    lua_setmetatable(state, -2);
    binding.slot = TakeDispatchSlot(binding);
    lua_pushcclosure(
        state, binding.slot >= 0 ? kDispatchFunctions[std::size_t(binding.slot)] : CallThroughUpvalue, 1);
}

} // namespace LuaThunks

} // namespace Velt
