/*
 * Breaks characters with markup into lines and runs, measuring them with the fonts' glyph metrics.
 * Build lays out one line after another from m_pos; a line opens runs with the current markup
 * state and feeds them tags and characters until a tag, a font change, a break or the end of the
 * text closes them. Positions along a line are in quarter pixels and become whole pixels when
 * stored in a run. When a line overflows, m_pos goes back to the chosen break, so that the text
 * after it is read again for the next line.
 */
#include "core/ui/text/TTextLayout.h"

#include "core/foundation/Log.h"
#include "core/ui/text/FontCache.h"
#include "core/ui/text/TMiniVecFont.h"
#include "core/ui/text/TTextLayoutState.h"
#include "core/ui/text/TextMarkup.h"
#include "core/ui/text/TextRounding.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace Velt {

namespace {

constexpr uint32_t kSoftHyphen = 0xAD;
constexpr uint32_t kBackslash = '\\';
constexpr uint32_t kNewLine = '\n';
constexpr int kAlignCentre = 1;
constexpr int kAlignRight = 2;
// These must keep the values of the flags in TTextGraphic, which passes its own flags on
// unchanged.
constexpr int kCentreFlag = 0x1;
constexpr int kRightFlag = 0x2;
constexpr int kMiddleFlag = 0x4;
constexpr int kBottomFlag = 0x8;
constexpr int kNoWrapFlag = 0x10;

int SaturatedInt(int64_t value)
{
    return int(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

} // namespace

// The per-line values of one line being laid out.
struct TTextLayout::TLineState {
    TTextLine line;
    float x = 0.0f;
    // The rest of the last glyph's advance, zero or negative. It is applied just before the next
    // glyph, so that a glyph reaching past its advance counts fully at the end of a line.
    float pending = 0.0f;
    // x before the last space; 0 also means that there is no space to break at.
    float lastSpaceX = 0.0f;
    int lastSpaceIndex = 0;
    int softHyphenIndex = -1;
    float softHyphenX = 0.0f;
    float softHyphenWidth = 0.0f;
    int softHyphenRun = -1; // the run closed before the soft hyphen
    // In quarter pixels; FinishLine moves the whole line by it.
    float firstGlyphShift = 0.0f;
    bool previousItalic = false;
    bool firstGlyph = true;
    int extraHeight = 0;
    bool alignmentChanged = false;
    bool done = false;
    bool overflowed = false;
};

TTextLayout::TTextLayout(const TLayoutInput& input, TTextLayoutState& state)
    : m_input(input), m_text(*input.characters), m_state(state)
{}

TLayoutResult TTextLayout::Build()
{
    TLayoutResult result;
    // The state outlives a layout, so markup left open by the last one must be cleared first.
    m_state.Reset(
        m_input.fontName, std::clamp(m_input.size, -kMarkupNumberLimit, kMarkupNumberLimit), m_input.colour);
    m_alignmentOverride = -1;
    m_defaultFont = GetFont(kDefaultFontName);
    m_fallback = false;
    m_pos = 0;
    // An empty text gives no lines, and a newline at the very end opens no further line.
    while (m_pos < int(m_text.size())) {
        LayOutLine(result);
    }
    // The origin is a point of the box and the offset a share of the text's height; they stay
    // apart because GetTextBounds scales just the offset. With both flags set, middle wins.
    if (m_input.flags & kMiddleFlag) {
        result.blockOriginY = m_input.height / 2;
        result.blockOffsetY = -float(result.totalHeight) / 2.0f;
    } else if (m_input.flags & kBottomFlag) {
        result.blockOriginY = m_input.height;
        result.blockOffsetY = -float(result.totalHeight);
    }
    return result;
}

void TTextLayout::LayOutLine(TLayoutResult& result)
{
    TLineState line;
    line.lastSpaceIndex = m_pos;
    while (m_pos < int(m_text.size()) && !line.done) {
        TTextRun run = StartRun(line);
        float adjustment = 0.0f;
        // Makes room for the slant: a third of the ascent when italics end, a third of the descent
        // when they begin. run.x is already set and does not include it.
        if (run.italic != line.previousItalic && run.font != nullptr) {
            adjustment
                = run.scale / 3.0f * (line.previousItalic ? run.font->GetAscent() : run.font->GetDescent());
            line.x += adjustment;
            line.previousItalic = run.italic;
        }
        int count = 0;
        FeedRun(run, line, adjustment, count);
        FinishRun(run, line, count, line.x);
    }
    FinishLine(line, result);
}

TTextRun TTextLayout::StartRun(TLineState& line)
{
    const TFontEntry& entry = m_state.CurrentFont();
    const TMiniVecFont* requested = GetFont(entry.face.IsEmpty() ? TString(kBuiltInFontName) : entry.face);
    TTextRun run;
    run.font = m_fallback ? m_defaultFont : requested;
    run.requestedFont = m_fallback ? requested : nullptr;
    if (run.font != nullptr) {
        const float height = run.font->GetAscent() + run.font->GetDescent();
        // Turns font units into quarter pixels, so that ascent plus descent comes to kBodyFraction
        // of the size. A font without height gets scale 0 and its glyphs no width.
        run.scale = height > 0.0f ? TMiniVecFont::kBodyFraction * float(entry.size) * 4.0f / height : 0.0f;
        run.size = entry.size;
        run.baseline = TruncateClamped((run.font->GetAscent() + run.font->GetMargin(true)) * run.scale);
        run.colour = entry.colour;
    }
    run.bold = m_state.bold;
    run.italic = m_state.italic;
    run.underline = m_state.underline;
    run.linkId = m_state.linkId;
    run.linkColour = m_state.linkColour;
    run.outlineSize = m_state.outlineSize;
    run.outlineColour = m_state.outlineColour;
    run.wideTracking = m_state.wideTracking;
    run.first = m_pos;
    // Marks the run as open. -1 would not do, since an empty run at the start of the text ends at
    // -1.
    run.last = -2;
    run.fontDepth = m_state.fontDepth;
    run.x = RoundHalfAway(line.x) / 4;
    return run;
}

void TTextLayout::FeedRun(TTextRun& run, TLineState& line, float italicAdjustment, int& count)
{
    while (run.last == -2) {
        if (m_pos >= int(m_text.size())) {
            run.last = m_pos - 1; // the text ended inside a tag read
            return;
        }
        if (FeedTag(run, line, italicAdjustment, count)) {
            return;
        }
        FeedCharacter(run, line, count);
        if (line.overflowed) {
            return;
        }
    }
}

bool TTextLayout::FeedTag(TTextRun& run, TLineState& line, float italicAdjustment, int& count)
{
    TMarkupResult tag;
    if (!ParseTextMarkup(m_state, m_text, m_pos, tag)) {
        return false;
    }
    // A break or cursor counts as content, so that a line holding nothing else keeps the height of
    // its font (see FinishRun).
    if (tag.cursor || tag.lineBreak) {
        ++count;
    }
    if (tag.cursor) {
        line.x -= italicAdjustment;
    }
    // The tag itself lies between two runs; the state it changed takes effect when StartRun opens
    // the next one.
    run.last = m_pos - 1;
    run.cursor = tag.cursor;
    m_pos += tag.consumed;
    if (tag.lineBreak) {
        line.done = true;
        line.extraHeight = tag.extraHeight;
    }
    if (tag.alignmentChanged) {
        line.done = true;
        line.alignmentChanged = true;
    }
    // A position from the start of the line in the units of x, which may also lead back; 0 means
    // no tab.
    if (tag.tabPosition != 0) {
        line.x = float(tag.tabPosition);
        run.tabPosition = tag.tabPosition;
    }
    return true;
}

void TTextLayout::FeedCharacter(TTextRun& run, TLineState& line, int& count)
{
    const int length = int(m_text.size());
    const int characterStart = m_pos;
    ++count;
    uint32_t c = m_text[size_t(m_pos)];
    // characterStart stays on the backslash, so a character that is put back is read again with
    // its escape. A backslash at the very end stands for itself.
    if (c == kBackslash && m_pos + 1 < length) {
        ++m_pos;
        c = m_text[size_t(m_pos)];
    }
    // x is noted before the space's width is added, so a line broken here ends without the space.
    // An earlier soft hyphen is forgotten, as this break lies further along the line.
    if (c == ' ') {
        line.lastSpaceX = line.x;
        line.lastSpaceIndex = m_pos;
        line.softHyphenIndex = -1;
    }
    const bool firstOfLine = line.firstGlyph;
    if (run.font == nullptr) {
        LogMissingFont();
    } else if (m_fallback && run.requestedFont != nullptr && run.requestedFont->FindGlyph(c) >= 0) {
        // The requested font can draw this character: the run closes before it, and the character
        // stays unread and uncounted for the next run, which uses that font again.
        run.last = characterStart - 1;
        m_fallback = false;
        m_pos = characterStart;
        --count;
        return;
    } else {
        const int glyph = run.font->FindGlyph(c);
        if (glyph < 0 && !m_fallback && m_defaultFont != nullptr && m_defaultFont != run.font
            && m_defaultFont->FindGlyph(c) >= 0) {
            // Closed before c, which it cannot draw; the next run draws c with the default font.
            run.last = characterStart - 1;
            m_fallback = true;
            m_pos = characterStart;
            --count;
            return;
        }
        // A character without a glyph takes no width but stays in the run.
        if (glyph >= 0) {
            line.x += line.pending;
            float advance = run.font->GetAdvance(glyph);
            if (run.wideTracking && run.scale > 0.0f) {
                // Room for the outline on both sides, turned back into font units because the
                // advance is scaled below: an outline of 1 adds 8 quarter pixels, which is 2
                // pixels.
                advance += run.outlineSize * 2.0f * 4.0f / run.scale;
            }
            const float right = run.font->GetRight(glyph);
            // With advance 10, right edge 12 and scale 1, x moves by 12 and -2 stays pending: the
            // next glyph starts at 10, but a line ending here takes in the whole glyph.
            if (advance >= right) {
                line.x += advance * run.scale;
                line.pending = 0.0f;
            } else {
                line.x += right * run.scale;
                line.pending = (advance - right) * run.scale;
            }
            if (c == kSoftHyphen) {
                line.softHyphenWidth = std::max(advance, right) * run.scale;
            }
            if (line.firstGlyph) {
                // Brings the first glyph's left edge to one pixel from the start: an edge at 10
                // quarter pixels gives 4 - 10 = -6, so the line moves left by 1.5 pixels.
                line.firstGlyphShift = 4.0f - run.font->GetLeft(glyph) * run.scale;
                line.x += line.firstGlyphShift;
                line.firstGlyph = false;
            }
        }
    }
    if (c == kNewLine) {
        run.last = m_pos - 1;
        line.done = true;
    } else if (!(m_input.flags & kNoWrapFlag) && RoundHalfAway(line.x + 4.0f) > int64_t(m_input.width) * 4) {
        // One pixel is held in reserve: for a width of 100, x = 396 still fits (400 against 400)
        // and 397 does not (401).
        Overflow(run, line, characterStart, firstOfLine);
        // Overflow leaves m_pos on the last character used up: a space is dropped, a hyphen
        // passed, and a character moved to the next line is read again.
        ++m_pos;
        return;
    } else if (c == kSoftHyphen) {
        // The hyphen fits, so the line may break here. Its width is noted in softHyphenX and taken
        // out of x again, and the run closes before it, so that it belongs to no run unless the
        // break is used.
        line.softHyphenX = line.x;
        line.x -= line.softHyphenWidth;
        run.last = characterStart - 1;
        // The index at which FinishRun is about to store this run.
        line.softHyphenRun = int(line.line.runs.size());
        line.softHyphenIndex = m_pos;
    }
    if (m_pos >= length - 1 && run.last == -2) {
        run.last = m_pos;
    }
    ++m_pos;
}

void TTextLayout::Overflow(TTextRun& run, TLineState& line, int characterStart, bool firstOfLine)
{
    line.done = true;
    line.overflowed = true;
    auto& runs = line.line.runs;
    if (line.softHyphenIndex >= 0 && line.softHyphenRun >= 0 && line.softHyphenRun < int(runs.size())) {
        // The hyphen shows at the end of the line; the next line starts after it.
        line.x = line.softHyphenX;
        // Goes back to the run closed before the hyphen and drops those after it, whose text is
        // laid out again on the next line.
        run = runs[size_t(line.softHyphenRun)];
        runs.resize(size_t(line.softHyphenRun));
        run.last = line.softHyphenIndex;
        m_pos = line.softHyphenIndex;
        m_state.fontDepth = run.fontDepth;
    } else if (line.lastSpaceX == 0.0f) {
        // No space: the character moves to the next line unless it is the line's first.
        m_pos = firstOfLine ? m_pos : characterStart - 1;
        // Keeping a first character that is wider than the box gives each such line one character,
        // so that Build moves on and ends.
        run.last = m_pos;
    } else {
        line.x = line.lastSpaceX;
        m_pos = line.lastSpaceIndex;
        run.last = line.lastSpaceIndex - 1;
        // Runs begun after the space are dropped. With the space at 10, a stored run from 5 to 13
        // and the current one from 14 on, the stored run comes back as 5 to 9.
        while (run.first > line.lastSpaceIndex && !runs.empty()) {
            run = runs.back();
            runs.pop_back();
            run.last = line.lastSpaceIndex - 1;
        }
        m_state.fontDepth = run.fontDepth;
    }
    m_fallback = false; // the next line's first run finds the right font again
}

void TTextLayout::FinishRun(TTextRun& run, TLineState& line, int count, float x)
{
    run.xEnd = RoundHalfAway(x) / 4;
    // A run of nothing but markup must not raise the line's height or baseline.
    if (count == 0) {
        run.size = 0;
        run.baseline = 0;
    }
    line.line.runs.push_back(run);
}

void TTextLayout::FinishLine(TLineState& state, TLayoutResult& result)
{
    TTextLine& line = state.line;
    int height = 0;
    for (const TTextRun& run : line.runs) {
        height = std::max(height, run.size);
        if (run.wideTracking) {
            line.outline = std::max(line.outline, run.outlineSize);
        }
        line.baseline = std::max(line.baseline, run.baseline);
    }
    // Added in 64 bits and clamped, so that a large extra height from markup cannot wrap around.
    line.height = SaturatedInt(int64_t(height) + state.extraHeight + TruncateClamped(2.0f * line.outline));
    const int w = RoundHalfAway(state.x) / 4;
    // -1 means that no tag has set an alignment, so the flags decide, centre before right.
    int alignment = m_alignmentOverride;
    if (alignment == -1) {
        alignment
            = (m_input.flags & kCentreFlag) ? kAlignCentre : ((m_input.flags & kRightFlag) ? kAlignRight : 0);
    }
    if (alignment == kAlignCentre) {
        line.x = m_input.width / 2;
        line.xOffset = -float(w) / 2.0f;
    } else if (alignment == kAlignRight) {
        line.x = SaturatedInt(int64_t(m_input.width) - 1);
        line.xOffset = -float(w);
    }
    line.xOffset += state.firstGlyphShift / 4.0f + 0.5f;
    // Read after this line is placed, since the tag that ended it applies from the next line on.
    if (state.alignmentChanged) {
        m_alignmentOverride = m_state.CurrentAlignment();
    }
    result.totalHeight = SaturatedInt(int64_t(result.totalHeight) + line.height);
    result.lines.push_back(std::move(line));
}

void TTextLayout::LogMissingFont() const
{
    TString text;
    for (uint32_t c : m_text) {
        text.AppendChar(c);
    }
    LogMessage(TString::Format("ERROR: FONT missing in text when attempting to render string %s.", text));
}

} // namespace Velt
