#pragma once

#include "core/foundation/TColor.h"
#include "core/foundation/TString.h"
#include "core/ui/text/TTextLine.h"

#include <cstdint>
#include <vector>

namespace Velt {

class TMiniVecFont;
struct TTextLayoutState;

// What a layout is given: the text as code points, the box and the base font.
struct TLayoutInput {
    const std::vector<uint32_t>* characters = nullptr;
    int width = 0;
    int height = 0;
    int flags = 0;
    TString fontName;
    int size = 0;
    TColor colour;
};

// What a layout produces.
struct TLayoutResult {
    std::vector<TTextLine> lines;
    int totalHeight = 0;
    int blockOriginY = 0;
    float blockOffsetY = 0.0f;
};

// One layout of a marked-up text: measures runs in quarter pixels, wraps lines at the last
// space, at a soft hyphen (shown only then) or, in a word without either, before the
// character that overflows (a line always keeps its first glyph), aligns lines by the
// flags or the alignment tags, and places the block vertically. Characters that neither
// the run's font nor the default font have are skipped. Used by TTextGraphic.
class TTextLayout {
public:
    TTextLayout(const TLayoutInput& input, TTextLayoutState& state);
    TLayoutResult Build();

private:
    struct TLineState;

    void LayOutLine(TLayoutResult& result);
    TTextRun StartRun(TLineState& line);
    // Feeds characters to the run until it is closed.
    void FeedRun(TTextRun& run, TLineState& line, float italicAdjustment, int& count);
    bool FeedTag(TTextRun& run, TLineState& line, float italicAdjustment, int& count);
    void FeedCharacter(TTextRun& run, TLineState& line, int& count);
    void Overflow(TTextRun& run, TLineState& line, int characterStart, bool firstOfLine);
    void FinishRun(TTextRun& run, TLineState& line, int count, float x);
    void FinishLine(TLineState& line, TLayoutResult& result);
    void LogMissingFont() const;

    const TLayoutInput& m_input;
    const std::vector<uint32_t>& m_text;
    TTextLayoutState& m_state;
    const TMiniVecFont* m_defaultFont = nullptr;
    bool m_fallback = false;
    int m_alignmentOverride = -1;
    int m_pos = 0;
};

} // namespace Velt
