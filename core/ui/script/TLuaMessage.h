#pragma once

#include "core/ui/script/TLuaObjectWrapper.h"

namespace Velt {

// Holds a script's message userdata in the registry while a posted copy of the message
// travels through the window manager (TLuaMessageWrapper). Main thread only.
class TLuaMessage : public TLuaObjectWrapper {
public:
    // Takes the value on top of the state's stack.
    explicit TLuaMessage(lua_State* state) : TLuaObjectWrapper(state) {}
};

} // namespace Velt
