/*
 * Draws one text graphic by walking its lines, runs and characters and handing the glyphs to the
 * shared vector drawer. Run sets the drawer's modes and the starting height, DrawLine takes each
 * run through an outline pass and a fill pass, and DrawRun sets pens and colour before the glyphs,
 * cursor and underline. The pen carries over from one run to the next within a line, so runs must
 * be drawn in order.
 */
#include "core/ui/text/TTextDrawPass.h"

#include "core/foundation/TPoint.h"
#include "core/foundation/TRect.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TRendererImpl.h"
#include "core/ui/text/TMiniVecFont.h"
#include "core/ui/text/TTextGraphic.h"
#include "core/ui/text/TVgMiniVecDraw.h"
#include "core/ui/text/TextRounding.h"

#include <algorithm>
#include <cmath>

namespace Velt {

namespace {

constexpr float kBoldPenPerSize = 0.0125f;
constexpr int kSecondPenSlot = 254;
constexpr int kTextSlot = 1;

} // namespace

// The clip height is held unsigned: a negative one becomes a huge value and in practice sets no
// lower limit.
TTextDrawPass::TTextDrawPass(const TTextGraphic& graphic, const TVec2& position, int clipHeight, float scale,
    float opacity, const std::shared_ptr<TTexture>& target)
    : m_graphic(graphic),
      m_draw(*TVgMiniVecDraw::GetInstance()),
      m_position(position),
      m_clipHeight(unsigned(clipHeight)),
      m_scale(scale),
      m_glyphScale(scale),
      m_opacity(opacity),
      m_target(target)
{}

void TTextDrawPass::Run()
{
    // Written as a negation so that a NaN scale returns here too.
    if (!(m_scale > 0.0f)) {
        return; // a negative scale draws nothing, and nothing has a size at scale 0
    }
    if (m_target == nullptr) {
        PlaceOnDisplay();
    }
    m_draw.SetReplaceMode(m_graphic.GetReplaceMode());
    m_draw.SetAccumulateMode(m_graphic.GetAccumulateMode());
    m_draw.SetRotation(m_graphic.GetRotationCos(), m_graphic.GetRotationSin());
    const float originY = float(m_graphic.GetBlockOriginY());
    // With size clipping m_y is kept unscaled and multiplied by the scale later, so the origin is
    // divided first: 20 at scale 2 is stored as 10 and comes out as 20.
    m_y = m_graphic.IsSizeClipping() ? originY / m_scale + m_graphic.GetBlockOffsetY()
                                     : m_graphic.GetBlockOffsetY() * m_scale + originY;
    const float firstVisible = m_graphic.GetFirstVisibleLine();
    const int first = int(firstVisible);
    m_position.y -= (firstVisible - float(first)) * float(m_graphic.GetSize()) * m_scale;
    const auto& lines = m_graphic.GetLines();
    for (size_t i = size_t(first); i < lines.size(); ++i) {
        DrawLine(lines[i]);
    }
    m_draw.End();
}

void TTextDrawPass::PlaceOnDisplay()
{
    TRenderer& renderer = *TRenderer::GetInstance();
    const TRect& viewport = renderer.GetViewport();
    const TPoint offset = renderer.GetBackEnd().ScreenOffset();
    m_position.x += float(viewport.left + offset.x);
    m_position.y += float(viewport.top + offset.y);
    m_displayScaling = renderer.GetBackEnd().GetDisplayScale(m_displayScale);
    if (m_displayScaling) {
        // m_scale itself stays as it is, because SetPens and BeginRun multiply by the display
        // scale themselves and would otherwise apply it twice.
        m_glyphScale = m_scale * m_displayScale;
    }
}

void TTextDrawPass::DrawLine(const TTextLine& line)
{
    const float bottom = m_graphic.IsSizeClipping() ? (float(m_graphic.GetSize()) + m_y) * m_scale
                                                    : float(line.height) * m_scale + m_y;
    // The bottom edge alone decides: a line cut by the top is still drawn, one whose bottom passes
    // the clip height is left out whole.
    if (bottom >= 0.0f && bottom <= float(m_clipHeight)) {
        m_penX = 0.0f;
        m_penY = 0.0f;
        m_previousItalic = false;
        for (const TTextRun& run : line.runs) {
            // Both passes must start from the same pen and slant, or the fill would not land on
            // its outline. The fill pass leaves the pen where the next run begins.
            const float penX = m_penX;
            const float penY = m_penY;
            const bool previousItalic = m_previousItalic;
            DrawRun(line, run, true);
            m_penX = penX;
            m_penY = penY;
            m_previousItalic = previousItalic;
            DrawRun(line, run, false);
        }
    }
    m_y += float(m_graphic.GetLineSpacing() + line.height);
}

const TColor& TTextDrawPass::RunColour(const TTextRun& run) const
{
    // Without the empty check, runs that have no link would match an empty highlighted link.
    const bool highlighted = !run.linkId.IsEmpty() && run.linkId == m_graphic.GetHighlightedLink();
    return highlighted ? run.linkColour : run.colour;
}

void TTextDrawPass::MovePen(float distance)
{
    // Moves along the rotated baseline: with cosine 0 and sine 1, a distance of 10 changes only
    // m_penY.
    m_penX += distance * m_graphic.GetRotationCos();
    m_penY += distance * m_graphic.GetRotationSin();
}

void TTextDrawPass::DrawRun(const TTextLine& line, const TTextRun& run, bool outlinePass)
{
    if (run.font == nullptr || (outlinePass && run.outlineSize == 0.0f)) {
        return;
    }
    const float fillAlpha = outlinePass ? 0.0f : m_opacity;
    const float outlineAlpha = outlinePass ? m_opacity : 0.0f;
    const float outlineWidth = outlinePass ? run.outlineSize : 0.0f;
    m_draw.SetItalic(run.italic);
    SetPens(run, outlineWidth, outlineAlpha, fillAlpha);
    // If the drawer does not begin, the run is skipped and the pen stays where it was.
    if (!BeginRun(line, run)) {
        return;
    }
    m_draw.SetColour(kTextSlot, RunColour(run), fillAlpha);
    if (run.italic != m_previousItalic) {
        // Makes room where the slant changes: a third of the ascent after italic text, whose tops
        // lean right, and a third of the descent before it. An ascent of 12 at scale 1 gives 4.
        const float metric = m_previousItalic ? run.font->GetAscent() : run.font->GetDescent();
        MovePen(run.scale * m_glyphScale / 3.0f * metric);
        m_previousItalic = run.italic;
    }
    m_runStartX = m_penX;
    m_runStartY = m_penY;
    float advanceSum = 0.0f;
    DrawGlyphs(run, advanceSum);
    // A tab position counts from the start of the line and replaces the pen position. The
    // underline still covers just the glyphs, as it uses the run's start and advance sum.
    if (run.tabPosition != 0) {
        m_penX = float(run.tabPosition) * m_graphic.GetRotationCos();
        m_penY = float(run.tabPosition) * m_graphic.GetRotationSin();
    }
    if (run.cursor) {
        DrawCursor(run);
    }
    if (run.underline) {
        DrawUnderline(run, advanceSum, m_runStartX, m_runStartY);
    }
}

void TTextDrawPass::SetPens(const TTextRun& run, float outlineWidth, float outlineAlpha, float fillAlpha)
{
    float pens[2] = {0.0f, 0.0f};
    if (outlineWidth != 0.0f) {
        pens[0] = outlineWidth;
        m_draw.SetColour(TVgMiniVecDraw::kOutlineSlot, run.outlineColour, outlineAlpha);
    }
    if (run.bold) {
        // Bold thickens the glyph with a pen in the text colour: pen 0 on its own, pen 1 when an
        // outline holds pen 0. Size 16 at scale 1 gives a radius of 0.2, so an outline of 2 widens
        // to 2.2.
        const int pen = outlineWidth != 0.0f ? 1 : 0;
        const float radius = float(run.size) * m_scale * kBoldPenPerSize;
        pens[pen] = radius;
        m_draw.SetColour(pen == 1 ? kSecondPenSlot : TVgMiniVecDraw::kOutlineSlot, RunColour(run), fillAlpha);
        if (pen == 1) {
            pens[0] += radius; // the outline stays outside the thickened glyph
        }
    }
    if (m_displayScaling) {
        pens[0] *= m_displayScale;
        pens[1] *= m_displayScale;
    }
    // Both radii are set even when 0, so that no pen of an earlier run stays in use.
    m_draw.SetPenRadius(0, pens[0]);
    m_draw.SetPenRadius(1, pens[1]);
}

bool TTextDrawPass::BeginRun(const TTextLine& line, const TTextRun& run)
{
    // The baseline counts quarter units, hence the factor 4 on the outline and the division below:
    // 50 means 12.5.
    int baseline = line.baseline;
    if (run.wideTracking) {
        baseline += int(line.outline * 4.0f);
    }
    float x = line.xOffset * m_scale + float(line.x);
    float y = (float(baseline) / 4.0f + m_y) * m_scale;
    const float sine = m_graphic.GetRotationSin();
    if (sine != 0.0f) {
        const float cosine = m_graphic.GetRotationCos();
        const float ox = float(m_graphic.GetRotationOriginX());
        const float oy = float(m_graphic.GetRotationOriginY());
        // Turns the start of the line about the rotation origin: with origin (0, 0), cosine 0 and
        // sine 1, (10, 0) becomes (0, 10).
        const float rx = ox + (x - ox) * cosine - (y - oy) * sine;
        const float ry = oy + (x - ox) * sine + (y - oy) * cosine;
        x = rx;
        y = ry;
    }
    if (m_displayScaling) {
        // The origin lands on the whole window pixel the scaled position rounds to, as the
        // scaled device viewport does.
        const float ds = m_displayScale;
        // Position 10 at display scale 1.25 is 12.5 and lands on pixel 13.
        x = float(int(ds * m_position.x + 0.5f)) + ds * x;
        y = float(int(ds * m_position.y + 0.5f)) + ds * y;
    } else {
        x += m_position.x;
        y += m_position.y;
    }
    return m_draw.Begin(x, y, m_target);
}

void TTextDrawPass::DrawGlyphs(const TTextRun& run, float& advanceSum)
{
    const auto& text = m_graphic.GetCharacters();
    // run.last is inclusive. Both ends are clamped to the text, and an empty text gives -1, so the
    // loop does not run.
    const int last = std::min(run.last, int(text.size()) - 1);
    for (int i = std::max(run.first, 0); i <= last; ++i) {
        uint32_t c = text[size_t(i)];
        // A backslash is dropped and the character after it is drawn literally; at the very end of
        // the text it is drawn itself.
        if (c == '\\' && i + 1 < int(text.size())) {
            c = text[size_t(++i)];
        }
        const int glyph = run.font->FindGlyph(c);
        if (glyph < 0) {
            continue;
        }
        const float scaleX = run.scale * m_glyphScale;
        m_draw.SetScale(scaleX, run.font->GetFitScale(glyph) * scaleX);
        float shift = 0.0f;
        if (run.wideTracking && run.outlineSize != 0.0f) {
            // Wide tracking adds this room on both sides of the glyph: outline size 1 at glyph
            // scale 1 puts 4 before and 4 after.
            shift = run.outlineSize * 4.0f * m_glyphScale;
            MovePen(shift);
        }
        // The clamp keeps a far-off pen within int range, since converting a larger float is
        // undefined.
        m_draw.DrawGlyph(*run.font, glyph, RoundHalfAway(m_penX), int(std::clamp(m_penY, -1.0e9f, 1.0e9f)));
        const float advance = run.font->GetAdvance(glyph);
        MovePen(advance * run.scale * m_glyphScale + shift);
        advanceSum += advance;
        if (run.wideTracking && run.scale > 0.0f) {
            // advanceSum is in font units, so the 8 outline widths are divided by the run scale
            // that DrawUnderline multiplies in again.
            advanceSum += run.outlineSize * 8.0f / run.scale;
        }
    }
}

void TTextDrawPass::DrawCursor(const TTextRun& run)
{
    // Only the height follows the font scale; the bar stays 3 units wide.
    m_draw.SetScale(1.0f, run.scale * m_glyphScale);
    m_draw.FillRectOutline(0, -RoundHalfAway(run.font->GetAscent()), 3, RoundHalfAway(run.font->GetDescent()),
        RoundHalfAway(m_penX), int(m_penY));
}

void TTextDrawPass::DrawUnderline(const TTextRun& run, float advanceSum, float startX, float startY)
{
    // Stretches a rectangle 1 unit wide to the run's length: an advance sum of 40 at scale 0.5
    // gives 20. Its height, from 8 to 11, is not scaled.
    m_draw.SetScale(run.scale * m_glyphScale * advanceSum, 1.0f);
    m_draw.SetPenRadius(0, 0.0f);
    m_draw.SetPenRadius(1, 0.0f);
    m_draw.SetItalic(false);
    m_draw.FillRectOutline(0, 8, 1, 11, RoundHalfAway(startX), int(startY));
}

} // namespace Velt
