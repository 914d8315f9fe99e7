#pragma once

#include "core/ui/TWindow.h"

namespace Velt {

// Layout coordinates: plain pixel values, or in reserved bands of large values offsets from
// the parent's centre or far edge, so that a layout needs no knowledge of the parent's size.
//
// A position p below 40000 is absolute; from 40000 below 120000 the window is centred and
// moved by p - 80000; from 120000 it is the parent's extent plus p - 160000. A size from
// 120000 makes the window reach to the far edge minus (160000 - size); a negative size is
// |size| pixels with the position naming the window's far edge. All divisions truncate.
enum : int {
    kLayoutCentreBand = 40000,
    kLayoutCentre = 80000,
    kLayoutFarBand = 120000,
    kLayoutFarEdge = 160000
};

// Resolves one axis of the window in place against its parent's extent along that axis. The
// centre anchor (winning over the far anchor) makes the position name the window's centre,
// the far anchor its right or bottom edge. Without a parent only the anchors apply.
void ResolveLayoutCoordinate(
    const TWindow* window, int& position, int& size, TWindow::TAxis axis, bool centreAnchor, bool farAnchor);

// The position of a window of the size inside the extent.
void ResolveLayoutPosition(int& position, int extent, int size);

// A position from 40000 with a size from 120000: both edges measured from the parent's.
void ResolveLayoutSpan(int& position, int& size, int extent);

} // namespace Velt
