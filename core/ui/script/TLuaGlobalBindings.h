#pragma once

#include "core/ui/script/LuaThunks.h"

#include <memory>
#include <string>
#include <vector>

struct lua_State;

namespace Velt {

// Publishes engine functions as globals of a Lua world, each through the thunk of its
// signature (LuaThunks.h): member functions of an object, plain functions, and raw member
// functions that take the Lua state and return the number of results they pushed.
//
// The bindings serve their object only while this set lives: the object owns the set (as
// a member, so it goes before the object's other parts). When the set is destroyed, a
// closure that Lua still holds does nothing when called (it logs "<name>: its engine
// object no longer exists" and gives no results), and each global that still holds the
// set's own closure becomes nil; a global that a script or a later binding replaced stays.
// The Lua state must outlive the set. Main thread only.
class TLuaGlobalBindings {
public:
    // Binds into the Lua world of state (its main state).
    explicit TLuaGlobalBindings(lua_State* state);
    ~TLuaGlobalBindings();

    TLuaGlobalBindings(const TLuaGlobalBindings&) = delete;
    TLuaGlobalBindings& operator=(const TLuaGlobalBindings&) = delete;

    template <typename Object, typename Method>
    void BindMember(const char* name, Object* object, Method method)
    {
        LuaThunks::PushFunction<LuaThunks::MemberBinding<Object, Method>>(
            m_state, LuaThunks::MemberInvokerOf<Object, Method>::value, name, Guard(), object, method);
        SetGlobal(name);
    }

    template <typename Object>
    void BindRaw(const char* name, Object* object, int (Object::*method)(lua_State*))
    {
        using Method = int (Object::*)(lua_State*);
        LuaThunks::PushFunction<LuaThunks::MemberBinding<Object, Method>>(
            m_state, &LuaThunks::InvokeRawMember<Object, Method>, name, Guard(), object, method);
        SetGlobal(name);
    }

    template <typename Function>
    void BindFunction(const char* name, Function* function)
    {
        LuaThunks::PushFunction<LuaThunks::FunctionBinding<Function>>(
            m_state, LuaThunks::FunctionInvokerOf<Function>::value, name, Guard(), function);
        SetGlobal(name);
    }

    // Ends every binding now, as the destructor does; the set can bind again afterwards.
    void Clear();

private:
    std::weak_ptr<const void> Guard() const { return m_alive; }
    // Pops the closure on top of the main state's stack into the global and remembers it.
    void SetGlobal(const char* name);

    struct Global {
        std::string name;
        // The closure's reference in the registry.
        int reference;
    };

    lua_State* m_state;
    std::shared_ptr<const int> m_alive;
    std::vector<Global> m_globals;
};

} // namespace Velt
