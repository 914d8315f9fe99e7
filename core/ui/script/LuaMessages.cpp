/*
 * Lets Lua hold messages through a userdata with a single pointer slot. The metatable must be
 * installed before the first push, since pushing looks it up by name. Field reads and collection
 * both go through MessageSlot, which checks the metatable before the slot is used.
 */
#include "core/ui/script/LuaMessages.h"

#include "core/ui/TMessage.h"

#include <lua.hpp>

#include <string>

namespace Velt {

namespace {

const char kMessageMetatable[] = "vgMessageMetatable";

TMessage** MessageSlot(lua_State* state, int index)
{
    if (lua_type(state, index) != LUA_TUSERDATA || !lua_getmetatable(state, index)) {
        return nullptr;
    }
    // Identity is compared, not content, so a look-alike table does not pass. Both metatables are
    // popped on either outcome.
    lua_getfield(state, LUA_REGISTRYINDEX, kMessageMetatable);
    bool isMessage = lua_rawequal(state, -1, -2) != 0;
    lua_pop(state, 2);
    return isMessage ? static_cast<TMessage**>(lua_touserdata(state, index)) : nullptr;
}

int CollectMessage(lua_State* state)
{
    if (TMessage** slot = MessageSlot(state, 1)) {
        // The slot is emptied before the delete, so a later look at this userdata finds null and a
        // second collection deletes null, which does nothing.
        TMessage* message = *slot;
        *slot = nullptr;
        delete message;
    }
    return 0;
}

int IndexMessage(lua_State* state)
{
    TMessage* message = GetMessageFromLua(state, 1);
    const char* key = lua_tostring(state, 2);
    if (message == nullptr || key == nullptr || lua_type(state, 2) != LUA_TSTRING) {
        return 0;
    }
    const std::string field = key;
    if (field == "type") {
        lua_pushnumber(state, lua_Number(message->GetType()));
        return 1;
    }
    if (field == "name") {
        const TString& text = message->GetText();
        lua_pushlstring(state, text.c_str(), size_t(text.ByteLength()));
        return 1;
    }
    return 0;
}

} // namespace

void InstallMessageMetatable(lua_State* state)
{
    // The table is pushed whether new or already there, so the pop below is needed in both cases.
    if (luaL_newmetatable(state, kMessageMetatable)) {
        lua_pushcfunction(state, CollectMessage);
        lua_setfield(state, -2, "__gc");
        lua_pushcfunction(state, IndexMessage);
        lua_setfield(state, -2, "__index");
    }
    lua_pop(state, 1);
}

void PushMessageToLua(lua_State* state, TMessage* message)
{
    auto** slot = static_cast<TMessage**>(lua_newuserdata(state, sizeof(TMessage*)));
    *slot = message;
    // Without the installed metatable this gives nil, and the userdata would have no __gc to
    // delete its message.
    lua_getfield(state, LUA_REGISTRYINDEX, kMessageMetatable);
    lua_setmetatable(state, -2);
}

TMessage* GetMessageFromLua(lua_State* state, int index)
{
    TMessage** slot = MessageSlot(state, index);
    return slot != nullptr ? *slot : nullptr;
}

} // namespace Velt
