/*
 * Wraps an engine callable in a userdata that becomes the upvalue of a C closure, so the Lua state
 * owns it. A call goes from CallBinding to Invoke, which checks the guard, runs the body and
 * reports failure as -1 with the message on the stack; CallBinding then raises it.
 */
#include "core/ui/script/TLuaBoundFunction.h"

#include "core/ui/script/LuaStateRecords.h"

#include <lua.hpp>

#include <exception>
#include <new>
#include <string>
#include <utility>

namespace Velt {

namespace {

const char kMetatableName[] = "Velt.BoundFunction";

struct Binding {
    std::string name;
    std::weak_ptr<const void> guard;
    TLuaBoundFunction::Body body;
};

int CollectBinding(lua_State* state)
{
    // Only the destructor runs here; Lua frees the block itself.
    static_cast<Binding*>(lua_touserdata(state, 1))->~Binding();
    return 0;
}

// Runs the body; -1 with an error message pushed when it cannot or fails.
int Invoke(lua_State* state, Binding& binding)
{
    std::shared_ptr<const void> alive = binding.guard.lock();
    if (alive == nullptr) {
        lua_pushfstring(state, "%s: its engine object no longer exists", binding.name.c_str());
        return -1;
    }
    try {
        return binding.body(state);
    } catch (const std::exception& failure) {
        lua_pushfstring(state, "%s: %s", binding.name.c_str(), failure.what());
        return -1;
    }
}

// Raises errors here, where no C++ object is alive.
int CallBinding(lua_State* state)
{
    int results = Invoke(state, *static_cast<Binding*>(lua_touserdata(state, lua_upvalueindex(1))));
    if (results < 0) {
        return lua_error(state);
    }
    return results;
}

} // namespace

void TLuaBoundFunction::Push(lua_State* state, const char* name, std::weak_ptr<const void> guard, Body body)
{
    void* block = lua_newuserdata(state, sizeof(Binding));
    // Built before the metatable is attached, so the collector cannot run the destructor on raw
    // memory.
    new (block) Binding{name, std::move(guard), std::move(body)};
    // True only the first time in a state; the metatable is on top of the stack either way.
    if (luaL_newmetatable(state, kMetatableName)) {
        lua_pushcfunction(state, CollectBinding);
        lua_setfield(state, -2, "__gc");
    }
    lua_setmetatable(state, -2);
    lua_pushcclosure(state, CallBinding, 1);
}

void TLuaBoundFunction::SetGlobal(
    lua_State* state, const char* name, std::weak_ptr<const void> guard, Body body)
{
    Push(state, name, std::move(guard), std::move(body));
    SetRawGlobal(state, name);
}

const char* TLuaBoundFunction::StringArgument(lua_State* state, int index)
{
    // A number counts as a string and is converted in its stack slot: 5 reads as "5".
    const char* text = lua_isstring(state, index) ? lua_tostring(state, index) : nullptr;
    return text != nullptr ? text : "";
}

} // namespace Velt
