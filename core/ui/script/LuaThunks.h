#pragma once

#include "core/foundation/TString.h"

#include <lua.hpp>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Velt {

class TLuaTable;
class TMessage;

// The conversions and thunks behind TLuaGlobalBindings: one invoker per function signature,
// chosen at compile time. A bound function is a C closure whose upvalue 1 is its binding (a
// full userdata that holds the object's and the function's full pointers, the invoker, and
// the guard of the object's life); the invoker converts the Lua arguments from stack index 1
// on, calls, and pushes the converted result. Main thread only.
namespace LuaThunks {

// ---- arguments ----

template <typename T>
struct Argument;

// The argument's text; nil and values without a text form give a null string.
template <>
struct Argument<TString> {
    Argument(lua_State* state, int index);
    const TString& Get() const { return value; }
    TString value;
};

// The number truncated toward zero, clamped to the range of int (NaN gives 0).
template <>
struct Argument<int> {
    Argument(lua_State* state, int index) : value(0)
    {
        const double number = double(lua_tonumber(state, index));
        // Written so that NaN fails both tests and stays 0.
        if (number > double(std::numeric_limits<int>::min()) && number < double(std::numeric_limits<int>::max())) {
            value = int(number);
        } else if (number >= double(std::numeric_limits<int>::max())) {
            value = std::numeric_limits<int>::max();
        } else if (number <= double(std::numeric_limits<int>::min())) {
            value = std::numeric_limits<int>::min();
        }
    }
    int Get() const { return value; }
    int value;
};

template <>
struct Argument<float> {
    Argument(lua_State* state, int index) : value(float(lua_tonumber(state, index))) {}
    float Get() const { return value; }
    float value;
};

template <>
struct Argument<double> {
    Argument(lua_State* state, int index) : value(double(lua_tonumber(state, index))) {}
    double Get() const { return value; }
    double value;
};

// Lua truth: nil and false are false.
template <>
struct Argument<bool> {
    Argument(lua_State* state, int index) : value(lua_toboolean(state, index) != 0) {}
    bool Get() const { return value; }
    bool value;
};

// A new holder of the argument, handed to the script's deferred deletion so that it lives
// until the script is next entered; without a script to take it, it lives until the call
// returns.
template <>
struct Argument<TLuaTable*> {
    Argument(lua_State* state, int index);
    Argument(Argument&& other) noexcept;
    ~Argument();
    TLuaTable* Get() const { return value; }
    TLuaTable* value;
    bool owned;
};

// ---- results ----

template <typename T>
struct Result;

template <>
struct Result<TString> {
    static void Push(lua_State* state, const TString& value)
    {
        lua_pushlstring(state, value.c_str(), size_t(value.ByteLength()));
    }
};

template <>
struct Result<bool> {
    static void Push(lua_State* state, bool value) { lua_pushboolean(state, value ? 1 : 0); }
};

template <>
struct Result<int> {
    static void Push(lua_State* state, int value) { lua_pushnumber(state, lua_Number(value)); }
};

// A number from 0 to 4294967295.
template <>
struct Result<std::uint32_t> {
    static void Push(lua_State* state, std::uint32_t value) { lua_pushnumber(state, lua_Number(value)); }
};

template <>
struct Result<float> {
    static void Push(lua_State* state, float value) { lua_pushnumber(state, lua_Number(value)); }
};

template <>
struct Result<double> {
    static void Push(lua_State* state, double value) { lua_pushnumber(state, lua_Number(value)); }
};

// A message userdata that owns the message (nil for none).
template <>
struct Result<TMessage*> {
    static void Push(lua_State* state, TMessage* value);
};

// ---- bindings ----

// The common part of every binding userdata; its __gc runs the virtual destructor.
struct Binding {
    // Runs the bound function for a call from Lua, with the arguments from stack index 1
    // on; the number of results it pushed.
    using Invoker = int (*)(lua_State* state, Binding& binding);

