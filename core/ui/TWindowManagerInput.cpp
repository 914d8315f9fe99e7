// Input routing of TWindowManager: listeners, tracked windows, overlays, the top modal layer
// and the key path.

#include "core/foundation/KeyCodes.h"
#include "core/foundation/TEvent.h"
#include "core/foundation/TPlatform.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/ui/TMessage.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/TWindowManager.h"
#include "core/ui/TWindowScript.h"

namespace Velt {

namespace {

const int kRelativeMouseMode = 1;

bool IsRelativeMouseMode()
{
    TPlatform* platform = TPlatform::GetInstance();
    return platform != nullptr && platform->GetMouseMode() == kRelativeMouseMode;
}

// The right and bottom edges are excluded: a rectangle from 0 to 10 holds 9 but not 10, so
// adjoining rectangles do not share a point.
bool HoldsPoint(const TRect& rect, int x, int y)
{
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

// A copy of the event with its screen point put into the window's coordinates.
TEvent InWindow(const TEvent& event, const TWindow& window)
{
    TEvent copy = event;
    TPoint point(event.x, event.y);
    window.ScreenToLocal(point);
    copy.x = point.x;
    copy.y = point.y;
    return copy;
}

// The window under the screen point inside root, and the event in that window's coordinates.
bool DispatchAtPoint(TWindow& root, const TEvent& event)
{
    TPoint point(event.x, event.y);
    root.ScreenToLocal(point);
    TWindow* target = root.FindWindowAt(point, -1);
    // The event still carries the screen point, so it is converted afresh for the target; the
    // point used for the search is relative to root.
    return target->DispatchEvent(InWindow(event, *target), false);
}

TString UnhandledKeyText(int key)
{
    if (key < 0) {
        return TString("key:") + GetKeyName(key);
    }
    return TString("raw:") + static_cast<unsigned int>(key);
}

} // namespace

// Messages and deferred destruction run before the routing, so the event meets the window tree as
// they leave it. Both can change the modal stack, hence the check for a top modal comes after
// them, and RouteKeyEvent relies on that check.
void TWindowManager::HandleEvent(const TEvent& event)
{
    if (TAssetManager* assets = GetAssetManager()) {
        assets->ReleaseFinishedLoads();
    }
    ProcessMessages();
    if (event.type == kEventClose && m_script != nullptr) {
        m_script->Resume(0);
    }
    ProcessDeferredDestroys();
    if (GetTopModal() == nullptr) {
        return;
    }
    switch (event.type) {
    case kEventLeftButtonDown:
    case kEventOtherButton:
    case kEventLeftButtonUp:
    case kEventPointerMoved:
    case kEventPointerHover:
        RoutePointerEvent(event);
        break;
    case kEventPointerLeft:
        RoutePointerLeft(event);
        break;
    case kEventKeyDown:
    case kEventKeyUp:
    case kEventCharacter:
        RouteKeyEvent(event);
        break;
    case kEventActivation:
        break;
    default:
        ProcessMessages();
        break;
    }
}

void TWindowManager::DispatchToEventListeners(const TEvent& event)
{
    // A listener may add or remove listeners while it handles the event. The copy keeps the loop
    // valid, the lookup in the live set skips one removed meanwhile without touching it, and one
    // added now waits for the next event.
    const std::vector<TWindow*> listeners(m_eventListeners.begin(), m_eventListeners.end());
    for (TWindow* listener : listeners) {
        if (m_eventListeners.count(listener) != 0) {
            listener->DispatchEvent(event, false);
        }
    }
}

// The event goes to the listeners, the tracked windows, the overlays and last to the window under
// the point in the top modal. Listeners cannot stop it; a later stage that handles it ends the
// routing. The top modal is fetched only at its turn, because the earlier stages may have changed
// the stack.
void TWindowManager::RoutePointerEvent(const TEvent& event)
{
    DispatchToEventListeners(event);
    if (!DeliverToTrackedWindows(event)) {
        return;
    }
    if (event.type == kEventPointerMoved && IsRelativeMouseMode()) {
        return;
    }
    if (DeliverToOverlays(event)) {
        return;
    }
    TModalWindow* top = GetTopModal();
    const bool handled = top != nullptr && DispatchAtPoint(*top, event);
    if (!handled && event.type == kEventLeftButtonUp) {
        QueueMessage(new TMessage(kPressAnyKey, "mouse:up", nullptr));
    }
    ProcessMessages();
}

// Works on a snapshot because handlers can track and untrack windows. False means that a window
// handled the event or that the top modal changed during a delivery.
bool TWindowManager::DeliverToTrackedWindows(const TEvent& event)
{
    TModalWindow* top = GetTopModal();
    if (top == nullptr || top->GetTrackedWindows().IsEmpty()) {
        return true;
    }
    const bool relative = IsRelativeMouseMode();
    TSnapshot snapshot;
    int left = top->GetTrackedWindows().Size();
    for (auto it = top->GetTrackedWindows().Begin(); left > 0; ++it, --left) {
        snapshot.push_back(*it);
    }
    top->ClearTrackedListChanged();
    for (std::size_t i = 0; i < snapshot.size();) {
        TWindow* window = snapshot[i];
        // A window the pointer is outside of is told so first. If it stays tracked it still gets
        // the event; in relative mode the position is not tested at all.
        if (!relative && !HoldsPoint(window->GetScreenRect(), event.x, event.y)) {
            window->OnMouseLeave();
            if (!top->IsTrackedWindow(window)) {
                if (GetTopModal() != top) {
                    return true;
                }
                ++i;
                continue;
            }
        }
        if (DeliverToTracked(window, event, top)) {
            return false;
        }
        if (top->HasTrackedListChanged()) {
            top->ClearTrackedListChanged();
            i = ResumeTrackedDelivery(snapshot, i, *top);
        } else {
            ++i;
        }
    }
    return true;
}

bool TWindowManager::DeliverToTracked(TWindow* window, const TEvent& event, TModalWindow* top)
{
    // In relative mode a move is passed on with its coordinates unconverted; other events get the
    // window's own coordinates.
    const bool keepPoint = event.type == kEventPointerMoved && IsRelativeMouseMode();
    const TEvent copy = keepPoint ? event : InWindow(event, *window);
    const bool handled = window->DispatchEvent(copy, false);
    return handled || GetTopModal() != top;
}

// Compacts the entries after the served one to those still tracked; newly tracked windows are not
// added. With A, B, C, D, served 1 and C untracked, kept starts at 2, D moves to index 2, the
// snapshot shrinks to 3 entries and delivery resumes at 2, with D.
std::size_t TWindowManager::ResumeTrackedDelivery(
    TSnapshot& snapshot, std::size_t served, const TModalWindow& modal)
{
    std::size_t kept = served + 1;
    for (std::size_t i = served + 1; i < snapshot.size(); ++i) {
        if (modal.IsTrackedWindow(snapshot[i])) {
            snapshot[kept++] = snapshot[i];
        }
    }
    snapshot.resize(kept);
    return served + 1;
}

bool TWindowManager::DeliverToOverlays(const TEvent& event)
{
    std::vector<TWindow*> overlays;
    int left = m_overlays.Size();
    for (auto it = m_overlays.Begin(); left > 0; ++it, --left) {
        overlays.push_back(*it);
    }
    for (TWindow* overlay : overlays) {
        if (!overlay->HasFlags(TWindow::kFlagEnabled | TWindow::kFlagVisible)) {
            continue;
        }
        if (DispatchAtPoint(*overlay, event)) {
            // RoutePointerEvent returns at once when an overlay handles the event, so messages
            // queued by the handler are processed here.
            ProcessMessages();
            return true;
        }
    }
    return false;
}

void TWindowManager::RoutePointerLeft(const TEvent& event)
{
    DispatchToEventListeners(event);
    TModalWindow* top = GetTopModal();
    if (top != nullptr && !top->GetTrackedWindows().IsEmpty()) {
        TSnapshot snapshot;
        int left = top->GetTrackedWindows().Size();
        for (auto it = top->GetTrackedWindows().Begin(); left > 0; ++it, --left) {
            snapshot.push_back(*it);
        }
        top->ClearTrackedListChanged();
        for (std::size_t i = 0; i < snapshot.size();) {
            snapshot[i]->OnMouseLeave();
            // Once another modal is on top, the rest of the snapshot belongs to a layer that no
            // longer receives input, so the round ends.
            if (GetTopModal() != top) {
                break;
            }
            if (top->HasTrackedListChanged()) {
                top->ClearTrackedListChanged();
                i = ResumeTrackedDelivery(snapshot, i, *top);
            } else {
                ++i;
            }
        }
    }
    ProcessMessages();
}

void TWindowManager::RouteKeyEvent(const TEvent& event)
{
    // Kept in a local since the handler may move the focus; the test below concerns the window
    // focused at delivery. Without a focus the top modal receives the key, and its unhandled key
    // presses queue no message.
    TWindow* focus = m_focus;
    TWindow* receiver = focus != nullptr ? focus : GetTopModal();
    const bool handled = receiver->DispatchEvent(event, false);
    if (focus != nullptr && event.type == kEventKeyDown && !handled) {
        QueueMessage(new TMessage(kPressAnyKey, UnhandledKeyText(event.param), nullptr));
    }
    ProcessMessages();
}

} // namespace Velt
