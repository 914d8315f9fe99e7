#pragma once

#include "core/foundation/TColor.h"
#include "core/foundation/TString.h"

#include <algorithm>

namespace Velt {

// One entry of the font stack: a font name for GetFont, a size in pixels and a colour.
struct TFontEntry {
    TString face;
    int size = 0;
    TColor colour;
};

// The formatting state that markup tags change while a text is laid out. The stacks hold
// kStackDepth entries; deeper nesting keeps counting (so closing tags stay balanced) but
// stores nothing, and the deepest stored entry stays current.
struct TTextLayoutState {
    static constexpr int kStackDepth = 32;

    TFontEntry fonts[kStackDepth];
    int fontDepth = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int alignments[kStackDepth] = {-1};
    int alignmentDepth = 0;
    TString linkId;
    TColor linkColour;
    float outlineSize = 0.0f;
    TColor outlineColour;
    bool wideTracking = false;

    // Back to the start of a layout, with entry 0 set to the base font.
    void Reset(const TString& face, int size, const TColor& colour)
    {
        *this = TTextLayoutState();
        fonts[0] = TFontEntry{face, size, colour};
    }
    const TFontEntry& CurrentFont() const { return fonts[std::clamp(fontDepth, 0, kStackDepth - 1)]; }
    int CurrentAlignment() const { return alignments[std::clamp(alignmentDepth, 0, kStackDepth - 1)]; }
};

} // namespace Velt
