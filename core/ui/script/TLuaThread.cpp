#include "core/ui/script/TLuaThread.h"

#include "core/ui/script/TLuaObjectWrapper.h"

#include <lua.hpp>

namespace Velt {

namespace {

// The new coroutine stays on the parent's stack, out of the collector's reach, until the
// thread reference takes it.
lua_State* NewCoroutine(lua_State* parent)
{
    return lua_newthread(parent);
}

} // namespace

TLuaThread::TLuaThread(lua_State* parent, int stackSize) : TScript(NewCoroutine(parent))
{
    m_threadReference = new TLuaObjectWrapper(parent);
    if (stackSize < 0) {
        SwitchOffJit(GetOwnState());
    }
}

TLuaThread::~TLuaThread()
{
    DeletePendingObjects();
    delete m_threadReference;
    DetachState();
}

bool TLuaThread::IsThread() const
{
    return true;
}

} // namespace Velt
