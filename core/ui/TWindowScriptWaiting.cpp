// Waiting side of TWindowScript: how the script thread suspends itself for messages, how
// messages, commands and injected calls reach it, and the posting of script messages.

#include "core/foundation/Log.h"
#include "core/ui/TMessage.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/TWindowManager.h"
#include "core/ui/TWindowScript.h"
#include "core/ui/script/LuaErrorHandlers.h"
#include "core/ui/script/LuaMessages.h"
#include "core/ui/script/LuaStateRecords.h"
#include "core/ui/script/TLuaFunction.h"
#include "core/ui/script/TLuaMessageWrapper.h"

#include <lua.hpp>

#include <algorithm>
#include <limits>
#include <memory>

namespace Velt {

namespace {

// Counts an engine resume of the thread for its scope.
class ResumeDepth {
public:
    explicit ResumeDepth(int& depth) : m_depth(depth) { ++m_depth; }
    ~ResumeDepth() { --m_depth; }
    ResumeDepth(const ResumeDepth&) = delete;
    ResumeDepth& operator=(const ResumeDepth&) = delete;

private:
    int& m_depth;
};

} // namespace

void TWindowScript::PushMessageForLua(lua_State* state, TMessage* message)
{
    if (message == nullptr) {
        PushMessageToLua(state, new TMessage(kCommandOnly, TString(""), nullptr));
        return;
    }
    if (message->IsKindOf(&TLuaMessageWrapper::ClassId)) {
        // The script gets back the very value it posted.
        static_cast<TLuaMessageWrapper*>(message)->PushHeldMessage(state);
        delete message;
        return;
    }
    PushMessageToLua(state, message);
}

// Appends the value on top of the main state's stack (popped) to the global list.
void TWindowScript::QueueInLua(const char* global)
{
    lua_State* main = GetOwnState();
    int top = lua_gettop(main);
    PushRawGlobal(main, global);
    if (lua_istable(main, -1)) {
        lua_pushvalue(main, top);
        lua_rawseti(main, -2, int(lua_objlen(main, -2)) + 1);
    }
    lua_settop(main, top - 1);
}

void TWindowScript::DeliverMessage(TMessage* message, TLuaFunction* command)
{
    std::unique_ptr<TLuaFunction> holder(command);
    lua_State* state = GetLuaState();
    if (state == nullptr) {
        delete message;
        return;
    }
    if (m_waiting && IsYielded()) {
        PushMessageForLua(state, message);
        int count = 1;
        if (command != nullptr) {
            command->PushValue(state);
            ++count;
        }
        if (Resume(count) != LUA_YIELD) {
            m_waiting = false;
        }
        return;
    }
    lua_State* main = GetOwnState();
    if (message != nullptr) {
        PushMessageForLua(main, message);
        QueueInLua("gMessageQueue");
    }
    if (command != nullptr) {
        command->PushValue(main);
        QueueInLua("gCommandQueue");
    }
}

bool TWindowScript::InjectFunction()
{
    lua_State* state = GetLuaState();
    if (state == nullptr) {
        return false;
    }
    if (m_waiting && m_resumeDepth == m_waitDepth) {
        // Taken whatever the thread does with it: a thread that the function ends (by an
        // error among others) has run it already.
        lua_pushnil(state);
        lua_insert(state, -2);
        Resume(2);
        return true;
    }
    lua_State* main = GetOwnState();
    lua_xmove(state, main, 1);
    QueueInLua("gCommandQueue");
    return true;
}

int TWindowScript::Resume(int nargs)
{
    m_waiting = false;
    int result;
    {
        ResumeDepth depth(m_resumeDepth);
        result = TScript::Resume(nargs);
    }
    m_waitDepth = m_resumeDepth;
    if (result != LUA_YIELD) {
        return result;
    }
    lua_State* main = GetOwnState();
    int top = lua_gettop(main);
    PushRawGlobal(main, "gDeferredCommand");
    if (!lua_isfunction(main, -1)) {
        lua_settop(main, top);
        return result;
    }
    lua_pushnil(main);
    SetRawGlobal(main, "gDeferredCommand");
    CallReportingErrors(main, 0, 1);
    lua_State* thread = GetLuaState();
    if (thread == main) {
        lua_settop(main, top);
        return result;
    }
    lua_xmove(main, thread, 1);
    return Resume(1);
}

int TWindowScript::HandleGetMessage(lua_State* state)
{
    if (lua_pushthread(state) == 1) {
        lua_pop(state, 1);
        return luaL_error(state, "HandleGetMessage: can only wait inside a script thread");
    }
    lua_pop(state, 1);
    if (lua_gettop(state) == 1) {
        double timeout = lua_tonumber(state, 1);
        timeout = std::min(std::max(timeout, 0.0), double(std::numeric_limits<std::int32_t>::max()));
        SetInterval(std::uint32_t(timeout), kFromLastRun);
    } else {
        Stop();
    }
    m_waiting = true;
    // The depth at which the engine goes on once this yield returns from its resume.
    m_waitDepth = m_resumeDepth - 1;
    PushRawGlobal(state, "gYieldResult");
    return lua_yield(state, 1);
}

int TWindowScript::PostFromLua(lua_State* state, bool toParent)
{
    if (GetMessageFromLua(state, 1) == nullptr) {
        LogMessage(toParent ? "PostMessageToParent: the argument is not a message"
                            : "PostMessage: the argument is not a message");
        return 0;
    }
    TWindowManager* manager = GetWindowManager();
    if (manager == nullptr) {
        return 0;
    }
    lua_settop(state, 1);
    auto* wrapper = new TLuaMessageWrapper(state);
    if (toParent) {
        TModalWindow* top = TopModal();
        wrapper->SetTarget(top != nullptr ? top->GetParent() : nullptr);
    }
    manager->QueueMessage(wrapper);
    return 0;
}

int TWindowScript::PostMessage(lua_State* state)
{
    return PostFromLua(state, false);
}

int TWindowScript::PostMessageToParent(lua_State* state)
{
    return PostFromLua(state, true);
}

} // namespace Velt