    Binding(const char* bindingName, std::weak_ptr<const void> bindingGuard)
        : name(bindingName), guard(std::move(bindingGuard))
    {}
    virtual ~Binding() = default;
    std::string name;
    // Expired once the object the function serves is gone.
    std::weak_ptr<const void> guard;
    Invoker invoke = nullptr;
    // The dispatch slot that the binding's closure calls through (PushFunction); -1 for none.
    int slot = -1;
};

template <typename Object, typename Method>
struct MemberBinding : Binding {
    MemberBinding(const char* bindingName, std::weak_ptr<const void> bindingGuard, Object* target,
        Method targetMethod)
        : Binding(bindingName, std::move(bindingGuard)), object(target), method(targetMethod)
    {}
    Object* object;
    Method method;
};

template <typename Function>
struct FunctionBinding : Binding {
    FunctionBinding(const char* bindingName, std::weak_ptr<const void> bindingGuard, Function* target)
        : Binding(bindingName, std::move(bindingGuard)), function(target)
    {}
    Function* function;
};

// Logs "<name>: its engine object no longer exists"; the call gives no results.
int ReportMissingObject(const Binding& binding);

template <typename T>
using Plain = std::remove_cv_t<std::remove_reference_t<T>>;

// Converts the arguments, calls and pushes the result; the number of results.
template <typename R, typename... Args, typename Call, std::size_t... I>
int Invoke(lua_State* state, Call&& call, std::index_sequence<I...> /*indices*/)
{
    std::tuple<Argument<Plain<Args>>...> arguments{Argument<Plain<Args>>(state, int(I) + 1)...};
    (void)arguments;
    if constexpr (std::is_void_v<R>) {
        call(std::get<I>(arguments).Get()...);
        return 0;
    } else {
        Result<Plain<R>>::Push(state, call(std::get<I>(arguments).Get()...));
        return 1;
    }
}

template <typename Object, typename Method, typename R, typename... Args>
int InvokeMember(lua_State* state, Binding& base)
{
    auto& binding = static_cast<MemberBinding<Object, Method>&>(base);
    if (binding.guard.expired()) {
        return ReportMissingObject(binding);
    }
    return Invoke<R, Args...>(
        state, [&binding](auto&&... values) { return (binding.object->*binding.method)(values...); },
        std::index_sequence_for<Args...>());
}

template <typename Object, typename Method>
int InvokeRawMember(lua_State* state, Binding& base)
{
    auto& binding = static_cast<MemberBinding<Object, Method>&>(base);
    if (binding.guard.expired()) {
        return ReportMissingObject(binding);
    }
    return (binding.object->*binding.method)(state);
}

template <typename Function, typename R, typename... Args>
int InvokeFunction(lua_State* state, Binding& base)
{
    auto& binding = static_cast<FunctionBinding<Function>&>(base);
    if (binding.guard.expired()) {
        return ReportMissingObject(binding);
    }
    return Invoke<R, Args...>(
        state, [&binding](auto&&... values) { return binding.function(values...); },
        std::index_sequence_for<Args...>());
}

// The invoker of a member function pointer type.
template <typename Object, typename Method>
struct MemberInvokerOf;

template <typename Object, typename Class, typename R, typename... Args>
struct MemberInvokerOf<Object, R (Class::*)(Args...)> {
    static constexpr Binding::Invoker value = &InvokeMember<Object, R (Class::*)(Args...), R, Args...>;
};

template <typename Object, typename Class, typename R, typename... Args>
struct MemberInvokerOf<Object, R (Class::*)(Args...) const> {
    static constexpr Binding::Invoker value = &InvokeMember<Object, R (Class::*)(Args...) const, R, Args...>;
};

template <typename Function>
struct FunctionInvokerOf;

template <typename R, typename... Args>
struct FunctionInvokerOf<R(Args...)> {
    static constexpr Binding::Invoker value = &InvokeFunction<R(Args...), R, Args...>;
};

// How many bindings at a time have a C function of their own, which finds the binding
// faster than the closure's upvalue does (LuaThunks.cpp); the others read the upvalue.
constexpr std::size_t kDispatchSlotCount = 256;

// Gives the binding userdata on the stack top its metatable (created on first use) and
// replaces it with the Lua function that calls the binding.
void PushClosure(lua_State* state, Binding& binding);

// Pushes a new Lua function that runs invoke on a binding of type B made of parts.
template <typename B, typename... Parts>
void PushFunction(lua_State* state, Binding::Invoker invoke, Parts&&... parts)
{
    void* block = lua_newuserdata(state, sizeof(B));
    B* binding = new (block) B(std::forward<Parts>(parts)...);
    binding->invoke = invoke;
    PushClosure(state, *binding);
}

} // namespace LuaThunks

} // namespace Velt
