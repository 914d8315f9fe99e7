#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TPoint.h"
#include "core/foundation/TRect.h"
#include "core/foundation/TString.h"
#include "core/foundation/TVgLinkList.h"

#include <cstdint>

namespace Velt {

class TMessage;
class TModalWindow;
class TWindowAnim;
class TWindowSpider;
class TWindowStyle;
struct TEvent;

// The node of the window tree. A window has a parent (not owned), owns its children, keeps a
// rectangle in its parent's coordinates, a name, a flags word and a serial number. The front
// child is the topmost one: hit first, drawn last.
//
// A window is never deleted directly while the tree may reach it: it is detached from its
// parent (RemoveChild) and handed to TWindowManager::SafeDestroyWindow. The destructor deletes
// the children still attached and makes the window manager forget the window. Points given to
// the handlers are in the window's own coordinates (origin at its top-left corner). A true
// result of an event or message handler means "handled". Main thread only, no locking.
class TWindow {
public:
    VG_DECLARE_ROOT_FACTORY_CLASS(TWindow);

    using TChildList = TVgLinkList<TWindow*>;

    // Flags word. Bits 24 to 31 hold the low byte of the serial number.
    enum : std::uint32_t {
        kFlagModalRoot = 0x1,
        kFlagTakesFocus = 0x2,
        kFlagPassive = 0x4,
        kFlagBeginsGroup = 0x8,
        kFlagEnabled = 0x100,
        kFlagVisible = 0x200,
        kFlagCovers = 0x1000,
        kFlagInitPending = 0x2000,
        kFlagPostInitPending = 0x4000,
        kFlagSendToParent = 0x10000,
        kFlagClose = 0x20000,
        kFlagDefault = 0x40000,
        kFlagCancel = 0x80000,
        // The only bits SetFlags may change.
        kChangeableFlags = 0x00FFFF08
    };

    // Which extent of the parent a layout coordinate is measured against.
    enum TAxis { kHorizontal, kVertical };

    TWindow();
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;
    virtual ~TWindow();

    // Called when the window is added with activation, pushed as a modal or made an overlay;
    // false refuses.
    virtual bool OnActivate();
    // Reads "name" and lays the window out (clears the Init-pending flag). Overrides call it.
    virtual void Init(TWindowStyle& style);
    // Grows to the children when "fit" is true, then lays the window out again (clears the
    // PostChildrenInit-pending flag). Overrides call it.
    virtual void PostChildrenInit(TWindowStyle& style);
    // The window's own drawing, before and after its children; the renderer's viewport is
    // the window's rectangle.
    virtual void Draw();
    virtual void DrawAfterChildren();
    // Puts the child on top (when not yet a child) and applies its size again. With activate,
    // a child whose OnActivate refuses is detached, queued for destruction and false returned.
    virtual bool AddChild(TWindow* child, bool activate);
    // Detaches a child (ignored when it is not one); true when it was one.
    virtual bool RemoveChild(TWindow* child);
    // Called on every descendant of a modal window being popped.
    virtual void OnModalPopped();
    virtual void SetScale(float x, float y);
    // The message stays the caller's; true when handled.
    virtual bool OnMessage(TMessage* message);
    // One animation step; false stops the animation.
    virtual bool Animate();
    // Enters or leaves the tracked list of the modal parent (nothing without one).
    virtual void SetMouseTracking(bool on);
    virtual bool OnMouseDown(const TPoint& point);
    virtual bool OnMouseButton(const TPoint& point, int code);
    virtual bool OnMouseUp(const TPoint& point);
    virtual bool OnMouseMove(const TPoint& point);
    // The pointer left the window, or the window was hidden while tracked.
    virtual bool OnMouseLeave();
    virtual bool OnChar(const TString& character);
    // key: the engine key code's low byte; modifiers: 1 shift, 2 ctrl, 4 alt.
    virtual bool OnKeyDown(std::uint8_t key, std::uint32_t modifiers);
    virtual bool OnKeyUp(std::uint8_t key);
    virtual bool OnMouseHover(const TPoint& point);
    virtual void OnFocus(TWindow* previous);
    virtual void OnUnfocus(TWindow* next);
    virtual void OnFlagsChanged();

    // ---- identity, name, serial ----
    TString GetName() const { return m_name; }
    void SetName(const TString& name) { m_name = name; }
    std::uint32_t GetSerial() const { return m_serial; }
    // The serial number as "%8x".
    TString GetIdText() const;

