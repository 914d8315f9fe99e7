/*
 * Draws a bordered tile in a palette colour and changes it in answer to the mouse. The handlers
 * only alter the colour index, the highlight flag and the shared counters; Draw reads the result
 * through GetColour.
 */
#include "demo/DemoTile.h"

#include "core/graphics/TRenderer.h"
#include "demo/DemoPanel.h"

namespace Velt {

namespace {

// Soft pastels: mint, peach, lavender, butter, sky.
const TColor kPalette[] = {
    TColor(0.66f, 0.89f, 0.78f, 1.0f),
    TColor(0.99f, 0.78f, 0.66f, 1.0f),
    TColor(0.80f, 0.74f, 0.93f, 1.0f),
    TColor(0.99f, 0.93f, 0.64f, 1.0f),
    TColor(0.67f, 0.83f, 0.96f, 1.0f),
};
const int kPaletteSize = sizeof(kPalette) / sizeof(kPalette[0]);
const int kTileOutlineWidth = 3;
const float kHighlight = 0.35f;

float Lighter(float channel)
{
    // Moves a channel 35 percent of its way to 1, so 0.66 becomes about 0.78 and the result never
    // passes 1.
    return channel + (1.0f - channel) * kHighlight;
}

} // namespace

DemoTile::DemoTile(const TRect& rect, int firstColour, TCounters& counters)
    : m_colour(firstColour % kPaletteSize), m_counters(counters)
{
    SetPosition(rect.left, rect.top);
    SetSize(rect.right - rect.left, rect.bottom - rect.top);
}

TColor DemoTile::GetColour() const
{
    const TColor& base = kPalette[m_colour];
    return m_highlighted ? TColor(Lighter(base.r), Lighter(base.g), Lighter(base.b), 1.0f) : base;
}

void DemoTile::Draw()
{
    TRenderer& renderer = *TRenderer::GetInstance();
    renderer.FillRect(GetLocalRect(), kDemoOutline, nullptr);
    renderer.FillRect(TRect(kTileOutlineWidth, kTileOutlineWidth, GetWidth() - kTileOutlineWidth,
                          GetHeight() - kTileOutlineWidth),
        GetColour(), nullptr);
}

bool DemoTile::OnMouseMove(const TPoint& /*point*/)
{
    // Further moves inside the tile change nothing, so one visit counts as one hover until
    // OnMouseLeave clears the flag.
    if (!m_highlighted) {
        m_highlighted = true;
        ++m_counters.hovers;
        SetMouseTracking(true);
    }
    return true;
}

bool DemoTile::OnMouseLeave()
{
    m_highlighted = false;
    SetMouseTracking(false);
    return true;
}

bool DemoTile::OnMouseDown(const TPoint& /*point*/)
{
    // Wraps from the last colour, 4, back to 0.
    m_colour = (m_colour + 1) % kPaletteSize;
    ++m_counters.clicks;
    return true;
}

} // namespace Velt
