#pragma once

#include "core/foundation/TString.h"
#include "core/ui/TWindow.h"
#include "core/ui/script/TScript.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Velt {

class TAssetLoader;
class TLuaFunction;
class TLuaFunctionBinder;
class TLuaGlobalBindings;
class TLuaTable;
class TMessage;
class TModalWindow;
class TScriptFunctionBinder;
class TWindowManager;

// The window system's script: one TScript whose Lua state holds the whole window API.
// Screens and dialogs are Lua scripts that describe window trees with nested tables and
// drive them with the bound globals; button commands and console lines run here too. The
// constructor binds the window API's globals (each through the thunk of its signature),
// registers the standard window types ("Slider", "Bitmap", "Button", "Text", "TextEdit",
// "Window"), installs the message metatable and runs the window library (the chunk
// "gScreenInit"). It keeps the stack of current windows (the parent of windows that
// scripts create; never popped below its first entry), the window types scripts may create
// by name, the asset loaders that scripts start, and the string-table flag.
//
// Waiting: a script thread that calls HandleGetMessage (through the library's
// WaitForMessage) suspends until a message or command is delivered, a function is
// injected, or its time-out passes; what arrives while it is not waiting is queued in
// gMessageQueue and gCommandQueue. A thread may leave gDeferredCommand for the engine to
// run outside the thread; Resume runs it and hands its result back.
//
// Ownership: the platform's task list owns the script; the window manager only points at
// it. Bound globals serve this object only while it lives. A thread that fails is logged
// ("Lua error: %s") and deleted; the frame goes on. Main thread only.
class TWindowScript : public TScript {
public:
    // With a null state a new Lua state is made (the platform's case).
    explicit TWindowScript(lua_State* state = nullptr);
    ~TWindowScript() override;

    // ---- current windows ----
    void PushWindow(TWindow* window);
    // Never pops the first entry.
    void PopWindow();
    // The stack becomes exactly that one window (null allowed).
    void ResetWindowStack(TWindow* window);
    // The last entry; null when the stack is empty.
    TWindow* CurrentWindow() const;

    // ---- window types ----
    // Makes the Lua function of the type's name and stores the factory (replacing an
    // earlier one).
    void RegisterCreator(const TString& typeName, TWindow::TFactoryClassId classId);
    // Null for an unknown type.
    TWindow::TFactoryClassId FindCreator(const TString& typeName) const;
    // Adds the window to the current window and initialises it from the creation table on
    // top of the current state's stack, then makes it the current window. A parent that
    // refuses gets a plain window in its place, and the answer is false.
    bool AddAndInitWindow(TWindow* window);

    // ---- string-table flag ----
    bool GetStringTableFlag() const { return m_stringTableFlag; }
    void SetStringTableFlag(bool on) { m_stringTableFlag = on; }

    // ---- waiting and delivery ----
    // Takes ownership of the message and of the command's holder (either may be null; the
    // function itself lives on in Lua). Resumes the thread waiting in HandleGetMessage with
    // (message, command), or queues both for it.
    virtual void DeliverMessage(TMessage* message, TLuaFunction* command);
    // A packed call made while the thread is suspended: handed straight to the thread when
    // it waits in HandleGetMessage at the present call depth, else queued as a command.
    // Always taken: it runs once, in the thread, whether the thread waits again afterwards,
    // ends, or fails.
    bool InjectFunction() override;
    // Resumes the thread, then runs a deferred command the thread left and resumes it
    // with that command's result.
    int Resume(int nargs) override;

    // ---- other engine links ----
    // Publishes "SetTopModalOnly" for the window manager.
    virtual void DefineTopModalOnly(TWindowManager& manager);
    // The binder through which engine objects publish functions into this script's state.
    virtual TScriptFunctionBinder* GetScriptBinder();
    // This script, for tools that bind raw Lua functions into it (the developer console).
    virtual TScript* GetLuaScript();
    // Stops a playing movie with the Lua stack top kept.
    void CloseMovie();

protected:
    void ReportThreadFailure(const TString& message) override;

private:
    void BindWindowApi();
    void RegisterStandardCreators();
    void RunWindowLibrary();
    // Runs text in the script's own state, protected, without error report.
    void RunOwnText(const TString& text);
    // Appends the value on top of the main state's stack (popped) to the global list.
    void QueueInLua(const char* global);
    void PushMessageForLua(lua_State* state, TMessage* message);
    TModalWindow* TopModal() const;
    // The window of that name in the top modal and its descendants.
    TWindow* FindInTopModal(const TString& name) const;
    // The first window of that name in the top modal, then in each of its ancestors.
    TWindow* FindUpFromTopModal(const TString& name) const;

    // ---- bound globals ----
    void LoaderReset();
    void PopWindowGlobal();
    void UpdateWindow();
    void ClearModalChildren();
    void StopMovie();
    void DoFitToChildren();
    void FillRect(TLuaTable* rect, TLuaTable* colour);
    TMessage* CreateCloseMessage();
    void Load(TString name, TString options);
    void Unload(TString name, TString options);
    void RegisterHotkey(TString key, TString buttonName);
    void SetLabel(TString name, TString text);
    void PostCreate(TLuaTable* table, TString typeName);
    TString GetLabel(TString name);
    TString PushModal(TString name);
    TString TagHotKey(TString key, TString label, TString unused);
    void SetBitmap(TString name, TString image, float scale);
    void SetPosition(TString name, int x, int y);
    void PlaySound(TString name);
    void SetWindowName(TString name);
    void RealSetFocus(TString name);
    void DestroyWindow(TString name);
    void DoPopModal(TString name);
    void DoSelectLayer(int layer);
    bool SetWindowVisible(TString name, bool visible);
    bool GetButtonToggleState(TString name);
    bool ImageLoaded(TString name);
    void SetButtonToggleState(TString name, bool on);
    int GetWindowDepth();
    TString GetString(TString label, TString a1, TString a2, TString a3, TString a4, TString a5);
    bool StartMovie(TString movie, bool translate, bool allowInput);
    bool IsMoviePlaying();
    bool IsMovieReady();
    TString GetMovieVariable(TString name, TString defaultValue);
    bool SetMovieVariable(TString name, TString value);
    void SetTopModalOnly(bool on);
    // Raw globals: they read their arguments and return the number of results pushed.
    int SetCommand(lua_State* state);
    int StripKeyFromLabel(lua_State* state);
    int HandleGetMessage(lua_State* state);
    int GenericCreate(lua_State* state);
    int PostMessage(lua_State* state);
    int PostMessageToParent(lua_State* state);
    int PostFromLua(lua_State* state, bool toParent);

    std::vector<TWindow*> m_windowStack;
    std::map<TString, std::unique_ptr<TAssetLoader>> m_loaders;
    std::map<TString, TWindow::TFactoryClassId> m_creators;
    bool m_stringTableFlag = false;
    // Set while the thread is suspended inside HandleGetMessage.
    bool m_waiting = false;
    // Engine resumes of the thread now running, and the depth at which the thread last
    // suspended itself: an injected function goes straight to a waiting thread only from
    // that depth.
    int m_resumeDepth = 0;
    int m_waitDepth = -1;
    std::unique_ptr<TLuaFunctionBinder> m_binder;
    // Last member: the globals stop serving this object before anything else goes.
    std::unique_ptr<TLuaGlobalBindings> m_bindings;
};

} // namespace Velt
