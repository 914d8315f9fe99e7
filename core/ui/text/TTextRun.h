#pragma once

#include "core/foundation/TColor.h"
#include "core/foundation/TString.h"

namespace Velt {

class TMiniVecFont;

// A span of a laid-out line with one formatting: its font and scale, its characters
// (indices into the graphic's text) and its place on the line. A plain value.
struct TTextRun {
    const TMiniVecFont* font = nullptr;
    // Set only when the run draws with the default font in place of this one.
    const TMiniVecFont* requestedFont = nullptr;
    float scale = 0.0f; // quarter pixels per font unit
    int size = 0;       // pixels; 0 for a run without characters
    int baseline = 0;   // quarter pixels from the line's top
    TColor colour;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool cursor = false;
    int first = 0;
    int last = -2; // -2 while the run is open
    int x = 0;     // pixels from the line's start
    int xEnd = 0;
    TString linkId;
    TColor linkColour;
    float outlineSize = 0.0f;
    TColor outlineColour;
    bool wideTracking = false;
    int tabPosition = 0; // quarter pixels, 0 for none
    int fontDepth = 0;
};

} // namespace Velt
