#pragma once

#include "core/foundation/TTaskList.h"
#include "core/ui/TWindow.h"

#include <map>
#include <memory>
#include <set>

namespace Velt {

class TClock;
class TTask;

// The root of one layer of the user interface (a dialog, a game screen, the screen itself),
// pushed on the window manager's modal stack. Besides being a window it owns what belongs to
// its layer: a task list and a clock (paused while another modal lies above it), the child
// that takes the keyboard focus, hot keys that press named buttons, Enter and Escape for the
// default and cancel buttons, the set of children that cover it completely and the list of
// windows that follow the pointer. Destroying it queues kModalClosed with its id text. Main
// thread only.
class TModalWindow : public TWindow {
public:
    VG_DECLARE_FACTORY_CLASS(TModalWindow);

    TModalWindow();
    ~TModalWindow() override;

    // Resumes the clock.
    bool OnActivate() override;
    // Grows to the children first.
    void PostChildrenInit(TWindowStyle& style) override;
    // kCloseWindow pops down to the named modal; a text "http=<address>" opens the address.
    bool OnMessage(TMessage* message) override;
    // A press that no child took gives the focus back to the focus child, while this modal
    // window is the top one.
    bool OnMouseDown(const TPoint& point) override;
    // Enter and Escape click the default and cancel buttons.
    bool OnChar(const TString& character) override;
    // Hot keys.
    bool OnKeyDown(std::uint8_t key, std::uint32_t modifiers) override;
    // Passes the focus on to the focus child.
    void OnFocus(TWindow* previous) override;
    // Maps the normalised key text to the button name; an empty name removes the key.
    virtual void RegisterHotKey(const TString& key, const TString& buttonName);

    // The canonical form of a hot-key text: modifiers "shift-", "ctrl-", "alt-" in that
    // order, then a one-character key in upper case or a longer key name in lower case; "@"
    // and a key fires whatever modifiers are held.
    static TString NormalizeHotKey(const TString& key);
    // Presses the button of that name in this layer (logged when there is none).
    void PressHotKeyButton(const TString& buttonName);

    // ---- tasks and clock ----
    // The list takes ownership.
    void AddTask(TTask* task);
    void ClearTasks();
    void RunTasks(int phase);
    // Milliseconds until the nearest of the layer's timed tasks comes due; 0 when none lies ahead.
    unsigned GetMillisecondsUntilNextTask() const { return m_tasks.GetMillisecondsUntilNextDue(); }
    const std::shared_ptr<TClock>& GetClock() const { return m_clock; }

    // ---- focus ----
    // Remembers the child; moves the focus to it at once when this modal holds the focus.
    void SetFocusChild(TWindow* child);
    TWindow* GetFocusChild() const { return m_focusChild; }

    // ---- tracked windows ----
    void AddTrackedWindow(TWindow* window);
    // Sets the tracked-list-changed flag when the window was there.
    void RemoveTrackedWindow(TWindow* window);
    bool IsTrackedWindow(const TWindow* window) const;
    const TChildList& GetTrackedWindows() const { return m_tracked; }
    bool HasTrackedListChanged() const { return m_trackedChanged; }
    void ClearTrackedListChanged() { m_trackedChanged = false; }

    // ---- covering ----
    // Keeps the set of covering children; the modal has kFlagCovers exactly while the set is
    // not empty.
    void SetCovering(TWindow* window, bool covers);

private:
    bool HandleCloseMessage(const TMessage& message);
    bool HandleLinkMessage(const TMessage& message);
    TString FindHotKeyButton(std::uint8_t key, std::uint32_t modifiers) const;

    TChildList m_tracked;
    bool m_trackedChanged = false;
    TTaskList m_tasks;
    TWindow* m_focusChild = nullptr;
    std::set<TWindow*> m_covering;
    std::shared_ptr<TClock> m_clock;
    std::map<TString, TString> m_hotKeys;
};

} // namespace Velt
