// Input side of TWindow: per-window dispatch and hit testing.

#include "core/foundation/TEvent.h"
#include "core/ui/TWindow.h"
#include "core/ui/TWindowManager.h"

namespace Velt {

namespace {

// The events whose x and y must be converted when they pass to another window. Key and character
// events are passed on unchanged.
bool IsPointerEvent(int type)
{
    return type == kEventLeftButtonDown || type == kEventOtherButton || type == kEventLeftButtonUp
        || type == kEventPointerMoved || type == kEventPointerHover;
}

bool Holds(const TRect& rect, const TPoint& point)
{
    // Right and bottom edges are outside: a rectangle from 10 to 20 holds 10 and 19 but not 20, so
    // two touching siblings never both claim a point and an empty rectangle holds none.
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

bool RunHandler(TWindow& window, const TEvent& event)
{
    const TPoint point(event.x, event.y);
    switch (event.type) {
    case kEventLeftButtonDown:
        return window.OnMouseDown(point);
    case kEventOtherButton:
        return window.OnMouseButton(point, event.param);
    case kEventLeftButtonUp:
        return window.OnMouseUp(point);
    case kEventPointerMoved:
        return window.OnMouseMove(point);
    case kEventPointerHover:
        return window.OnMouseHover(point);
    case kEventKeyDown:
        return window.OnKeyDown(
            static_cast<std::uint8_t>(event.param), static_cast<std::uint32_t>(event.modifiers));
    case kEventKeyUp:
        return window.OnKeyUp(static_cast<std::uint8_t>(event.param));
    case kEventCharacter: {
        TWindowManager* manager = GetWindowManager();
        // Reading the flag also clears it, so one character is dropped. Reporting it as handled
        // keeps it from reaching the siblings or the parent.
        if (manager != nullptr && manager->TakeSwallowNextCharacter()) {
            return true;
        }
        return window.OnChar(TString(static_cast<unsigned int>(event.param)));
    }
    default:
        return false;
    }
}

} // namespace

bool TWindow::DispatchEvent(const TEvent& event, bool noBubble)
{
    // The window's members are still read after its handler returns, so a handler that closes its
    // window must queue it with SafeDestroyWindow and not delete it.
    bool handled = RunHandler(*this, event);
    if (event.type == kEventLeftButtonDown && !noBubble) {
        // Only the nearest shown window that takes focus is considered, starting with this one.
        // Moving the focus there counts as handling the click, even when the handler declined it.
        for (TWindow* w = this; w != nullptr; w = w->m_parent) {
            if (!w->HasFlags(kFlagTakesFocus) || !w->IsShown()) {
                continue;
            }
            TWindowManager* manager = GetWindowManager();
            if (manager != nullptr && manager->GetFocus() != w && manager->SetFocus(w)) {
                handled = true;
            }
            break;
        }
    }
    if (handled) {
        return true;
    }
    // The climb ends at the modal root, so an unhandled event does not leak into the modal layer
    // beneath.
    if (HasFlags(kFlagModalRoot) || m_parent == nullptr) {
        return false;
    }
    return PassToLowerWindows(event, noBubble);
}

bool TWindow::PassToLowerWindows(const TEvent& event, bool noBubble)
{
    TEvent copy = event;
    const bool pointer = IsPointerEvent(event.type);
    if (pointer) {
        TPoint point(copy.x, copy.y);
        // The siblings' rectangles are in the parent's coordinates. For a window placed at (30,
        // 20), the point (5, 5) becomes (35, 25).
        LocalToParent(point);
        copy.x = point.x;
        copy.y = point.y;
    }
    TWindow* parent = m_parent;
    const TChildList& siblings = parent->GetChildren();
    TChildList::TConstIterator below = siblings.Begin();
    int left = siblings.Size();
    while (left > 0 && *below != this) {
        ++below;
        --left;
    }
    if (left > 0) {
        ++below;
        // The search starts just behind this window, so siblings in front of it are not offered
        // the event. Getting the parent back means that no sibling was hit.
        TWindow* sibling = parent->FindChildAt(TPoint(copy.x, copy.y), below);
        if (sibling != parent) {
            TPoint screen(copy.x, copy.y);
            parent->LocalToScreen(screen);
            TPoint inSibling = screen;
            sibling->ScreenToLocal(inSibling);
            TWindow* target = sibling->FindWindowAt(inSibling, -1);
            if (pointer) {
                TPoint inTarget = screen;
                target->ScreenToLocal(inTarget);
                copy.x = inTarget.x;
                copy.y = inTarget.y;
            }
            // The target's own dispatch goes on to lower siblings and ancestors, so the parent
            // must not be called here as well.
            return target->DispatchEvent(copy, noBubble);
        }
    }
    return parent->DispatchEvent(copy, noBubble);
}

TWindow* TWindow::FindWindowAt(const TPoint& point, int depth)
{
    CheckPendingInit();
    if (depth == 0) {
        return Holds(m_rect, point) ? this : nullptr;
    }
    TWindow* child = FindChildAt(point);
    if (child == this) {
        return this;
    }
    TPoint inChild = point;
    child->ParentToLocal(inChild);
    return child->FindWindowAt(inChild, depth - 1);
}

TWindow* TWindow::FindChildAt(const TPoint& point)
{
    return FindChildAt(point, m_children->Begin());
}

TWindow* TWindow::FindChildAt(const TPoint& point, TChildList::TConstIterator start)
{
    const TChildList::TConstIterator end = m_children->End();
    for (TChildList::TConstIterator it = start; it != end; ++it) {
        TWindow* child = *it;
        // The list runs front to back, so the first hit is the topmost child. Hidden or disabled
        // children are passed over and let the point through to those behind.
        if (Holds(child->m_rect, point) && child->IsShown()) {
            return child;
        }
    }
    return this;
}

} // namespace Velt
