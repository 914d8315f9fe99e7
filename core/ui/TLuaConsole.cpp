/*
 * Couples a text panel to a Lua state: script output comes in through bound C closures, and typed
 * lines go out as Lua chunks. Create builds the hidden panel and then redirects the script's
 * print. After that HandleEvent drives everything: it toggles the panel, holds back pointer input
 * while it is shown and hands an entered line to RunLine, whose output returns through PrintThunk,
 * Print and AppendOutput. Focus moves to the input line on showing and back to the remembered
 * window on hiding.
 */
#include "core/ui/TLuaConsole.h"

#include "core/foundation/TEvent.h"
#include "core/foundation/TSettingKeys.h"
#include "core/foundation/TSettings.h"
#include "core/ui/TConsoleInputStyle.h"
#include "core/ui/TLuaConsoleWindow.h"
#include "core/ui/TScreen.h"
#include "core/ui/TTextEdit.h"
#include "core/ui/TWindowManager.h"
#include "core/ui/TWindowScript.h"
#include "core/ui/script/LuaStateRecords.h"
#include "core/ui/script/TScript.h"
#include "core/ui/text/TTextGraphic.h"

#include <lua.hpp>

namespace Velt {

namespace {

const int kToggleKey = kKeyF1 + 3;

// The name must stay "editfield", because FindOrBuildEditField looks the field up by it.
const char* const kInputLineScript
    = "MakeDialog{\tTextEdit{\t\tx=0;y=kMax-20;w=kMax;h=kMax;\t\tutf8=true;\t\t"
      "length=128;\t\tname='editfield';\t\tfont={ '__DEFAULT', 18, "
      "Color(255,255,255,255) };\t};};";

// Each wrapper keeps the previous function in a local and calls it after echoing. Running this
// twice in one state wraps the wrappers, and every message is then echoed twice.
const char* const kEchoHooksScript
    = "local oldDebugOut = DebugOut; function DebugOut( out ) p(out); oldDebugOut(out); end;"
      "local oldALERT = _ALERT; function _ALERT( out ) p(out); oldALERT(out); end;"
      "local oldLEM= LuaErrorMessage; function LuaErrorMessage( out ) p(out); if oldLEM then oldLEM(out); "
      "end; end;";

int PrintThunk(lua_State* state)
{
    // Upvalue 1 is the console pointer that BindPrint stored as light userdata; Lua neither owns
    // it nor keeps it alive.
    TLuaConsole* console = static_cast<TLuaConsole*>(lua_touserdata(state, lua_upvalueindex(1)));
    return console != nullptr ? console->Print(state) : 0;
}

void BindPrint(lua_State* state, TLuaConsole* console, const char* name)
{
    lua_pushlightuserdata(state, console);
    lua_pushcclosure(state, &PrintThunk, 1);
    // Raw: engine code runs no metamethod that a script set on the globals.
    SetRawGlobal(state, name);
}

// Runs a text in the script and drops whatever it left on the stack (a compile error's
// message stays there otherwise).
void RunInScript(TScript& script, const TString& text)
{
    lua_State* state = script.GetLuaState();
    const int top = state != nullptr ? lua_gettop(state) : 0;
    script.DoLuaString(text, -1, 0);
    // The state is fetched again because the text may have made the script replace it; the old top
    // means nothing for another state. The top is only ever lowered, since lua_settop would pad a
    // shorter stack with nils.
    lua_State* after = script.GetLuaState();
    if (after == state && state != nullptr && lua_gettop(state) > top) {
        lua_settop(state, top);
    }
}

// Whether window is root or one of its descendants (modal layers hang below the screen).
bool IsInTree(const TWindow* root, const TWindow* window)
{
    if (root == nullptr) {
        return false;
    }
    // Only the address of window is compared, it is not dereferenced, so the pointer may belong to
    // a window that is already gone.
    if (root == window) {
        return true;
    }
    for (auto it = root->GetChildren().Begin(); it != root->GetChildren().End(); ++it) {
        if (IsInTree(*it, window)) {
            return true;
        }
    }
    return false;
}

} // namespace

TLuaConsole::TLuaConsole() = default;

TLuaConsole::~TLuaConsole() = default;

bool TLuaConsole::IsDeveloperMode()
{
    // -1 stands for "not read yet"; the first answer is kept from then on.
    if (m_developerMode < 0) {
        m_developerMode = IsSettingEnabled(TSettingKeys::kCheatMode) ? 1 : 0;
    }
    return m_developerMode == 1;
}

void TLuaConsole::Create(int width, int height)
{
    TWindowManager* manager = GetWindowManager();
    if (!IsDeveloperMode() || manager == nullptr || m_window != nullptr) {
        return;
    }
    m_window = new TLuaConsoleWindow(width, height);
    manager->AddOverlayWindow(m_window);
    m_window->GetOutput().SetText("test");
    // Hidden to match m_visible, which starts false; Toggle keeps the two in step from here.
    m_window->SetFlags(m_window->GetFlags() & ~std::uint32_t(TWindow::kFlagVisible));
    m_window->SetSize(width, height);
    m_editField = FindOrBuildEditField();
    m_window->SetFocusChild(m_editField);
    TWindowScript* script = manager->GetScript();
    // With a null script only m_script is cleared, and RunLine falls back to the window manager's
    // script.
    RedirectPrint(script != nullptr ? script->GetLuaScript() : nullptr, "GUI Thread");
}

TTextEdit* TLuaConsole::FindOrBuildEditField()
{
    TWindowManager* manager = GetWindowManager();
    manager->RunScriptInWindow(m_window, kInputLineScript);
    TWindow* found = m_window->FindChild("editfield", -1);
    // The kind check guards the cast: a window of another type under that name counts as not
    // found.
    if (found != nullptr && found->IsKindOf(&TTextEdit::ClassId)) {
        return static_cast<TTextEdit*>(found);
    }
    // Without the window library the script cannot build the line; the console builds the
    // same field itself so that it stays usable.
    TTextEdit* field = new TTextEdit();
    if (!m_window->AddChild(field, true)) {
        return nullptr;
    }
    TConsoleInputStyle style;
    field->Init(style);
    field->PostChildrenInit(style);
    // TConsoleInputStyle answers no font key, so the white that the script sets through its font
    // is applied directly here.
    if (TTextGraphic* graphic = field->GetGraphic()) {
        graphic->SetColour(TColor(1.0f, 1.0f, 1.0f, 1.0f));
    }
    return field;
}

void TLuaConsole::Shutdown()
{}

void TLuaConsole::RedirectPrint(TScript* script, const TString& /*name*/)
{
    // Stored before the check, so typed lines still go to this script when it has no Lua state
    // yet.
    m_script = script;
    if (script == nullptr || script->GetLuaState() == nullptr) {
        return;
    }
    lua_State* state = script->GetLuaState();
    BindPrint(state, this, "print");
    BindPrint(state, this, "p");
    // The hooks call the global p, so it is bound before they are installed.
    RunInScript(*script, kEchoHooksScript);
}

int TLuaConsole::Print(lua_State* state)
{
    TString line("\n");
    const int count = lua_gettop(state);
    for (int i = 1; i <= count; ++i) {
        const int type = lua_type(state, i);
        if (type == LUA_TSTRING || type == LUA_TNUMBER) {
            // lua_tolstring turns a number into a string in place; working on a copy leaves the
            // argument itself unchanged.
            lua_pushvalue(state, i);
            std::size_t length = 0;
            const char* text = lua_tolstring(state, -1, &length);
            line += TString(text, static_cast<int>(length));
            lua_pop(state, 1);
            // A blank follows each printed value but the last argument: p("a", 2) appends a new
            // line "a 2".
            if (i < count) {
                line += " ";
            }
        } else if (type == LUA_TTABLE) {
            // The protected call keeps a missing or failing DumpTable from aborting the print; its
            // one error value is popped. What DumpTable prints through p appears above this line,
            // which is appended only after the loop.
            lua_getglobal(state, "DumpTable");
            lua_pushvalue(state, i);
            if (lua_pcall(state, 1, 0, 0) != 0) {
                lua_pop(state, 1);
            }
        }
    }
    AppendOutput(line, true);
    return 0;
}

void TLuaConsole::AppendOutput(const TString& text, bool scrollToEnd)
{
    if (m_window == nullptr) {
        return;
    }
    TTextGraphic& output = m_window->GetOutput();
    output.SetText(output.GetText() + text);
    if (scrollToEnd) {
        output.SetFirstVisibleLine(float(output.GetFirstLineForEnd(1.0f)));
    }
}

TString TLuaConsole::GetOutputText() const
{
    return m_window != nullptr ? m_window->GetOutput().GetText() : TString();
}

bool TLuaConsole::HandleEvent(const TEvent& event)
{
    if (!IsDeveloperMode()) {
        return false;
    }
    // With Alt held the key passes on, so the usual Alt+F4 close shortcut is not swallowed.
    if (event.type == kEventKeyDown && event.param == kToggleKey && (event.modifiers & kModifierAlt) == 0) {
        Toggle();
        return true;
    }
    if (event.type == kEventClose) {
        // The close request's question opens beneath the panel, where no click would reach it.
        // When the question has opened already, it took the focus from the input line and
        // keeps it.
        if (m_visible) {
            TWindowManager* manager = GetWindowManager();
            // Read before Toggle, which moves the focus back to the remembered window.
            TWindow* question = manager != nullptr ? manager->GetFocus() : nullptr;
            Toggle();
            if (question != nullptr && question != m_editField) {
                manager->SetFocus(question);
            }
        }
        return false;
    }
    if (!m_visible) {
        return false;
    }
    switch (event.type) {
    case kEventLeftButtonDown:
    case kEventLeftButtonUp:
    case kEventPointerMoved:
        // Taken without any action, so the windows beneath the panel get no pointer input.
        return true;
    case kEventCharacter:
        if (static_cast<unsigned int>(event.param) == kEnterCharacter) {
            if (m_editField != nullptr) {
                const TString line = m_editField->GetLabel();
                // Cleared before the line runs, so text that the line itself puts into the field
                // is not wiped afterwards.
                m_editField->SetLabel(TString());
                RunLine(line);
            }
            return true;
        }
        // Other characters go on to the window manager, where the input line has the focus.
        return false;
    default:
        return false;
    }
}

void TLuaConsole::RunLine(const TString& typed)
{
    AppendOutput("\n" + typed, false);
    TString line = typed;
    if (line.Length() > 0 && line.CharAt(0) == '=') {
        // "=1+2" is echoed as typed and runs as "p(1+2)", which prints 3; a lone "=" becomes "p()"
        // and prints an empty line.
        line = "p(" + line.Mid(1) + ")";
    }
    if (m_script != nullptr) {
        RunInScript(*m_script, line);
        return;
    }
    TWindowManager* manager = GetWindowManager();
    if (manager != nullptr && manager->GetScript() != nullptr) {
        manager->GetScript()->DoLuaString(line, -1, 0);
    }
}

void TLuaConsole::Toggle()
{
    TWindowManager* manager = GetWindowManager();
    m_visible = !m_visible;
    if (manager != nullptr) {
        if (!m_visible) {
            // The window that had the focus may have been closed while the console was shown.
            const bool alive
                = IsInTree(manager->GetScreen(), m_savedFocus) && !manager->IsPendingDestroy(m_savedFocus);
            manager->SetFocus(alive ? m_savedFocus : nullptr);
            m_savedFocus = nullptr;
        } else {
            // The old focus must be saved before the input line takes it.
            m_savedFocus = manager->GetFocus();
            manager->SetFocus(m_editField);
        }
    }
    if (m_window != nullptr) {
        const std::uint32_t flags = m_window->GetFlags();
        m_window->SetFlags(
            m_visible ? flags | TWindow::kFlagVisible : flags & ~std::uint32_t(TWindow::kFlagVisible));
    }
}

} // namespace Velt
