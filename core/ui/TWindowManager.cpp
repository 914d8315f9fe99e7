/*
 * Keeps the modal stack, the focus, the message queue and the list of windows awaiting deletion in
 * step with one another. A pushed modal goes to the front of the stack and becomes a child of the
 * previous top. Popping detaches and queues it, and ProcessDeferredDestroys deletes it later, so
 * handlers still running can finish. ForgetWindow then removes the references left in the focus,
 * the listeners, the tracked lists and the stack. Queued messages go to their target, or failing
 * that to the focus or the top modal.
 */
#include "core/ui/TWindowManager.h"

#include "core/foundation/Log.h"
#include "core/foundation/TClock.h"
#include "core/foundation/TPlatform.h"
#include "core/graphics/TRenderer.h"
#include "core/ui/TMessage.h"
#include "core/ui/TModalPoppedSpider.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/TScreen.h"
#include "core/ui/TWindowScript.h"

#include <vector>

namespace Velt {

namespace {

std::vector<TWindow*> SnapshotOf(const TWindow::TChildList& list)
{
    std::vector<TWindow*> snapshot;
    snapshot.reserve(static_cast<std::size_t>(list.Size()));
    int left = list.Size();
    for (auto it = list.Begin(); left > 0; ++it, --left) {
        snapshot.push_back(*it);
    }
    return snapshot;
}

bool NamesWindow(const TWindow& window, const TString& name)
{
    return window.GetName() == name || window.GetIdText() == name;
}

} // namespace

TWindowManager* GetWindowManager()
{
    TPlatform* platform = TPlatform::GetInstance();
    TWindowTreeOwner* owner = platform != nullptr ? platform->GetWindowManager() : nullptr;
    return owner != nullptr ? &TWindowManager::From(*owner) : nullptr;
}

TWindowManager& TWindowManager::From(TWindowTreeOwner& owner)
{
    // The cast is not checked at run time, so the owner passed in must really be a TWindowManager.
    return static_cast<TWindowManager&>(owner);
}

TWindowManager::TWindowManager() = default;

TWindowManager::~TWindowManager()
{
    Shutdown();
}

// ---- modal stack ----

void TWindowManager::SetScreen(TScreen* screen)
{
    m_screen = screen;
    PushModal(screen);
    // A modal at the bottom of the stack has no parent for PushModal to take a size from, so the
    // screen gets the viewport's size.
    const TRect& viewport = TRenderer::GetInstance()->GetViewport();
    screen->SetSize(viewport.right - viewport.left, viewport.bottom - viewport.top);
    screen->OnActivate();
}

TModalWindow* TWindowManager::GetTopModal() const
{
    return m_modalStack.IsEmpty() ? nullptr : *m_modalStack.Begin();
}

void TWindowManager::PushModal(TModalWindow* modal)
{
    if (modal == nullptr) {
        LogMessage("TWindowManager::PushModal: no window to push");
        return;
    }
    TModalWindow* previous = GetTopModal();
    if (previous != nullptr) {
        // The loop runs over a copy, because OnMouseLeave may change the tracked list.
        for (TWindow* window : SnapshotOf(previous->GetTrackedWindows())) {
            if (window->GetModalParent() != nullptr) {
                window->OnMouseLeave();
            }
        }
    }
    m_modalStack.PushFront(modal);
    if (previous != nullptr) {
        // Added without activation, since AddChild would otherwise destroy a refusing modal that
        // is already on the stack. OnActivate is called further down and its result is not used.
        previous->AddChild(modal, false);
        previous->GetClock()->Pause();
    }
    SetFocus(modal);
    if (m_script != nullptr) {
        m_script->ResetWindowStack(modal);
    }
    modal->OnActivate();
    // Zero width is taken to mean that the modal was given no size, so it fills its parent.
    if (modal->GetWidth() == 0 && modal->GetParent() != nullptr) {
        modal->SetSize(modal->GetParent()->GetWidth(), modal->GetParent()->GetHeight());
    }
    SetDirty();
}

void TWindowManager::PopTopModal()
{
    TModalWindow* top = GetTopModal();
    if (top == nullptr) {
        LogMessage("TWindowManager::PopTopModal: there is no modal window to pop");
        return;
    }
    if (top->GetParent() != nullptr) {
        top->GetParent()->RemoveChild(top);
    }
    // This only queues the window, so top stays valid for the steps below. So does a focused
    // window inside it, which may still get OnUnfocus when the focus moves to the new top.
    SafeDestroyWindow(top);
    m_modalStack.PopFront();
    top->ClearTasks();
    TModalWindow* newTop = GetTopModal();
    if (m_script != nullptr) {
        m_script->ResetWindowStack(newTop);
    }
    if (newTop != nullptr) {
        SetFocus(newTop);
    }
    TModalPoppedSpider popped;
    top->Walk(popped, false);
    SetDirty();
    m_modalChanged = true;
}

void TWindowManager::DoPopModal(const TString& name)
{
    // The name is looked up first, so that an unknown one pops nothing. With C on top of B on top
    // of A, asking for B pops C and then B and leaves A.
    bool found = false;
    int left = m_modalStack.Size();
    for (auto it = m_modalStack.Begin(); left > 0 && !found; ++it, --left) {
        found = NamesWindow(**it, name);
    }
    while (found && GetTopModal() != nullptr) {
        const bool last = NamesWindow(*GetTopModal(), name);
        PopTopModal();
        if (last) {
            break;
        }
    }
    if (TModalWindow* top = GetTopModal()) {
        // PopTopModal does not restart the clock that PushModal paused, so it is started here,
        // once the final top is known.
        top->GetClock()->Start();
    }
}

// ---- focus ----

bool TWindowManager::SetFocus(TWindow* window)
{
    TWindow* previous = m_focus;
    // The new focus is stored before either callback, so a handler that asks for the focus sees
    // the new window. OnFocus also runs when the window already had it, though the result is then
    // false.
    m_focus = window;
    if (window != previous && previous != nullptr) {
        previous->OnUnfocus(window);
    }
    if (window != nullptr) {
        window->OnFocus(previous);
    }
    return window != previous;
}

// ---- deferred destruction ----

void TWindowManager::SafeDestroyWindow(TWindow* window)
{
    if (window == nullptr) {
        return;
    }
    // A second entry in the list would delete the window twice.
    if (IsPendingDestroy(window)) {
        LogMessage(TString::Format("Warning:: Calling SafeDestroyWindow twice on the same window[%p:%s]",
            static_cast<const void*>(window), window->GetName()));
    } else {
        m_pendingDestroy.PushBack(window);
    }
    DropMessageTargetsInside(window);
    RemoveFromTracking(window);
}

void TWindowManager::DropMessageTargetsInside(const TWindow* window)
{
    int left = m_messages.Size();
    for (auto it = m_messages.Begin(); left > 0; ++it, --left) {
        // Climbing from the target also catches messages for descendants, which are deleted along
        // with the window. Without a target they stay queued and go to the focus or the top modal.
        for (const TWindow* w = (*it)->GetTarget(); w != nullptr; w = w->GetParent()) {
            if (w == window) {
                (*it)->SetTarget(nullptr);
                break;
            }
        }
    }
}

bool TWindowManager::IsPendingDestroy(const TWindow* window) const
{
    int left = m_pendingDestroy.Size();
    for (auto it = m_pendingDestroy.Begin(); left > 0; ++it, --left) {
        if (*it == window) {
            return true;
        }
    }
    return false;
}

void TWindowManager::ProcessDeferredDestroys()
{
    if (m_pendingDestroy.IsEmpty()) {
        return;
    }
    while (!m_pendingDestroy.IsEmpty()) {
        TWindow* window = m_pendingDestroy.Front();
        // Unlinked before the delete, so a destructor may queue further windows; the loop picks
        // those up too.
        m_pendingDestroy.PopFront();
        delete window;
    }
    SetDirty();
}

void TWindowManager::RemoveFromTracking(TWindow* window)
{
    m_eventListeners.erase(window);
    int left = m_modalStack.Size();
    // Every modal is asked, as nothing here records which of them tracks the window.
    for (auto it = m_modalStack.Begin(); left > 0; ++it, --left) {
        (*it)->RemoveTrackedWindow(window);
    }
}

void TWindowManager::EraseModal(const TWindow* window)
{
    int left = m_modalStack.Size();
    for (auto it = m_modalStack.Begin(); left > 0; ++it, --left) {
        if (static_cast<const TWindow*>(*it) == window) {
            m_modalStack.Erase(it);
            return;
        }
    }
}

void TWindowManager::ForgetWindow(TWindow* window)
{
    if (m_focus == window) {
        // When this runs from TWindow's destructor, the OnUnfocus it triggers is TWindow's own
        // version, as the derived part is already gone.
        SetFocus(nullptr);
    }
    RemoveFromTracking(window);
    if (window == m_screen) {
        m_screen = nullptr;
    }
    EraseModal(window);
    // The stack is walked after EraseModal, so the window being forgotten is no longer among the
    // modals touched.
    int left = m_modalStack.Size();
    for (auto it = m_modalStack.Begin(); left > 0; ++it, --left) {
        if ((*it)->GetFocusChild() == window) {
            (*it)->SetFocusChild(nullptr);
        }
    }
}

// ---- messages ----

void TWindowManager::QueueMessage(TMessage* message)
{
    m_messages.PushBack(message);
}

void TWindowManager::ProcessMessages()
{
    while (!m_messages.IsEmpty()) {
        TMessage* message = m_messages.Front();
        // Taken off the queue before dispatch, so a handler may queue more. Those messages are
        // handled in this same call, which returns once the queue is empty.
        m_messages.PopFront();
        DispatchMessage(message);
    }
}

void TWindowManager::DispatchMessage(TMessage* message)
{
    if (message->GetType() == kQuitNow) {
        // Nobody else receives this message, so it is freed here; on the other paths SendMessageUp
        // takes it over.
        delete message;
        if (TPlatform* platform = TPlatform::GetInstance()) {
            platform->PostQuit(0);
        }
        return;
    }
    if (message->GetTarget() != nullptr) {
        message->GetTarget()->SendMessageUp(message);
        return;
    }
    TWindow* receiver = m_focus != nullptr ? m_focus : GetTopModal();
    if (receiver != nullptr) {
        receiver->SendMessageUp(message);
    } else {
        delete message;
    }
}

void TWindowManager::OnScriptMessage(TMessage* message, TLuaFunction* command)
{
    if (m_script != nullptr) {
        m_script->DeliverMessage(message, command);
        return;
    }
    LogMessage(
        TString::Format("TWindowManager::OnScriptMessage dumps message[%p] command[%p] without processing "
                        "[no script]",
            static_cast<const void*>(message), static_cast<const void*>(command)));
    delete message;
}

// ---- script link ----

void TWindowManager::SetScript(TWindowScript* script)
{
    m_script = script;
    if (script == nullptr) {
        return;
    }
    // Modals pushed before the script was attached were not announced to it, so the current top is
    // handed over now.
    if (TModalWindow* top = GetTopModal()) {
        script->PushWindow(top);
    }
    script->DefineTopModalOnly(*this);
    if (TPlatform* platform = TPlatform::GetInstance()) {
        platform->AddTask(script);
    }
}

void TWindowManager::RunScriptInWindow(TWindow* window, const TString& text)
{
    if (m_script == nullptr) {
        return;
    }
    m_script->PushWindow(window);
    m_script->DoLuaString(text, -1, 0);
    m_script->PopWindow();
}

void TWindowManager::RegisterWindowFactory(const TString& typeName, TWindow::TFactoryClassId classId)
{
    // Without a script the registration is dropped, not kept for later, so SetScript has to come
    // first.
    if (m_script != nullptr) {
        m_script->RegisterCreator(typeName, classId);
    }
}

bool TWindowManager::SetStringTableFlag(bool on)
{
    if (m_script == nullptr) {
        return false;
    }
    // The old value is returned so that the caller can restore it. Without a script the result is
    // false, just as for a flag that was off.
    const bool previous = m_script->GetStringTableFlag();
    m_script->SetStringTableFlag(on);
    return previous;
}

TString TWindowManager::GetReturnValue() const
{
    return m_script != nullptr ? m_script->GetGlobalString("gReturnValue") : TString();
}

// ---- other windows ----

bool TWindowManager::AddOverlayWindow(TWindow* window)
{
    // The window joins the list before activation and stays there even if it refuses, so Shutdown
    // still deletes it.
    m_overlays.PushFront(window);
    return window->OnActivate();
}

void TWindowManager::AddEventListener(TWindow* window)
{
    m_eventListeners.insert(window);
}

void TWindowManager::RemoveEventListener(TWindow* window)
{
    m_eventListeners.erase(window);
}

bool TWindowManager::TakeSwallowNextCharacter()
{
    const bool swallow = m_swallowNextCharacter;
    m_swallowNextCharacter = false;
    return swallow;
}

// ---- lifetime ----

void TWindowManager::Shutdown()
{
    while (!m_modalStack.IsEmpty()) {
        PopTopModal();
    }
    // Each popped modal was detached from its parent and queued separately, so it is deleted once,
    // here.
    ProcessDeferredDestroys();
    while (!m_overlays.IsEmpty()) {
        TWindow* overlay = m_overlays.Front();
        m_overlays.PopFront();
        delete overlay;
    }
    // Messages go last, so that those queued while windows were being deleted are freed too. They
    // are not delivered.
    while (!m_messages.IsEmpty()) {
        delete m_messages.Front();
        m_messages.PopFront();
    }
    m_screen = nullptr;
}

} // namespace Velt