    // ---- tree ----
    TWindow* GetParent() const { return m_parent; }
    // Used by AddChild and RemoveChild only; returns the previous parent.
    TWindow* SetParent(TWindow* parent);
    const TChildList& GetChildren() const { return *m_children; }
    bool HasChild(const TWindow* child) const;
    // This window when its name matches, else the first match among the children in list
    // order, searched depth levels deep (0 this window only, -1 without limit).
    TWindow* FindChild(const TString& name, int depth) const;
    // Visits the direct children front to back (reverse: back to front) until the spider
    // says stop. A visitor may remove the child it visits.
    void Walk(TWindowSpider& spider, bool reverse);
    // Detaches every child and queues it for deferred destruction.
    void DeleteChildren();

    // ---- geometry ----
    const TRect& GetRect() const { return m_rect; }
    int GetWidth() const { return m_rect.right - m_rect.left; }
    int GetHeight() const { return m_rect.bottom - m_rect.top; }
    TRect GetScreenRect() const;
    TRect GetLocalRect() const { return TRect(0, 0, GetWidth(), GetHeight()); }
    void LocalToScreen(TPoint& point) const;
    void ScreenToLocal(TPoint& point) const;
    void LocalToParent(TPoint& point) const;
    void ParentToLocal(TPoint& point) const;
    void SetPosition(int x, int y);
    void SetSize(int width, int height);
    // Grows the window to its children's right and bottom edges; never shrinks it.
    void FitToChildren();
    // The visible part of the window in screen coordinates: clipped by the ancestors (modal
    // windows by the screen only), left and top not below 0.
    TRect GetClipRect() const;

    // ---- flags ----
    std::uint32_t GetFlags() const { return m_flags; }
    bool HasFlags(std::uint32_t bits) const { return (m_flags & bits) == bits; }
    // Changes the bits of kChangeableFlags; attempts at other bits are logged and ignored.
    void SetFlags(std::uint32_t flags);
    // Enabled and visible up to and including the nearest modal root (which must exist).
    bool IsShown() const;
    // The modal window of the layer: the first ancestor with kFlagModalRoot when it is a
    // TModalWindow, else null.
    TModalWindow* GetModalParent() const;

    // ---- animation ----
    // Creates the animation task on the host modal's task list and clock (nothing, logged,
    // without a host modal).
    TWindowAnim* StartAnimating();
    void SetAnimInterval(int ms, int mode);
    // Unbinds the task, which ends at its next run; returns it.
    TWindowAnim* StopAnimating();

    // ---- messages ----
    // Offers the message to this window and its ancestors; at the modal root to the modal's
    // focus child, then to the scripts. Takes ownership.
    void SendMessageUp(TMessage* message);

    // ---- input ----
    // Delivers an event whose point is in this window's coordinates; unhandled, it falls to
    // the shown siblings below and climbs to the parent, up to the modal root.
    bool DispatchEvent(const TEvent& event, bool noBubble);
    // The deepest shown window under the point (this window's coordinates), this window when
    // no shown child holds it. Depth 0 tests this window alone against the point taken in the
    // parent's coordinates.
    TWindow* FindWindowAt(const TPoint& point, int depth);
    // The first shown child at or after start whose rectangle holds the point; this window
    // when there is none.
    TWindow* FindChildAt(const TPoint& point, TChildList::TConstIterator start);
    TWindow* FindChildAt(const TPoint& point);

    // ---- drawing ----
    // Draws the window and its non-modal children clipped to its visible part; false when
    // the window is not visible.
    bool DrawTree();

    // ---- layout ----
    void ApplyLayout(TWindowStyle& style, bool afterChildren);
    void ApplyHorizontalLayout(TWindowStyle& style, bool afterChildren);
    void ApplyVerticalLayout(TWindowStyle& style, bool afterChildren);

protected:
    // Constructors set their fixed flags through this, not through SetFlags.
    void AddConstructionFlags(std::uint32_t bits) { m_flags |= bits; }

private:
    friend class TWindowAnim;

    void UpdateCovering();
    void ApplyAxisLayout(TWindowStyle& style, bool afterChildren, TAxis axis);
    void CheckPendingInit();
    void FocusOnClick();
    bool PassToLowerWindows(const TEvent& event, bool noBubble);

    TWindow* m_parent = nullptr;
    TChildList* m_children;
    TRect m_rect;
    TString m_name;
    std::uint32_t m_flags;
    std::uint32_t m_serial;
    TWindowAnim* m_animation = nullptr;
};

// Calls the class id (a factory) and returns what it made. A null id or a class that cannot
// be made without arguments gives null and writes one log line naming the id.
TWindow* CreateWindowFromClassId(TWindow::TFactoryClassId classId);
// The same for a window asked for by a type name (a script's), which its log line names; a
// null id stands for a name that no window class is registered under.
TWindow* CreateWindowFromClassId(TWindow::TFactoryClassId classId, const TString& typeName);

} // namespace Velt
