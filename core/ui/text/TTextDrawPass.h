#pragma once

#include "core/foundation/TColor.h"
#include "core/foundation/TVec2.h"

#include <memory>

namespace Velt {

class TTextGraphic;
class TTexture;
class TVgMiniVecDraw;
struct TTextLine;
struct TTextRun;

// One drawing of a laid-out text graphic through the vector rasteriser: every visible line
// and every run of it twice, outline first, then fill (with synthetic bold, the text
// cursor, underline and the highlighted link colour). Lives for one TTextGraphic::Draw.
//
// Drawn to the screen, the rasteriser's quads are in window pixels, which the device
// viewport does not move: the pass itself adds the viewport's origin and the display's
// centring offset, and under the platform's display scale scales the origin, the glyphs
// and the pens, so that text lands where the viewport puts sprites of the same game
// coordinates. Drawn into a texture, it uses texture pixels as they are.
class TTextDrawPass {
public:
    TTextDrawPass(const TTextGraphic& graphic, const TVec2& position, int clipHeight, float scale,
        float opacity, const std::shared_ptr<TTexture>& target);
    void Run();

private:
    // The viewport origin, the display's offset in the window and its scale.
    void PlaceOnDisplay();
    void DrawLine(const TTextLine& line);
    void DrawRun(const TTextLine& line, const TTextRun& run, bool outlinePass);
    void SetPens(const TTextRun& run, float outlineWidth, float outlineAlpha, float fillAlpha);
    bool BeginRun(const TTextLine& line, const TTextRun& run);
    void DrawGlyphs(const TTextRun& run, float& advanceSum);
    void DrawCursor(const TTextRun& run);
    void DrawUnderline(const TTextRun& run, float advanceSum, float startX, float startY);
    const TColor& RunColour(const TTextRun& run) const;
    void MovePen(float distance);

    const TTextGraphic& m_graphic;
    TVgMiniVecDraw& m_draw;
    TVec2 m_position;
    unsigned m_clipHeight;
    float m_scale;
    // The display scale applies only when the platform scales the display (m_displayScaling);
    // glyphs, advances and pens are drawn at m_glyphScale, m_scale times the display scale.
    bool m_displayScaling = false;
    float m_displayScale = 1.0f;
    float m_glyphScale;
    float m_opacity;
    const std::shared_ptr<TTexture>& m_target;
    float m_y = 0.0f;
    float m_penX = 0.0f;
    float m_penY = 0.0f;
    bool m_previousItalic = false;
    float m_runStartX = 0.0f;
    float m_runStartY = 0.0f;
};

} // namespace Velt
