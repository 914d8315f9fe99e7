/*
 * Builds an engine message from the message userdata on top of a Lua stack.
 */
#include "core/ui/script/TLuaMessageWrapper.h"

#include "core/ui/script/LuaMessages.h"

namespace Velt {

namespace {

const TMessage& HeldOnTop(lua_State* state)
{
    static const TMessage kNone;
    const TMessage* message = GetMessageFromLua(state, -1);
    return message != nullptr ? *message : kNone;
}

} // namespace

VG_DEFINE_UNCREATABLE_CLASS(TLuaMessageWrapper, TMessage);

// The base is built before m_held, whose constructor pops the userdata, so HeldOnTop still finds
// it.
TLuaMessageWrapper::TLuaMessageWrapper(lua_State* state)
    : TMessage(HeldOnTop(state).GetType(), HeldOnTop(state).GetText(), HeldOnTop(state).GetTarget()),
      m_held(state)
{}

TLuaMessageWrapper::~TLuaMessageWrapper() = default;

} // namespace Velt
