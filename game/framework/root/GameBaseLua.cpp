// The Lua binding of the root window: globals that let screen scripts hand over to the
// next screen through the root window's queue.

#include "game/framework/root/GameBase.h"

#include "core/ui/script/LuaStateRecords.h"

#include <lua.hpp>

using namespace Velt;

namespace {

int QueueScreenThunk(lua_State* state)
{
    if (lua_type(state, 1) != LUA_TSTRING) {
        return luaL_error(state, "QueueScreen wants the path of a screen script");
    }
    GameBase* game = GameBase::GetInstance();
    if (game == nullptr) {
        return luaL_error(state, "QueueScreen: there is no game root window to queue the screen on");
    }
    size_t length = 0;
    const char* bytes = lua_tolstring(state, 1, &length);
    game->QueueDialog(TString(bytes, int(length)));
    return 0;
}

} // namespace

void GameBase::BindLuaFunctions(lua_State* luaState)
{
    if (luaState == nullptr) {
        return;
    }
    lua_State* state = GetMainState(luaState);
    lua_pushcfunction(state, &QueueScreenThunk);
    lua_setfield(state, LUA_GLOBALSINDEX, "QueueScreen");
}
