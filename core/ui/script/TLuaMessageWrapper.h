#pragma once

#include "core/ui/TMessage.h"
#include "core/ui/script/TLuaMessage.h"

namespace Velt {

// A message that a script posted: a copy of type, text and target of the script's own
// message, holding the script's userdata so that the script gets back the very value it
// posted (PushHeldMessage) when no window handles the copy. Deleting the copy releases the
// userdata. Main thread only.
class TLuaMessageWrapper : public TMessage {
public:
    VG_DECLARE_FACTORY_CLASS(TLuaMessageWrapper);

    // Takes the message userdata on top of the state's stack (popped). The caller makes
    // sure it is one (GetMessageFromLua).
    explicit TLuaMessageWrapper(lua_State* state);
    ~TLuaMessageWrapper() override;

    // Pushes the script's userdata onto the stack of state (any state of its Lua world).
    void PushHeldMessage(lua_State* state) const { m_held.PushValue(state); }

private:
    TLuaMessage m_held;
};

} // namespace Velt
