// The Lua binding of GameApplication: each function is a global C closure whose one
// upvalue is a full userdata of the application object with its serial number and the
// member function; one thunk serves each member signature.

#include "game/framework/app/GameApplication.h"

#include "core/ui/script/LuaStateRecords.h"

#include <lua.hpp>

#include <climits>
#include <cmath>
#include <new>

using namespace Velt;

namespace {

// The block's memory belongs to Lua, which collects it without running a destructor since no __gc
// metamethod is set; the fields therefore have to stay plain values.
template <typename Member>
struct BoundMember {
    GameApplication* application;
    unsigned long long serial;
    Member member;
};

// The bound object of the running closure; raises a Lua error when the object it was
// bound to is no longer the live game application. The serial tells a new application
// made at the freed one's address from the one the closure was bound to.
template <typename Member>
const BoundMember<Member>& Bound(lua_State* state)
{
    // The cast checks nothing: Member has to be the type that SetGlobal stored, so a thunk and its
    // registration must name the same signature.
    const auto* bound = static_cast<const BoundMember<Member>*>(lua_touserdata(state, lua_upvalueindex(1)));
    const GameApplication* live = GameApplication::GetInstance();
    // The order matters: a non-null application equal to live proves that live is not null before
    // its serial is read. The stored pointer is only compared here, never followed, as its object
    // may be gone.
    if (bound == nullptr || bound->application == nullptr || bound->application != live
        || bound->serial != live->GetSerial()) {
        // luaL_error does not return; it unwinds to the nearest protected call, so a thunk goes on
        // only with a binding that passed the test.
        luaL_error(state, "the game application of this function no longer exists");
    }
    return *bound;
}

// Lua's number conversion (0 for a non-number), truncated toward zero and kept inside the
// int range.
int IntArgument(lua_State* state, int index)
{
    // Truncation turns 2.9 into 2 and -2.9 into -2; a numeric string such as "7" is converted by
    // Lua first and gives 7.
    const double number = std::trunc(double(lua_tonumber(state, index)));
    // NaN fails both range tests below and would reach the cast, whose result is then undefined.
    if (std::isnan(number)) {
        return 0;
    }
    // The limits are compared as doubles, which hold both exactly, because casting a number
    // outside the int range is undefined. 1e10 gives INT_MAX.
    if (number <= double(INT_MIN)) {
        return INT_MIN;
    }
    if (number >= double(INT_MAX)) {
        return INT_MAX;
    }
    return int(number);
}

bool BoolArgument(lua_State* state, int index)
{
    // Lua's truth rule applies: nil, false and an absent argument are false, while 0 and the empty
    // string are true.
    return lua_toboolean(state, index) != 0;
}

// Only strings are texts; every other value is the empty text.
TString TextArgument(lua_State* state, int index)
{
    // The type is tested first because lua_tolstring would also accept a number and change it to a
    // string in its stack slot. A script passing 12 gets the empty text, not "12".
    if (lua_type(state, index) != LUA_TSTRING) {
        return TString("");
    }
    size_t length = 0;
    const char* bytes = lua_tolstring(state, index, &length);
    return TString(bytes, int(length));
}

void PushText(lua_State* state, const TString& text)
{
    // Lua copies the bytes, so a temporary TString may end right after the call.
    lua_pushlstring(state, text.c_str(), size_t(text.ByteLength()));
}

using BoolMember = bool (GameApplication::*)();
using VoidMember = void (GameApplication::*)();
using VoidIntMember = void (GameApplication::*)(int);
using IntMember = int (GameApplication::*)();
using VoidTextMember = void (GameApplication::*)(const TString&);
using BoolTextMember = bool (GameApplication::*)(const TString&);
using ScoreMember = void (GameApplication::*)(int, bool, bool);
using TextIntMember = TString (GameApplication::*)(int);
using IntIntMember = int (GameApplication::*)(int);

// The returned count tells Lua how many values on top of the stack are results; here it is the one
// boolean.
int BoolThunk(lua_State* state)
{
    const auto& bound = Bound<BoolMember>(state);
    lua_pushboolean(state, (bound.application->*bound.member)() ? 1 : 0);
    return 1;
}

int VoidThunk(lua_State* state)
{
    const auto& bound = Bound<VoidMember>(state);
    (bound.application->*bound.member)();
    return 0;
}

int VoidIntThunk(lua_State* state)
{
    // A script that leaves the argument out calls the member with 0, since IntArgument reads a
    // missing value as a non-number.
    const auto& bound = Bound<VoidIntMember>(state);
    (bound.application->*bound.member)(IntArgument(state, 1));
    return 0;
}

int IntThunk(lua_State* state)
{
    const auto& bound = Bound<IntMember>(state);
    lua_pushnumber(state, lua_Number((bound.application->*bound.member)()));
    return 1;
}

int VoidTextThunk(lua_State* state)
{
    // The text is a temporary that lives until the member returns; the member gets a reference and
    // must copy what it wants to keep.
    const auto& bound = Bound<VoidTextMember>(state);
    (bound.application->*bound.member)(TextArgument(state, 1));
    return 0;
}

int BoolTextThunk(lua_State* state)
{
    const auto& bound = Bound<BoolTextMember>(state);
    lua_pushboolean(state, (bound.application->*bound.member)(TextArgument(state, 1)) ? 1 : 0);
    return 1;
}

int ScoreThunk(lua_State* state)
{
    // Flags left out by the script arrive as false. The argument readers leave the stack
    // unchanged, so the order in which C++ evaluates them does not matter.
    const auto& bound = Bound<ScoreMember>(state);
    (bound.application->*bound.member)(IntArgument(state, 1), BoolArgument(state, 2), BoolArgument(state, 3));
    return 0;
}

int TextIntThunk(lua_State* state)
{
    const auto& bound = Bound<TextIntMember>(state);
    // Called with 2.7, the member receives 2 and its text goes back as a Lua string.
    PushText(state, (bound.application->*bound.member)(IntArgument(state, 1)));
    return 1;
}

int IntIntThunk(lua_State* state)
{
    const auto& bound = Bound<IntIntMember>(state);
    lua_pushnumber(state, lua_Number((bound.application->*bound.member)(IntArgument(state, 1))));
    return 1;
}

// Leaves the stack as it found it: the new userdata is pushed, the closure takes it as its
// upvalue, and setting the global pops the closure. From then on the closure keeps the userdata
// alive.
template <typename Member>
void SetGlobal(
    lua_State* state, GameApplication* application, const char* name, Member member, lua_CFunction thunk)
{
    void* memory = lua_newuserdata(state, sizeof(BoundMember<Member>));
    // The serial is taken at binding time, so application must not be null. Closures bound earlier
    // keep their old serial and fail in Bound once another application is live.
    new (memory) BoundMember<Member>{application, application->GetSerial(), member};
    lua_pushcclosure(state, thunk, 1);
    // An existing global of the same name is replaced, so binding again in the same state
    // redirects scripts that look the function up by name; a closure saved in a variable keeps its
    // old binding.
    lua_setfield(state, LUA_GLOBALSINDEX, name);
}

} // namespace

