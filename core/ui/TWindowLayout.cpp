// Layout side of TWindow: initialisation from the creation keys and the pending-flag checks.

#include "core/foundation/Log.h"
#include "core/ui/LayoutCoordinates.h"
#include "core/ui/TWindow.h"
#include "core/ui/TWindowStyle.h"

namespace Velt {

void TWindow::Init(TWindowStyle& style)
{
    // CheckPendingInit reports a window whose flag is still set, which is how an override that
    // forgot to call this base method is noticed.
    SetFlags(m_flags & ~std::uint32_t(kFlagInitPending));
    SetName(style.GetString("name", TString()));
    ApplyLayout(style, false);
}

void TWindow::PostChildrenInit(TWindowStyle& style)
{
    // A clear flag here means that this step already ran or that CheckPendingInit gave up waiting
    // for it. The call is logged but still carried out.
    if (!HasFlags(kFlagPostInitPending)) {
        LogMessage(TString::Format(
            "TWindow[%p:%s:%s]::PostChildrenInit()", static_cast<const void*>(this), GetClassName(), m_name));
    }
    SetFlags(m_flags & ~std::uint32_t(kFlagPostInitPending));
    // Fitting comes before the layout, so that centre and far alignment work with the final size.
    if (style.GetBool("fit", false)) {
        FitToChildren();
    }
    ApplyLayout(style, true);
}

void TWindow::ApplyLayout(TWindowStyle& style, bool afterChildren)
{
    ApplyHorizontalLayout(style, afterChildren);
    ApplyVerticalLayout(style, afterChildren);
}

void TWindow::ApplyHorizontalLayout(TWindowStyle& style, bool afterChildren)
{
    ApplyAxisLayout(style, afterChildren, kHorizontal);
}

void TWindow::ApplyVerticalLayout(TWindowStyle& style, bool afterChildren)
{
    ApplyAxisLayout(style, afterChildren, kVertical);
}

void TWindow::ApplyAxisLayout(TWindowStyle& style, bool afterChildren, TAxis axis)
{
    const bool horizontal = axis == kHorizontal;
    const int currentPosition = horizontal ? m_rect.left : m_rect.top;
    const int currentSize = horizontal ? GetWidth() : GetHeight();
    int position = style.GetInt(horizontal ? "x" : "y", 0);
    int size = style.GetInt(horizontal ? "w" : "h", currentSize);
    int align = style.GetInt("align", -1);
    // As a bit mask, -1 would switch on every anchor, so it is turned into no anchors at all.
    if (align == -1) {
        align = 0;
    }
    // Bits 1 and 2 are the horizontal centre and far anchors, 4 and 8 the vertical ones. An align
    // of 6 therefore means far horizontally and centred vertically.
    const int anchors = align & (horizontal ? 0x3 : 0xC);
    const bool centreAnchor = (align & (horizontal ? 0x1 : 0x4)) != 0;
    const bool farAnchor = (align & (horizontal ? 0x2 : 0x8)) != 0;

    const bool needsParent
        = size < 0 || size >= kLayoutFarBand || position >= kLayoutCentreBand || anchors != 0;
    if (m_parent != nullptr && needsParent) {
        const int parentExtent = horizontal ? m_parent->GetWidth() : m_parent->GetHeight();
        // A parent without an extent gives nothing to measure against. The axis is left untouched,
        // so a later layout pass can still set it.
        if (parentExtent == 0) {
            return;
        }
    }
    // An empty window cannot be centred or set against the far edge yet. A position worked out now
    // would be nonzero and so be kept by the rule below, even after the children gave the window
    // its size. PostChildrenInit places it instead.
    if (!afterChildren && size == 0 && (anchors != 0 || position >= kLayoutCentreBand)) {
        return;
    }
    ResolveLayoutCoordinate(this, position, size, axis, centreAnchor, farAnchor);
    // The style fills in only what is still zero: with left at 40, an "x" of 10 changes nothing.
    // The second pass therefore keeps what the first one, or the code, has set.
    const int newPosition = currentPosition != 0 ? currentPosition : position;
    const int newSize = currentSize != 0 ? currentSize : size;
    if (horizontal) {
        SetPosition(newPosition, m_rect.top);
        SetSize(newSize, GetHeight());
    } else {
        SetPosition(m_rect.left, newPosition);
        SetSize(GetWidth(), newSize);
    }
}

void TWindow::CheckPendingInit()
{
    if (HasFlags(kFlagInitPending)) {
        LogMessage(
            TString::Format("ERROR: %s[%s][%p] being used before TWindow::Init() was called in the base "
                            "class. Are you forgetting to call the base class?",
                GetClassName(), m_name, static_cast<const void*>(this)));
        // Clearing the flag after logging limits the error to one report instead of one per hit
        // test.
        SetFlags(m_flags & ~std::uint32_t(kFlagInitPending));
    }
    if (HasFlags(kFlagPostInitPending)) {
        LogMessage(
            TString::Format("ERROR: %s[%s][%p] being used before TWindow::PostChildrenInit() was called "
                            "in the base class. Are you forgetting to call the base class?",
                GetClassName(), m_name, static_cast<const void*>(this)));
        SetFlags(m_flags & ~std::uint32_t(kFlagPostInitPending));
    }
}

} // namespace Velt
