#include "game/framework/dialogs/DelegateWindow.h"

#include "core/foundation/TAnimTask.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/TWindowManager.h"
#include "game/framework/app/ScriptThread.h"

#include <string>

using namespace Velt;

VG_DEFINE_FACTORY_CLASS_KINDS(DelegateWindow, BaseWindow, TWindow);

namespace {

const int kAnimationIntervalMs = 20;

// The path as the body of a single-quoted Lua string, so that no path can end the string
// and run code of its own.
TString EscapeForLuaString(const TString& text)
{
    std::string escaped;
    for (const char* c = text.c_str(); *c != '\0'; ++c) {
        switch (*c) {
        case '\\':
            escaped += "\\\\";
            break;
        case '\'':
            escaped += "\\'";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\r':
            escaped += "\\r";
            break;
        default:
            escaped += *c;
        }
    }
    return TString(escaped.c_str());
}

} // namespace

void DelegateWindow::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    SetAnimInterval(kAnimationIntervalMs, TAnimTask::kFromLastRun);
    if (TModalWindow* modal = GetModalParent()) {
        modal->SetFocusChild(this);
    }
}

bool DelegateWindow::Animate()
{
    TWindowManager* manager = GetWindowManager();
    if (m_queue.empty()) {
        PopParentModal(this);
    } else {
        m_currentScript = m_queue.front();
        m_queue.pop_front();
        if (manager != nullptr) {
            // As the script's waiting thread, so that the dialog can wait for its close also
            // when no other thread waits under it.
            manager->RunScriptInWindow(
                this, InScriptThread(TString::Format("DoModal('%s')", EscapeForLuaString(m_currentScript))));
        }
    }
    if (manager != nullptr) {
        manager->SetDirty();
    }
    return true;
}
