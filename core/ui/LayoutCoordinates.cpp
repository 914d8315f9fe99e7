/*
 * Turns banded layout values into pixels, one axis at a time. ResolveLayoutCoordinate applies the
 * anchor first, then lets the size choose the path: reaching, plain or negative.
 */
#include "core/ui/LayoutCoordinates.h"

namespace Velt {

namespace {

bool IsBandedPosition(int position)
{
    return position >= kLayoutCentreBand;
}

int ParentExtent(const TWindow& parent, TWindow::TAxis axis)
{
    return axis == TWindow::kHorizontal ? parent.GetWidth() : parent.GetHeight();
}

// Moves the position from the anchor to the window's near edge; false when the size is
// still 0 and nothing may be resolved.
bool ApplyAnchor(int& position, int size, bool centreAnchor, bool farAnchor)
{
    // A centred position ignores both anchors, so it also passes with size 0.
    if (IsBandedPosition(position) && position < kLayoutFarBand) {
        return true;
    }
    if (centreAnchor) {
        if (size == 0) {
            return false;
        }
        position -= size / 2;
    } else if (farAnchor) {
        if (size == 0) {
            return false;
        }
        position -= size;
    }
    return true;
}

// A size from 120000 with the position in any band.
void ResolveReachingSize(int& position, int& size, int extent)
{
    if (IsBandedPosition(position)) {
        ResolveLayoutSpan(position, size, extent);
    } else {
        // Position 100 and size 160000 in an extent of 800 give 700, up to the far edge.
        size = size - kLayoutFarEdge + extent - position;
    }
}

} // namespace

void ResolveLayoutPosition(int& position, int extent, int size)
{
    if (position >= kLayoutFarBand) {
        position = position - kLayoutFarEdge + extent;
    } else if (position >= kLayoutCentreBand) {
        // Position 80010 with size 200 in 800 becomes 300 + 10 = 310.
        position = (extent - size) / 2 + (position - kLayoutCentre);
    }
}

void ResolveLayoutSpan(int& position, int& size, int extent)
{
    if (position >= kLayoutFarBand) {
        position = position - kLayoutFarEdge + extent;
        // Uses the position just resolved: 159900 and 159990 in 800 give position 700, then size
        // 90, ending at 790.
        size = (size - kLayoutFarEdge) - position + extent;
        return;
    }
    const int offset = position - kLayoutCentre;
    const int reach = size - kLayoutFarEdge;
    const int halfReach = reach / 2;
    // The doubled offset goes to the near margin when positive and to the far one when negative.
    // With reach -40 in 800, offset 20 gives position 60 and size 720; offset -20 gives position
    // 20 and the same size.
    if (offset >= 0) {
        position = 2 * offset - halfReach;
        size = reach - 2 * offset + extent;
    } else {
        position = -halfReach;
        size = reach + 2 * offset + extent;
    }
}

void ResolveLayoutCoordinate(
    const TWindow* window, int& position, int& size, TWindow::TAxis axis, bool centreAnchor, bool farAnchor)
{
    if (!ApplyAnchor(position, size, centreAnchor, farAnchor)) {
        // Both values stay as they were, bands included.
        return;
    }
    const TWindow* parent = window != nullptr ? window->GetParent() : nullptr;
    if (parent == nullptr) {
        return;
    }
    const int extent = ParentExtent(*parent, axis);
    if (size >= kLayoutFarBand) {
        ResolveReachingSize(position, size, extent);
    } else if (size >= 0) {
        ResolveLayoutPosition(position, extent, size);
    } else {
        size = -size;
        if (size < kLayoutFarBand) {
            ResolveLayoutPosition(position, extent, size);
            // Position 300 with size -100 ends as position 200, size 100.
            position -= size;
        } else {
            // A backward span from an absolute far edge: measured like a forward one.
            ResolveReachingSize(position, size, extent);
        }
    }
}

} // namespace Velt
