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
class TTextDrawPass {
public:
    TTextDrawPass(const TTextGraphic& graphic, const TVec2& position, int clipHeight, float scale,
        float opacity, const std::shared_ptr<TTexture>& target);
    void Run();

private:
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
