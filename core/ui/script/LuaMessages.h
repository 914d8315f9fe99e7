#pragma once

struct lua_State;

namespace Velt {

class TMessage;

// Messages inside Lua: a full userdata that holds a TMessage* and owns the message, with
// the metatable kept in the registry under "vgMessageMetatable". Its __index answers
// "type" (a number) and "name" (a string), nil for any other key; it has no __newindex, and
// its __gc deletes the message. Only userdata with exactly that metatable are messages: any
// other value is refused, never cast. Main thread only.

// Creates the metatable in state's registry (once per Lua world).
void InstallMessageMetatable(lua_State* state);
// Pushes a new message userdata; Lua owns the message from then on.
void PushMessageToLua(lua_State* state, TMessage* message);
// The message held by the message userdata at index; null for any other value.
TMessage* GetMessageFromLua(lua_State* state, int index);

} // namespace Velt