// Each Lua state needs its own call, as the globals belong to one state; a null state binds
// nothing.
void GameApplication::BindLuaFunctions(lua_State* luaState)
{
    if (luaState == nullptr) {
        return;
    }
    lua_State* state = GetMainState(luaState);
    using G = GameApplication;
    // In each row the explicit member type must match the one that the thunk passes to Bound. The
    // compiler checks the member against that type but not the thunk, which is a plain
    // lua_CFunction; a wrong pair would compile and read the userdata as another type.
    SetGlobal<BoolMember>(state, this, "ToggleFullScreen", &G::ToggleFullScreen, BoolThunk);
    SetGlobal<VoidMember>(state, this, "ToggleSoundMute", &G::ToggleSoundMute, VoidThunk);
    SetGlobal<VoidIntMember>(state, this, "SetCurrentGameMode", &G::SetCurrentGameMode, VoidIntThunk);
    SetGlobal<IntMember>(state, this, "GetNumUsers", &G::GetNumUsers, IntThunk);
    SetGlobal<VoidTextMember>(state, this, "CreateNewUser", &G::CreateNewUser, VoidTextThunk);
    SetGlobal<VoidIntMember>(state, this, "SetCurrentUser", &G::SetCurrentUser, VoidIntThunk);
    SetGlobal<VoidTextMember>(state, this, "ChangeCurrentUserName", &G::ChangeCurrentUserName, VoidTextThunk);
    SetGlobal<VoidIntMember>(state, this, "DeleteUser", &G::DeleteUser, VoidIntThunk);
    SetGlobal<BoolTextMember>(state, this, "IsNameInUse", &G::IsNameInUse, BoolTextThunk);
    SetGlobal<VoidMember>(state, this, "QuitToMainMenu", &G::QuitToMainMenu, VoidThunk);
    SetGlobal<ScoreMember>(state, this, "LogHighScore", &G::LogHighScore, ScoreThunk);
    SetGlobal<IntMember>(state, this, "NumMedalsToSubmit", &G::NumMedalsToSubmit, IntThunk);
    SetGlobal<IntMember>(state, this, "NumEarnedMedals", &G::NumEarnedMedals, IntThunk);
    SetGlobal<TextIntMember>(state, this, "GetMedalName", &G::GetMedalName, TextIntThunk);
    SetGlobal<IntIntMember>(state, this, "GetMedalType", &G::GetMedalType, IntIntThunk);
    SetGlobal<TextIntMember>(state, this, "GetMedalGameMode", &G::GetMedalGameMode, TextIntThunk);
    SetGlobal<TextIntMember>(state, this, "GetMedalGameData", &G::GetMedalGameData, TextIntThunk);
    SetGlobal<TextIntMember>(state, this, "GetVGGameModeName", &G::GetVGGameModeName, TextIntThunk);
    SetGlobal<TextIntMember>(state, this, "GetVGMedalName", &G::GetVGMedalName, TextIntThunk);
    SetGlobal<VoidMember>(state, this, "EnableAutoPause", &G::EnableAutoPause, VoidThunk);
    SetGlobal<VoidMember>(state, this, "DisableAutoPause", &G::DisableAutoPause, VoidThunk);
    SetGlobal<BoolMember>(state, this, "IsAutoPauseEnabled", &G::IsAutoPauseEnabled, BoolThunk);
}
