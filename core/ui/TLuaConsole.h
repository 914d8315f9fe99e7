#pragma once

#include "core/foundation/TString.h"

struct lua_State;

namespace Velt {

class TLuaConsoleWindow;
class TScript;
class TTextEdit;
class TWindow;
struct TEvent;

// The developer console: an overlay panel that F4 (without Alt) shows and hides, showing what
// the window script prints and running the lines typed into its input line in that script.
// A line starting with "=" prints the value of the expression after it. The console exists
// only with the setting "cheatmode" enabled (read once, at the first Create or HandleEvent);
// otherwise it builds nothing, takes no event and leaves `print` alone.
//
// The program keeps one console for its whole run; the window manager owns the panel. While
// the console lives its `print` and `p` Lua globals point at it, so it must outlive every
// call into the script. Main thread only.
class TLuaConsole {
public:
    TLuaConsole();
    virtual ~TLuaConsole();
    TLuaConsole(const TLuaConsole&) = delete;
    TLuaConsole& operator=(const TLuaConsole&) = delete;

    // Builds the hidden panel, its input line and the output redirection. Call once, after
    // the window manager and its script exist.
    void Create(int width, int height);
    // Offered every engine event before the window manager; true when the console took it.
    // A close request hides the console (and is not taken), so that the question it raises
    // can be answered; a question that opened before and took the focus keeps it.
    bool HandleEvent(const TEvent& event);
    void Shutdown();

    // Binds `print` and `p` of the script to the console and echoes DebugOut, _ALERT and
    // LuaErrorMessage into it. The name is informational.
    void RedirectPrint(TScript* script, const TString& name);
    // The Lua `print`: strings and numbers joined by blanks on a new line, tables dumped
    // through DumpTable, other values skipped.
    int Print(lua_State* state);
    // Echoes the line and runs it ("=expr" prints the expression).
    void RunLine(const TString& line);

    bool IsVisible() const { return m_visible; }
    TLuaConsoleWindow* GetWindow() const { return m_window; }
    TTextEdit* GetEditField() const { return m_editField; }
    // The output text; empty before Create.
    TString GetOutputText() const;

private:
    bool IsDeveloperMode();
    void Toggle();
    void AppendOutput(const TString& text, bool scrollToEnd);
    TTextEdit* FindOrBuildEditField();

    TLuaConsoleWindow* m_window = nullptr;
    bool m_visible = false;
    TScript* m_script = nullptr;
    TWindow* m_savedFocus = nullptr;
    TTextEdit* m_editField = nullptr;
    int m_developerMode = -1;
};

} // namespace Velt
