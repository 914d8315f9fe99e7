#pragma once

#include "core/ui/text/TTextRun.h"

#include <vector>

namespace Velt {

// One laid-out line: its height and baseline, where it is anchored and its runs.
struct TTextLine {
    int height = 0;       // pixels
    float outline = 0.0f; // widest outline of its wide-tracked runs, pixels
    int baseline = 0;     // quarter pixels from the line's top
    int x = 0;            // anchor, pixels
    float xOffset = 0.0f; // first glyph from the anchor, pixels
    std::vector<TTextRun> runs;
};

} // namespace Velt
