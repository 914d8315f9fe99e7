#pragma once

#include "core/foundation/TRect.h"

#include <vector>

namespace Velt {

class TImageInfo;

// The atlas packer: places image records into one page rectangle with a guillotine tree,
// largest image first, turning an image by a quarter turn where that fits better unless
// it is marked no-rotate. Placed images never touch: one empty row or column separates
// the parts of every cut. Pure functions; nothing is kept between calls.

// Packs the images into page and reorders the list: first the placed images in tree order
// (their placement, and rotated flag when turned, set), then the images that did not fit,
// largest first. Returns the number placed. An inverted page holds no image with a size.
unsigned PackAtlasRects(const TRect& page, std::vector<TImageInfo*>& images);

// The packing order: images compare by (longer side, shorter side), a no-rotate image by
// (height, width).
bool AtlasRectLess(const TImageInfo* a, const TImageInfo* b);

// True when the image, alone on an empty page of this size, would be placed. An image that
// fails this for the largest page can never be packed and must be left out by the caller,
// or page after page would be tried for it.
bool AtlasRectFitsPage(const TRect& page, const TImageInfo& image);

} // namespace Velt
