#pragma once

#include "core/foundation/TColor.h"
#include "core/foundation/TString.h"
#include "core/ui/script/TLuaObjectWrapper.h"

namespace Velt {

// Holds a Lua table and reads its array elements with defaults. Reads are raw: a
// metatable of the table is never consulted. Colours in scripts are tables of four
// numbers from 0 to 1 (red, green, blue, alpha). Main thread only.
class TLuaTable : public TLuaObjectWrapper {
public:
    // Takes the table on top of the state's stack.
    explicit TLuaTable(lua_State* state);
    // A new holder of the same table.
    TLuaTable(const TLuaTable& other);

    // Pushes table[key] onto the main state's stack; a nil element is popped again and
    // the answer is false.
    bool PushIndex(double key);
    // The element as text (a number in Lua's text form), default when it is nil; an
    // element of another kind gives a null string.
    TString GetString(double key, const TString& defaultValue);
    // The element as a number (a numeric string converts), default when it is nil; an
    // element of another kind gives 0.
    double GetNumber(double key, double defaultValue);
    // A new holder of the element when it is a table (the caller deletes it), else null.
    TLuaTable* GetTable(double key);
    // The element's elements 1 to 4 as red, green, blue and alpha, each falling back to
    // the default's component; the default when the element is not a table.
    TColor GetColor(double key, const TColor& defaultValue);

    // Hands the holder to the script named by _SCRIPT, which deletes it at its next entry
    // (TScript::AddPendingObject). False when no script names itself there: the caller
    // keeps the holder.
    bool DeferDelete();
};

} // namespace Velt
