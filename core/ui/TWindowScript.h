#pragma once

#include "core/foundation/TAnimTask.h"
#include "core/foundation/TString.h"
#include "core/ui/TWindow.h"

#include <map>
#include <vector>

namespace Velt {

class TLuaFunction;
class TMessage;
class TScript;
class TScriptFunctionBinder;
class TWindowManager;

// The window system's link to its script: the stack of current windows (the parent of
// windows that scripts create), the window types that scripts may create by name, and the
// string-table flag. It is a task of the platform's task list, which owns it; the window
// manager only points at it.
//
// The operations that need a script state are virtual. This class has no state: messages
// delivered to it are logged and deleted, texts are not run, globals read as null, and it
// offers no function binder. Main thread only.
class TWindowScript : public TAnimTask {
public:
    // The flags argument is reserved; the platform passes 0.
    explicit TWindowScript(int flags);
    ~TWindowScript() override;

    // The task run: keeps the script alive in the task list.
    bool Tick() override;

    // ---- current windows ----
    void PushWindow(TWindow* window);
    // Never pops the first entry.
    void PopWindow();
    // The stack becomes exactly that one window (null allowed).
    void ResetWindowStack(TWindow* window);
    // The last entry; null when the stack is empty.
    TWindow* CurrentWindow() const;

    // ---- window types ----
    void RegisterCreator(const TString& typeName, TWindow::TFactoryClassId classId);
    // Null for an unknown type.
    TWindow::TFactoryClassId FindCreator(const TString& typeName) const;

    // ---- string-table flag ----
    bool GetStringTableFlag() const { return m_stringTableFlag; }
    void SetStringTableFlag(bool on) { m_stringTableFlag = on; }

    // ---- script state ----
    // Takes ownership of the message and the command; resumes the waiting script or queues
    // both. Without a state the message is logged and deleted (and there are no commands,
    // which only a script state makes).
    virtual void DeliverMessage(TMessage* message, TLuaFunction* command);
    // Resumes the waiting script once with no arguments.
    virtual void Resume();
    // Runs a text in the script's state; false when it could not run.
    virtual bool DoLuaString(const TString& text);
    // The global as text; false (and text null) when it is nil.
    virtual bool GetGlobalString(const TString& name, TString& text);
    virtual void SetGlobalString(const TString& name, const TString& text);
    // Publishes the "SetTopModalOnly" function for the manager.
    virtual void DefineTopModalOnly(TWindowManager& manager);
    // The binder of the script's state; null when there is no state to bind into.
    virtual TScriptFunctionBinder* GetScriptBinder();
    // The Lua script that runs this window script's texts, for tools that bind raw Lua
    // functions into it (the developer console); null when there is no script state.
    virtual TScript* GetLuaScript();

private:
    std::vector<TWindow*> m_windowStack;
    std::map<TString, TWindow::TFactoryClassId> m_creators;
    bool m_stringTableFlag = false;
};

} // namespace Velt
