#pragma once

#include "core/foundation/TColor.h"
#include "core/foundation/TPoint.h"
#include "core/foundation/TRect.h"
#include "core/foundation/TString.h"
#include "core/foundation/TVec2.h"
#include "core/ui/text/TTextLayoutState.h"
#include "core/ui/text/TTextLine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Velt {

class TTextImage;
class TTexture;

// A marked-up text laid out in a box with a base font, size and colour, and drawn with the
// vector rasteriser. The text is broken into lines (at spaces, soft hyphens, or between
// characters when a word does not fit; never with kNoWrap) and each line into runs of one
// formatting; lines are aligned by the flags or by alignment tags. Every setter that
// changes what the layout depends on lays the text out again at once, and only then, so
// the lines are always current and an unchanged value costs nothing. Owned by one owner
// (a text window, the console, a label, the frame overlay); main thread only; Draw inside
// a renderer 2D block when drawing to the screen. A text drawn to the screen twice in a row
// with nothing changed is kept as an image (TTextImage) and drawn from it after that.
class TTextGraphic {
public:
    // Layout flags.
    static constexpr int kCentre = 0x1;
    static constexpr int kRight = 0x2;
    static constexpr int kMiddle = 0x4;
    static constexpr int kBottom = 0x8;
    static constexpr int kNoWrap = 0x10;

    TTextGraphic(const TString& text, int width, int height, int flags, const TString& fontName, int size,
        const TColor& colour);
    static std::unique_ptr<TTextGraphic> Create(const TString& text, int width, int height, int flags,
        const TString& fontName, int size, const TColor& colour);
    virtual ~TTextGraphic();
    TTextGraphic(const TTextGraphic&) = delete;
    TTextGraphic& operator=(const TTextGraphic&) = delete;

    // Draws the visible lines at a position (pixels) into the current renderer target, or
    // into a texture. A line whose bottom lies beyond clipHeight (unsigned: -1 never
    // clips) is left out; a negative scale draws nothing.
    virtual void Draw(const TVec2& position, int clipHeight, float scale, float opacity,
        const std::shared_ptr<TTexture>& target);

    void SetText(const TString& text);
    const TString& GetText() const { return m_text; }
    // An empty name selects the built-in default font.
    void SetFont(const TString& name);
    const TString& GetFontName() const { return m_fontName; }
    void SetColour(const TColor& colour);
    const TColor& GetColour() const { return m_colour; }
    void SetRotation(float degrees, int originX, int originY);
    void SetLineSpacing(int pixels) { m_lineSpacing = pixels; }
    int GetLineSpacing() const { return m_lineSpacing; }
    void SetReplaceMode(bool replace) { m_replace = replace; }
    void SetAccumulateMode(bool accumulate) { m_accumulate = accumulate; }
    // Clip and place lines by the base size (the default) or by their own heights.
    void SetSizeClipping(bool bySize) { m_sizeClipping = bySize; }
    // Scrolling: the integer part is the first line drawn, the fraction moves the text up
    // by that part of the size.
    // Kept within 0 and the line count (NaN counts as 0).
    void SetFirstVisibleLine(float line);
    float GetFirstVisibleLine() const { return m_firstVisibleLine; }

    // The bounding rectangle of the laid-out lines at a scale (line spacing not included).
    void GetTextBounds(TRect& rect, float scale) const;
    // The link id of the run under a point of the box; empty when none.
    TString GetLinkAt(const TPoint& point) const;
    // Highlights the link under the point (none for null); true when that changed.
    bool SetHoverPoint(const TPoint* point);
    const TString& GetHighlightedLink() const { return m_highlightedLink; }
    // The first line from which all remaining lines fit into the box height.
    int GetFirstLineForEnd(float scale) const;
    // Whether the font, or with fallback the default font, can draw the character.
    bool HasGlyph(uint32_t code, bool fallback) const;

    int GetLineCount() const { return int(m_lines.size()); }
    const std::vector<TTextLine>& GetLines() const { return m_lines; }
    const std::vector<uint32_t>& GetCharacters() const { return m_characters; }
    int GetTotalHeight() const { return m_totalHeight; }
    int GetBlockOriginY() const { return m_blockOriginY; }
    float GetBlockOffsetY() const { return m_blockOffsetY; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetSize() const { return m_size; }
    float GetRotationCos() const { return m_cos; }
    float GetRotationSin() const { return m_sin; }
    int GetRotationOriginX() const { return m_rotationOriginX; }
    int GetRotationOriginY() const { return m_rotationOriginY; }
    bool GetReplaceMode() const { return m_replace; }
    bool GetAccumulateMode() const { return m_accumulate; }
    bool IsSizeClipping() const { return m_sizeClipping; }
    // How many times the text has been laid out.
    uint32_t GetLayoutCount() const { return m_layoutCount; }

private:
    void Layout();
    void DrawToScreenOnce(const TVec2& position, int clipHeight, float scale, float opacity);

    TString m_text;
    std::vector<uint32_t> m_characters;
    TTextLayoutState m_state;
    int m_width;
    int m_height;
    int m_flags;
    TString m_fontName;
    int m_size;
    TColor m_colour;
    float m_cos = 1.0f;
    float m_sin = 0.0f;
    int m_rotationOriginX = 0;
    int m_rotationOriginY = 0;
    bool m_replace = false;
    bool m_accumulate = false;
    int m_lineSpacing = 0;
    std::vector<TTextLine> m_lines;
    float m_firstVisibleLine = 0.0f;
    int m_blockOriginY = 0;
    float m_blockOffsetY = 0.0f;
    int m_totalHeight = 0;
    TString m_highlightedLink;
    bool m_sizeClipping = true;
    uint32_t m_layoutCount = 0;
    std::unique_ptr<TTextImage> m_image;
};

} // namespace Velt
