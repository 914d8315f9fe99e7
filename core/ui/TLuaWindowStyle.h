#pragma once

#include "core/ui/TWindowStyle.h"

struct lua_State;

namespace Velt {

class TScript;

// The style reader over a window's Lua creation table. A key is looked up in the table
// first, then in the style in force (the global table gCurrentDefaultStyle) and along its
// chain of "parent" styles; a "parent" key of the creation table itself is not followed.
// Only nil counts as missing: false is a value. Without a creation table (the held value
// is not a table) the global named like the key is read in its place. The chain is read at
// every look-up, never cached. A chain that a script made to loop (a style appended under
// itself) or made longer than kMostStyles is read no further than kMostStyles styles; the first
// such look-up of a window is logged.
//
// Values are converted on the stack of the running script (TScript::GetLuaState), the state
// in which the creation table lives; every reader leaves that stack as it found it. The
// style does not own the table, and the script and the table must outlive it. Main thread
// only.
class TLuaWindowStyle : public TWindowStyle {
public:
    // The most styles read for one key: the style in force and its parents.
    static constexpr int kMostStyles = 100;

    TLuaWindowStyle(TLuaTable& table, TScript& script);

    // As Lua converts to a number: a numeric string gives its number, any other kind 0.
    double GetNumber(const TString& key, double defaultValue) override;
    // A string as it is, a number in Lua's text form, any other kind an empty text.
    TString GetString(const TString& key, const TString& defaultValue) override;
    // Converted by TScript::PopBool (which logs strings and other kinds).
    bool GetBool(const TString& key, bool defaultValue) override;
    // Any value found is wrapped, whatever its kind.
    TLuaTable* GetTable(const TString& key) override;
    TLuaFunction* GetFunction(const TString& key) override;

private:
    // Pushes the value found for the key and answers true; pushes nothing and answers
    // false when it is missing.
    bool Find(lua_State* state, const TString& key);
    void ReportLongChain(const TString& key);

    TLuaTable& m_table;
    TScript& m_script;
    bool m_reportedLongChain = false;
};

} // namespace Velt
