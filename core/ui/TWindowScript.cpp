/*
 * Connects a Lua state to the window tree so that scripts can build windows from tables. A
 * registered type name that is a valid identifier becomes a Lua function that stores the name in
 * its table and returns a closure; GenericCreate reads the name back, finds the class id and hands
 * the new window to AddAndInitWindow. The window stack supplies the parent: a window that was
 * built is pushed and takes the following ones as children until it is popped.
 */
#include "core/ui/TWindowScript.h"

#include "core/foundation/Log.h"
#include "core/ui/TButton.h"
#include "core/ui/TImage.h"
#include "core/ui/TLuaWindowStyle.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/TSlider.h"
#include "core/ui/TText.h"
#include "core/ui/TTextEdit.h"
#include "core/ui/TWindowManager.h"
#include "core/ui/script/LuaMessages.h"
#include "core/ui/script/LuaStateRecords.h"
#include "core/ui/script/TAssetLoader.h"
#include "core/ui/script/TLuaCallBudget.h"
#include "core/ui/script/TLuaFunctionBinder.h"
#include "core/ui/script/TLuaGlobalBindings.h"
#include "core/ui/script/TLuaTable.h"
#include "core/ui/script/WindowLibrary.h"

#include <lua.hpp>

namespace Velt {

// Without a state of its own the script sets up nothing here, and m_binder and m_bindings stay
// null.
TWindowScript::TWindowScript(lua_State* state) : TScript(state)
{
    if (GetOwnState() == nullptr) {
        return;
    }
    m_binder = std::make_unique<TLuaFunctionBinder>(*this);
    m_bindings = std::make_unique<TLuaGlobalBindings>(GetOwnState());
    BindWindowApi();
    RegisterStandardCreators();
    InstallMessageMetatable(GetOwnState());
    RunWindowLibrary();
}

TWindowScript::~TWindowScript()
{
    m_bindings.reset();
    if (GetOwnState() != nullptr) {
        // A full collection runs the finalizers of unreachable objects while the loaders, the
        // creators and the window stack still exist, so it has to come before the clearing below.
        lua_gc(GetOwnState(), LUA_GCCOLLECT, 0);
    }
    m_loaders.clear();
    m_creators.clear();
    m_windowStack.clear();
}

void TWindowScript::RegisterStandardCreators()
{
    RegisterCreator("Slider", &TSlider::ClassId);
    RegisterCreator("Bitmap", &TImage::ClassId);
    RegisterCreator("Button", &TButton::ClassId);
    RegisterCreator("Text", &TText::ClassId);
    RegisterCreator("TextEdit", &TTextEdit::ClassId);
    RegisterCreator("Window", &TWindow::ClassId);
}

void TWindowScript::RunWindowLibrary()
{
    lua_State* state = GetOwnState();
    int length = 0;
    const char* source = WindowLibrarySource(length);
    int top = lua_gettop(state);
    if (luaL_loadbuffer(state, source, size_t(length), "gScreenInit") == 0) {
        lua_pcall(state, 0, LUA_MULTRET, 0);
    }
    // Drops whatever the chunk returned, or the error message of a failed load or call, so the
    // stack has its former height again.
    lua_settop(state, top);
}

void TWindowScript::RunOwnText(const TString& text)
{
    lua_State* state = GetOwnState();
    if (state == nullptr) {
        return;
    }
    int top = lua_gettop(state);
    if (luaL_loadbuffer(state, text.c_str(), size_t(text.ByteLength()), text.c_str()) == 0) {
        // The text defines a global, which runs a script's metamethod on the globals.
        TLuaCallBudget budget(state, TLuaCallBudget::TMemory::kUnlimited);
        lua_pcall(state, 0, 0, 0);
    }
    lua_settop(state, top);
}

void TWindowScript::ReportThreadFailure(const TString& message)
{
    LogMessage(TString::Format("Lua error: %s", message));
}

// ---- current windows ----

void TWindowScript::PushWindow(TWindow* window)
{
    m_windowStack.push_back(window);
}

// The bottom entry stays: with a root and a panel on the stack, the first call leaves the root and
// a second changes nothing. Only ResetWindowStack replaces the bottom.
void TWindowScript::PopWindow()
{
    if (m_windowStack.size() > 1) {
        m_windowStack.pop_back();
    }
}

void TWindowScript::ResetWindowStack(TWindow* window)
{
    m_windowStack.assign(1, window);
}

TWindow* TWindowScript::CurrentWindow() const
{
    return m_windowStack.empty() ? nullptr : m_windowStack.back();
}

// ---- window types ----

void TWindowScript::RegisterCreator(const TString& typeName, TWindow::TFactoryClassId classId)
{
    // Only names that are Lua identifiers become functions: a type name is never code.
    const std::string name = typeName.c_str();
    // The name is pasted into Lua source below, so only ASCII letters, digits and underscores
    // pass, with no digit in front: "TextEdit" is accepted, "2Col" and "My-Type" are not.
    bool identifier = !name.empty() && !(name[0] >= '0' && name[0] <= '9');
    for (char c : name) {
        identifier = identifier
            && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_');
    }
    if (identifier) {
        RunOwnText(
            TString::Format("function %s( table )\tCreating( '%s', table );\ttable.typename='%s';\n\treturn "
                            "function() DoWindow( table ) end end;",
                typeName, typeName, typeName));
    } else {
        LogMessage(TString::Format("RegisterCreator: \"%s\" is not a name scripts can call", typeName));
    }
    // Stored even when no Lua function was made, so a table whose typename holds such a name still
    // finds its class. Registering a name again replaces the earlier class id.
    m_creators[typeName] = classId;
}

TWindow::TFactoryClassId TWindowScript::FindCreator(const TString& typeName) const
{
    auto found = m_creators.find(typeName);
    return found != m_creators.end() ? found->second : nullptr;
}

int TWindowScript::GenericCreate(lua_State* state)
{
    // Cuts off extra arguments, so the description table is the only one left. It is pushed again
    // below because AddAndInitWindow copies it from the top of the stack.
    lua_settop(state, 1);
    TLuaTable table(state);
    table.PushValue(state);
    TLuaWindowStyle style(table, *this);
    const TString typeName = style.GetString("typename", TString(""));
    TWindow* window = CreateWindowFromClassId(FindCreator(typeName), typeName);
    if (window != nullptr) {
        window->SetFlags(window->GetFlags() | TWindow::kFlagInitPending | TWindow::kFlagPostInitPending);
        AddAndInitWindow(window);
    }
    return 0;
}

// Expects the description table on top of the Lua stack. True means that the given window itself
// was attached and initialised; the result is false even when a plain window was attached in its
// place.
bool TWindowScript::AddAndInitWindow(TWindow* window)
{
    TWindow* parent = CurrentWindow();
    if (parent == nullptr || !parent->AddChild(window, true)) {
        if (parent == nullptr) {
            delete window;
        } else {
            window->SetFlags(
                window->GetFlags() & ~(TWindow::kFlagInitPending | TWindow::kFlagPostInitPending));
        }
        TWindow* standIn = new TWindow();
        standIn->SetFlags(standIn->GetFlags() | TWindow::kFlagInitPending | TWindow::kFlagPostInitPending);
        if (parent != nullptr) {
            AddAndInitWindow(standIn);
        } else {
            delete standIn;
        }
        return false;
    }
    lua_State* state = GetLuaState();
    lua_pushvalue(state, -1);
    TLuaTable table(state);
    TLuaWindowStyle style(table, *this);
    window->Init(style);
    // Comes after Init, so the window is not yet the current one while it reads its style. From
    // here on CurrentWindow returns it, and the next window created becomes its child.
    PushWindow(window);
    // The size of the window being built, for the library's DistributeX and DistributeY.
    lua_pushnumber(state, window->GetWidth());
    SetRawGlobal(state, "gDialogWidth");
    lua_pushnumber(state, window->GetHeight());
    SetRawGlobal(state, "gDialogHeight");
    return true;
}

} // namespace Velt
