#pragma once

#include "core/foundation/TVgLinkList.h"
#include "core/foundation/TWindowTreeOwner.h"
#include "core/ui/TWindow.h"

#include <memory>
#include <set>
#include <vector>

namespace Velt {

class TLuaFunction;
class TMessage;
class TModalWindow;
class TScreen;
class TTexture;
class TWindowScript;
struct TEvent;

// Owner of the window tree: the stack of modal windows (the screen at the bottom, each
// modal a child of the one below), the overlay windows above all layers, the keyboard focus,
// the windows waiting for deferred destruction, the queue of script messages and the link to
// the window script. The platform data object owns the one manager; code reaches it through
// GetWindowManager.
//
// Windows are deleted only at fixed points: the end of the update pass, the start of an
// input event and shutdown. The manager owns the pending windows, the overlays and the
// queued messages; it does not own the screen (destroyed as a popped modal) nor the script
// (owned by the platform's task list). Main thread only, no locking.
class TWindowManager : public TWindowTreeOwner {
public:
    TWindowManager();
    TWindowManager(const TWindowManager&) = delete;
    TWindowManager& operator=(const TWindowManager&) = delete;
    // Shutdown.
    virtual ~TWindowManager();

    // The window manager that the platform facade passes on.
    static TWindowManager& From(TWindowTreeOwner& owner);

    // ---- modal stack ----
    // Pushes the screen, sizes it to the renderer's viewport and activates it.
    void SetScreen(TScreen* screen);
    TScreen* GetScreen() const { return m_screen; }
    // Makes the modal a child of the current top, pauses that one's clock and focuses m.
    void PushModal(TModalWindow* modal);
    // Detaches and queues the top modal for destruction (logged and ignored on an empty
    // stack).
    void PopTopModal();
    // Pops the modals down to and including the one whose name or id text is given (nothing
    // when none bears it); the new top's clock runs again.
    void DoPopModal(const TString& name);
    TModalWindow* GetTopModal() const;
    int GetModalCount() const { return m_modalStack.Size(); }
    void SetTopModalOnly(bool on) { m_topModalOnly = on; }
    bool IsTopModalOnly() const { return m_topModalOnly; }
    bool HasModalChanged() const { return m_modalChanged; }

    // ---- focus ----
    // True when the focus changed. The new window's OnFocus runs also when it had the focus.
    bool SetFocus(TWindow* window);
    TWindow* GetFocus() const { return m_focus; }

    // ---- deferred destruction ----
    // The window must be detached; a second call for a pending window is logged and ignored.
    void SafeDestroyWindow(TWindow* window);
    void ProcessDeferredDestroys();
    bool IsPendingDestroy(const TWindow* window) const;
    // Drops every reference the manager and the modal windows keep to the window.
    void ForgetWindow(TWindow* window);
    void RemoveFromTracking(TWindow* window);

    // ---- messages ----
    // Takes ownership.
    void QueueMessage(TMessage* message);
    void ProcessMessages();
    void DispatchMessage(TMessage* message);
    // Hands a message nobody handled to the script (takes ownership of both).
    void OnScriptMessage(TMessage* message, TLuaFunction* command);

    // ---- script link ----
    // Does not take ownership: the platform's task list gets the script.
    void SetScript(TWindowScript* script);
    TWindowScript* GetScript() const { return m_script; }
    // Runs the text with the window as the script's current window.
    void RunScriptInWindow(TWindow* window, const TString& text);
    void RegisterWindowFactory(const TString& typeName, TWindow::TFactoryClassId classId);
    // Returns the previous value (false without a script).
    bool SetStringTableFlag(bool on);
    // The global "gReturnValue" as text; null when unset.
    TString GetReturnValue() const;

    // ---- other windows ----
    // Takes ownership; returns the window's OnActivate result.
    bool AddOverlayWindow(TWindow* window);
    void AddEventListener(TWindow* window);
    void RemoveEventListener(TWindow* window);
    void SetDirty() { m_changed = true; }
    bool IsDirty() const { return m_changed; }
    std::shared_ptr<TTexture> GetBackground() const { return m_background; }
    void SetBackground(std::shared_ptr<TTexture> texture) { m_background = std::move(texture); }
    // The next character event is consumed (a hot key fired on its key press).
    void SetSwallowNextCharacter(bool on) { m_swallowNextCharacter = on; }
    bool TakeSwallowNextCharacter();

    // ---- frame passes and input ----
    // False without a platform.
    bool Update(float elapsedSeconds);
    // Milliseconds until the nearest timed task that the update pass runs (the platform's
    // and the top modal's) comes due; 0 when none lies ahead.
    unsigned GetMillisecondsUntilNextTask() const;
    // Runs the draw-phase tasks, then draws every visible layer and the overlays.
    void Draw();
    // Only the draw-phase tasks (the platform's and the top modal's), for a frame the
    // program leaves undrawn: work queued for the draw still runs once a frame. False when
    // there is no modal window (nothing would be drawn either).
    bool RunDrawTasks();
    // Mode 0 all visible layers, 1 all but the top, 2 the top only.
    void DrawModalLayers(int mode);
    void HandleEvent(const TEvent& event);

    // Pops every modal, deletes the pending windows, the overlays and the queued messages.
    void Shutdown();

private:
    using TSnapshot = std::vector<TWindow*>;

    void DispatchToEventListeners(const TEvent& event);
    void RoutePointerEvent(const TEvent& event);
    void RoutePointerLeft(const TEvent& event);
    void RouteKeyEvent(const TEvent& event);
    // False when the routing ends.
    bool DeliverToTrackedWindows(const TEvent& event);
    bool DeliverToTracked(TWindow* window, const TEvent& event, TModalWindow* top);
    bool DeliverToOverlays(const TEvent& event);
    // The index of the next snapshot entry the modal still tracks; drops untracked ones.
    std::size_t ResumeTrackedDelivery(TSnapshot& snapshot, std::size_t served, const TModalWindow& modal);
    void DropMessageTargetsInside(const TWindow* window);
    // A modal deleted while still on the stack leaves it.
    void EraseModal(const TWindow* window);
    TModalWindow* FindFirstCoveringLayer() const;

    TScreen* m_screen = nullptr;
    bool m_modalChanged = false;
    TVgLinkList<TModalWindow*> m_modalStack;
    TVgLinkList<TWindow*> m_pendingDestroy;
    TVgLinkList<TWindow*> m_overlays;
    bool m_topModalOnly = false;
    bool m_changed = true;
    TWindow* m_focus = nullptr;
    TWindowScript* m_script = nullptr;
    TVgLinkList<TMessage*> m_messages;
    std::set<TWindow*> m_eventListeners;
    std::shared_ptr<TTexture> m_background;
    bool m_swallowNextCharacter = false;
};

// The platform's window manager; null without a platform or a data object.
TWindowManager* GetWindowManager();

} // namespace Velt
