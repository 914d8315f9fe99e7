#include "core/ui/script/LuaThunks.h"

#include "core/foundation/Log.h"
#include "core/ui/script/LuaMessages.h"
#include "core/ui/script/TLuaTable.h"


namespace Velt {

namespace LuaThunks {

namespace {

const char kBindingMetatable[] = "Velt.GlobalBinding";

int CollectBinding(lua_State* state)
{
    static_cast<Binding*>(lua_touserdata(state, 1))->~Binding();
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

void SetBindingMetatable(lua_State* state)
{
    if (luaL_newmetatable(state, kBindingMetatable)) {
        lua_pushcfunction(state, CollectBinding);
        lua_setfield(state, -2, "__gc");
    }
    lua_setmetatable(state, -2);
}

} // namespace LuaThunks

} // namespace Velt
