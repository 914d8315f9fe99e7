#include "core/ui/TWindowScript.h"

#include "core/foundation/Log.h"
#include "core/ui/TMessage.h"

namespace Velt {

TWindowScript::TWindowScript(int /*flags*/) : TAnimTask(nullptr)
{}

TWindowScript::~TWindowScript() = default;

bool TWindowScript::Tick()
{
    return true;
}

void TWindowScript::PushWindow(TWindow* window)
{
    m_windowStack.push_back(window);
}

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

void TWindowScript::RegisterCreator(const TString& typeName, TWindow::TFactoryClassId classId)
{
    m_creators[typeName] = classId;
}

TWindow::TFactoryClassId TWindowScript::FindCreator(const TString& typeName) const
{
    auto found = m_creators.find(typeName);
    return found != m_creators.end() ? found->second : nullptr;
}

void TWindowScript::DeliverMessage(TMessage* message, TLuaFunction* command)
{
    LogMessage(
        TString::Format("TWindowManager::OnScriptMessage dumps message[%p] command[%p] without processing "
                        "[no script]",
            static_cast<const void*>(message), static_cast<const void*>(command)));
    delete message;
}

void TWindowScript::Resume()
{}

bool TWindowScript::DoLuaString(const TString& /*text*/)
{
    return false;
}

bool TWindowScript::GetGlobalString(const TString& /*name*/, TString& text)
{
    text = TString();
    return false;
}

void TWindowScript::SetGlobalString(const TString& /*name*/, const TString& /*text*/)
{}

void TWindowScript::DefineTopModalOnly(TWindowManager& /*manager*/)
{}

TScript* TWindowScript::GetLuaScript()
{
    return nullptr;
}

TScriptFunctionBinder* TWindowScript::GetScriptBinder()
{
    return nullptr;
}

} // namespace Velt
