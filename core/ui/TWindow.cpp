/*
 * Implements the window tree: child ownership, coordinates, flags, animation and message routing.
 * Each window stores its rectangle relative to its parent, so screen and clip rectangles are
 * worked out by walking up the parents. The nearest modal ancestor holds the lists of tracked and
 * covering windows, which tree, size and flag changes here keep up to date. The window manager is
 * told when something needs redrawing and may be absent, in which case those steps are skipped.
 */
#include "core/ui/TWindow.h"

#include "core/foundation/Log.h"
#include "core/ui/ChildrenDelete.h"
#include "core/ui/GetLargest.h"
#include "core/ui/TLeaveSpider.h"
#include "core/ui/TMessage.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/TScreen.h"
#include "core/ui/TWindowAnim.h"
#include "core/ui/TWindowManager.h"

#include <algorithm>

namespace Velt {

namespace {

std::uint32_t g_nextSerial = 0;

void MarkDirty()
{
    if (TWindowManager* manager = GetWindowManager()) {
        manager->SetDirty();
    }
}

// With a manager the destruction is left to it; without one the window is deleted at once. Callers
// must therefore not touch the window afterwards.
void DestroyLater(TWindow* window)
{
    if (TWindowManager* manager = GetWindowManager()) {
        manager->SafeDestroyWindow(window);
    } else {
        delete window;
    }
}

} // namespace

VG_DEFINE_ROOT_FACTORY_CLASS(TWindow);

TWindow* CreateWindowFromClassId(TWindow::TFactoryClassId classId)
{
    TWindow* window = classId != nullptr ? classId() : nullptr;
    if (window == nullptr) {
        LogMessage(TString::Format(
            "CreateWindowFromClassId: class id %p makes no window", reinterpret_cast<const void*>(classId)));
    }
    return window;
}

// The type name lets the log tell an unregistered type (null class id) from a registered one whose
// factory returned nothing.
TWindow* CreateWindowFromClassId(TWindow::TFactoryClassId classId, const TString& typeName)
{
    if (classId == nullptr) {
        LogMessage(TString::Format("CreateWindowFromClassId: no window type \"%s\" is registered", typeName));
        return nullptr;
    }
    TWindow* window = classId();
    if (window == nullptr) {
        LogMessage(TString::Format(
            "CreateWindowFromClassId: windows of type \"%s\" cannot be made without arguments", typeName));
    }
    return window;
}

TWindow::TWindow() : m_children(new TChildList()), m_serial(g_nextSerial++)
{
    // The low byte of the serial sits in the top eight bits of the flags: serial 0x1A3 contributes
    // 0xA3000000.
    m_flags = kFlagEnabled | kFlagVisible | ((m_serial & 0xFFu) << 24);
}

// The modal is looked up through m_parent, which must still be valid here if it is set. Children
// are deleted with their parent, so code that wants to keep one has to call RemoveChild first.
TWindow::~TWindow()
{
    if (m_animation != nullptr) {
        // The animation object is told to forget the window rather than deleted, so it does not
        // call into a destroyed one.
        m_animation->ForgetWindow();
        m_animation = nullptr;
    }
    MarkDirty();
    if (TModalWindow* modal = GetModalParent()) {
        modal->SetCovering(this, false);
    }
    while (!m_children->IsEmpty()) {
        TWindow* child = m_children->Front();
        // The child leaves the list before it is deleted, because its destructor does not take it
        // out of its parent's list.
        m_children->PopFront();
        delete child;
    }
    if (TWindowManager* manager = GetWindowManager()) {
        manager->ForgetWindow(this);
    }
    delete m_children;
}

// ---- default behaviour ----

bool TWindow::OnActivate()
{
    // Has to be true by default, since AddChild destroys a child whose activation returns false.
    return true;
}

void TWindow::Draw()
{}

void TWindow::DrawAfterChildren()
{}

void TWindow::OnModalPopped()
{}

void TWindow::SetScale(float /*x*/, float /*y*/)
{}

bool TWindow::OnMessage(TMessage* /*message*/)
{
    // False lets SendMessageUp carry the message further. A handler that returns true must not
    // keep the pointer, because the message is deleted right after.
    return false;
}

bool TWindow::Animate()
{
    return false;
}

bool TWindow::OnMouseDown(const TPoint& /*point*/)
{
    return false;
}

bool TWindow::OnMouseButton(const TPoint& /*point*/, int /*code*/)
{
    return false;
}

bool TWindow::OnMouseUp(const TPoint& /*point*/)
{
    return false;
}

bool TWindow::OnMouseMove(const TPoint& /*point*/)
{
    return false;
}

bool TWindow::OnMouseLeave()
{
    return false;
}

bool TWindow::OnChar(const TString& /*character*/)
{
    return false;
}

bool TWindow::OnKeyDown(std::uint8_t /*key*/, std::uint32_t /*modifiers*/)
{
    return false;
}

bool TWindow::OnKeyUp(std::uint8_t /*key*/)
{
    return false;
}

bool TWindow::OnMouseHover(const TPoint& /*point*/)
{
    return false;
}

void TWindow::OnFocus(TWindow* /*previous*/)
{}

void TWindow::OnUnfocus(TWindow* /*next*/)
{}

void TWindow::OnFlagsChanged()
{}

// A window without a modal ancestor cannot be tracked, and the request is dropped.
void TWindow::SetMouseTracking(bool on)
{
    TModalWindow* modal = GetModalParent();
    if (modal == nullptr) {
        return;
    }
    if (on) {
        modal->AddTrackedWindow(this);
    } else {
        modal->RemoveTrackedWindow(this);
    }
}

// ---- identity ----

TString TWindow::GetIdText() const
{
    return TString::Format("%8x", m_serial);
}

// ---- tree ----

TWindow* TWindow::SetParent(TWindow* parent)
{
    TWindow* previous = m_parent;
    // Changes just the pointer. The child lists are maintained by AddChild and RemoveChild, which
    // keep both sides in step.
    m_parent = parent;
    return previous;
}

bool TWindow::HasChild(const TWindow* child) const
{
    int left = m_children->Size();
    for (auto it = m_children->Begin(); left > 0; ++it, --left) {
        if (*it == child) {
            return true;
        }
    }
    return false;
}

namespace {

void EraseFromList(TWindow::TChildList& list, const TWindow* window)
{
    int left = list.Size();
    for (auto it = list.Begin(); left > 0; ++it, --left) {
        if (*it == window) {
            list.Erase(it);
            // The loop must end here, since the erased iterator cannot be advanced.
            return;
        }
    }
}

} // namespace

// New children go to the front, so forward walks and FindChild meet the latest one first. A window
// that is already a child is not inserted twice, but its size step and activation run again.
bool TWindow::AddChild(TWindow* child, bool activate)
{
    if (!HasChild(child)) {
        m_children->PushFront(child);
        child->SetParent(this);
    }
    // The size stays the same. The call is made for its side effects: it requests a redraw and
    // works out the covering state now that a modal can be reached through the new parent.
    child->SetSize(child->GetWidth(), child->GetHeight());
    if (activate && !child->OnActivate()) {
        // The child is detached before it is destroyed, so the list never holds a dead pointer.
        // After a false result the caller must not use the child.
        child->SetParent(nullptr);
        EraseFromList(*m_children, child);
        DestroyLater(child);
        return false;
    }
    return true;
}

// The child is handed back alive: from here on the caller owns it.
bool TWindow::RemoveChild(TWindow* child)
{
    if (!HasChild(child)) {
        return false;
    }
    MarkDirty();
    // The modal is found through the child's parent, so this has to happen before the parent is
    // cleared.
    if (TModalWindow* modal = child->GetModalParent()) {
        modal->RemoveTrackedWindow(child);
        modal->SetCovering(child, false);
    }
    child->SetParent(nullptr);
    EraseFromList(*m_children, child);
    return true;
}

// Depth 0 tests this window alone and 1 adds its direct children. A negative depth never counts
// down to 0 and so searches the whole subtree. The first match in depth-first order wins.
TWindow* TWindow::FindChild(const TString& name, int depth) const
{
    if (m_name == name) {
        return const_cast<TWindow*>(this);
    }
    if (depth == 0) {
        return nullptr;
    }
    int left = m_children->Size();
    for (auto it = m_children->Begin(); left > 0; ++it, --left) {
        if (TWindow* found = (*it)->FindChild(name, depth - 1)) {
            return found;
        }
    }
    return nullptr;
}

void TWindow::Walk(TWindowSpider& spider, bool reverse)
{
    if (m_children->IsEmpty()) {
        return;
    }
    const TChildList::TIterator begin = m_children->Begin();
    const TChildList::TIterator end = m_children->End();
    if (!reverse) {
        for (TChildList::TIterator it = begin; it != end;) {
            TWindow* child = *it;
            // The iterator moves on before the visit, so the spider may remove or delete the child
            // it is given. Removing the following child would leave the iterator invalid.
            ++it;
            if (!spider.Visit(child)) {
                return;
            }
        }
        return;
    }
    TChildList::TIterator it = end;
    --it;
    for (;;) {
        TWindow* child = *it;
        // Whether this is the first child is decided before the visit, because the child may be
        // gone from the list afterwards.
        const bool isFirst = it == m_children->Begin();
        if (!isFirst) {
            --it;
        }
        if (!spider.Visit(child) || isFirst) {
            return;
        }
    }
}

void TWindow::DeleteChildren()
{
    ChildrenDelete spider(this, GetWindowManager());
    Walk(spider, false);
}

// ---- geometry ----

TRect TWindow::GetScreenRect() const
{
    int left = m_rect.left;
    int top = m_rect.top;
    // Parent offsets add up: a window at 5, 5 in a parent at 100, 50 without further ancestors
    // starts at 105, 55.
    for (const TWindow* w = m_parent; w != nullptr; w = w->m_parent) {
        left += w->m_rect.left;
        top += w->m_rect.top;
    }
    return TRect(left, top, left + GetWidth(), top + GetHeight());
}

void TWindow::LocalToScreen(TPoint& point) const
{
    const TRect screen = GetScreenRect();
    point.x += screen.left;
    point.y += screen.top;
}

void TWindow::ScreenToLocal(TPoint& point) const
{
    const TRect screen = GetScreenRect();
    point.x -= screen.left;
    point.y -= screen.top;
}

void TWindow::LocalToParent(TPoint& point) const
{
    point.x += m_rect.left;
    point.y += m_rect.top;
}

void TWindow::ParentToLocal(TPoint& point) const
{
    point.x -= m_rect.left;
    point.y -= m_rect.top;
}

void TWindow::SetPosition(int x, int y)
{
    const int width = GetWidth();
    const int height = GetHeight();
    m_rect = TRect(x, y, x + width, y + height);
    MarkDirty();
}

// The top left corner stays fixed. The covering state is refreshed because a new size can make the
// window cover its modal or stop doing so.
void TWindow::SetSize(int width, int height)
{
    m_rect.right = m_rect.left + width;
    m_rect.bottom = m_rect.top + height;
    MarkDirty();
    UpdateCovering();
}

void TWindow::FitToChildren()
{
    GetLargest largest(GetWidth(), GetHeight());
    Walk(largest, false);
    SetSize(largest.GetRight(), largest.GetBottom());
}

TRect TWindow::GetClipRect() const
{
    TRect clip = GetScreenRect();
    if (IsKindOf(&TScreen::ClassId)) {
        return clip;
    }
    // An ordinary window is cut to its parent's clip rectangle, and so on upwards. A modal or a
    // window without a parent is cut to the screen directly, and the screen ends the recursion
    // with its own rectangle.
    if (!IsKindOf(&TModalWindow::ClassId) && m_parent != nullptr) {
        clip.Intersect(clip, m_parent->GetClipRect());
    } else {
        TWindowManager* manager = GetWindowManager();
        if (manager != nullptr && manager->GetScreen() != nullptr) {
            clip.Intersect(clip, manager->GetScreen()->GetClipRect());
        }
    }
    clip.left = std::max(clip.left, 0);
    clip.top = std::max(clip.top, 0);
    return clip;
}

void TWindow::UpdateCovering()
{
    TModalWindow* modal = GetModalParent();
    if (modal == nullptr) {
        return;
    }
    // The flag alone is not enough: the part left after clipping must contain the whole modal. A
    // false result is reported as well, which withdraws an earlier claim.
    const bool covers = HasFlags(kFlagCovers) && GetClipRect().Contains(modal->GetScreenRect());
    modal->SetCovering(this, covers);
}

// ---- flags ----

void TWindow::SetFlags(std::uint32_t flags)
{
    const std::uint32_t old = m_flags;
    // Read before m_flags changes, because the comparison further down needs the old state.
    const bool wasShown = IsShown();
    // The exclusive or picks out the bits that differ. If the changeable mask were 0x0F, going
    // from 0x13 to 0x25 would differ in 0x36, refuse 0x30 and store 0x15.
    const std::uint32_t refused = (old ^ flags) & ~std::uint32_t(kChangeableFlags);
    if (refused != 0) {
        LogMessage(TString::Format(
            "Warning: SetFlags[%p:%s] will ignore your attempt to change these unchangeable flags: %08x",
            static_cast<const void*>(this), m_name, refused));
    }
    m_flags = (old & ~std::uint32_t(kChangeableFlags)) | (flags & kChangeableFlags);
    if (m_flags != old) {
        OnFlagsChanged();
        if (((old ^ m_flags) & kFlagVisible) != 0) {
            MarkDirty();
        }
    }
    TModalWindow* modal = GetModalParent();
    if (modal == nullptr) {
        return;
    }
    UpdateCovering();
    // A tracked window that has just been hidden gets its leave call here, so it does not keep its
    // hover state. The children are walked before the window itself is told.
    if (wasShown && !IsShown()) {
        TLeaveSpider leave(modal);
        Walk(leave, false);
        if (modal->IsTrackedWindow(this)) {
            OnMouseLeave();
        }
    }
}

// Each window up to and including the modal root needs both flags. A chain that ends without a
// modal root is not shown, whatever its flags are.
bool TWindow::IsShown() const
{
    for (const TWindow* w = this; w != nullptr; w = w->m_parent) {
        if (!w->HasFlags(kFlagEnabled | kFlagVisible)) {
            return false;
        }
        if (w->HasFlags(kFlagModalRoot)) {
            return true;
        }
    }
    return false;
}

// The search starts at the parent, so a modal does not find itself. It stops at the first modal
// root, and one that is not a TModalWindow gives null without looking further up.
TModalWindow* TWindow::GetModalParent() const
{
    for (TWindow* w = m_parent; w != nullptr; w = w->m_parent) {
        if (w->HasFlags(kFlagModalRoot)) {
            return w->IsKindOf(&TModalWindow::ClassId) ? static_cast<TModalWindow*>(w) : nullptr;
        }
    }
    return nullptr;
}

// ---- animation ----

TWindowAnim* TWindow::StartAnimating()
{
    if (m_animation != nullptr) {
        return m_animation;
    }
    // A modal hosts its own animation; other windows use their modal ancestor, so they must be in
    // a tree before they animate.
    TModalWindow* host
        = IsKindOf(&TModalWindow::ClassId) ? static_cast<TModalWindow*>(this) : GetModalParent();
    if (host == nullptr) {
        LogMessage(TString::Format("TWindow[%p:%s]::StartAnimating: no modal window to animate in",
            static_cast<const void*>(this), m_name));
        return nullptr;
    }
    m_animation = new TWindowAnim(this);
    host->AddTask(m_animation);
    // The animation runs on the host's clock, so windows in one modal share its time.
    m_animation->SetClock(host->GetClock());
    return m_animation;
}

void TWindow::SetAnimInterval(int ms, int mode)
{
    if (TWindowAnim* animation = StartAnimating()) {
        animation->SetInterval(static_cast<std::uint32_t>(ms), mode);
    }
}

// The returned animation is detached from the window but not deleted here; it is null when none
// was running. A later StartAnimating creates a new one.
TWindowAnim* TWindow::StopAnimating()
{
    TWindowAnim* animation = m_animation;
    if (animation != nullptr) {
        animation->ForgetWindow();
        m_animation = nullptr;
    }
    return animation;
}

// ---- messages ----

void TWindow::SendMessageUp(TMessage* message)
{
    // Takes over the message: it is deleted here or handed to the manager on each path, so the
    // sender must not use it again. The window itself is asked first, then its parents up to the
    // modal root.
    for (TWindow* w = this; w != nullptr; w = w->m_parent) {
        if (w->OnMessage(message)) {
            delete message;
            return;
        }
        if (!w->HasFlags(kFlagModalRoot)) {
            continue;
        }
        TWindow* focusChild
            = w->IsKindOf(&TModalWindow::ClassId) ? static_cast<TModalWindow*>(w)->GetFocusChild() : nullptr;
        // At the modal root the focus child gets a chance after the root has declined, and the
        // script comes last. Windows above that root are not asked.
        if (focusChild != nullptr && focusChild->OnMessage(message)) {
            delete message;
            return;
        }
        if (TWindowManager* manager = GetWindowManager()) {
            manager->OnScriptMessage(message, nullptr);
        } else {
            delete message;
        }
        return;
    }
    // The top was reached without a modal root or a taker, so the message is dropped.
    delete message;
}

} // namespace Velt
