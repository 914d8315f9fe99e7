#pragma once

#include "core/ui/script/TScript.h"

namespace Velt {

class TLuaObjectWrapper;

// A script thread: a TScript whose state is a coroutine of another state, resumed from
// frame to frame by the script that started it. It opens the libraries and base functions
// again in the globals it shares with its parent, and never starts threads of its own (a
// function that it returns stays an ordinary result).
//
// LuaJIT 2.1 has no coroutines with a native stack of their own: whatever the stack size,
// the thread is a plain coroutine, which LuaJIT can suspend from compiled code as well. A
// negative stack size still switches the JIT compiler off, as it does where such stacks
// exist. The coroutine object is held in the parent's registry while the thread lives and
// is left to the collector afterwards; its state is never closed directly. Main thread only.
class TLuaThread : public TScript {
public:
    TLuaThread(lua_State* parent, int stackSize);
    ~TLuaThread() override;

    bool IsThread() const override;

private:
    TLuaObjectWrapper* m_threadReference;
};

} // namespace Velt
