#pragma once

#include "core/foundation/TRect.h"

namespace Velt {

// One image waiting to be packed into an atlas page. The atlas derives its own records
// from it; the packer reads and writes only these fields.
class TImageInfo {
public:
    TImageInfo() = default;
    TImageInfo(const TRect& placement, bool noRotate) : placement(placement), noRotate(noRotate) {}
    virtual ~TImageInfo();

    // Before packing (0, 0, width, height); after packing the rectangle of the page that
    // the image occupies (right and bottom exclusive).
    TRect placement;
    // Set by the packer when the image is stored turned by a quarter turn: the placement is
    // then the image's height wide and its width tall.
    bool rotated = false;
    // The image must not be turned.
    bool noRotate = false;
};

} // namespace Velt
