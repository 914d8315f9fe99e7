#include "core/ui/script/TLuaNativeStack.h"

#include <lua.hpp>

namespace Velt {

namespace {

// Where the stack stood at the outermost mark, and how many marks are open.
thread_local const char* t_stackBase = nullptr;
thread_local int t_openMarks = 0;

// The frame of the function that calls this one, or near it: all that matters is depth.
__attribute__((noinline)) const char* CurrentStackPosition()
{
    return static_cast<const char*>(__builtin_frame_address(0));
}

} // namespace

TLuaNativeStack::TLuaNativeStack()
{
    if (t_openMarks++ == 0) {
        t_stackBase = CurrentStackPosition();
    }
}

TLuaNativeStack::~TLuaNativeStack()
{
    if (--t_openMarks == 0) {
        t_stackBase = nullptr;
    }
}

std::ptrdiff_t TLuaNativeStack::GetBytesInUse()
{
    if (t_stackBase == nullptr) {
        return 0;
    }
    // The stack grows down on every target of the engine; the distance counts either way.
    const std::ptrdiff_t distance = t_stackBase - CurrentStackPosition();
    return distance < 0 ? -distance : distance;
}

void TLuaNativeStack::Check(lua_State* state)
{
    if (GetBytesInUse() > kBytesPerCall) {
        luaL_error(state, "%s", kOverflow);
    }
}

} // namespace Velt
