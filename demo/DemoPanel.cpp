/*
 * Paints a bordered panel as two nested rectangles: the outline colour over the full size, then
 * the fill on top, so the border is whatever the second leaves uncovered.
 */
#include "demo/DemoPanel.h"

#include "core/foundation/TColor.h"
#include "core/foundation/TRect.h"
#include "core/graphics/TRenderer.h"

namespace Velt {

namespace {

const TColor kPanel(0.98f, 0.95f, 0.90f, 1.0f);
const int kPanelOutlineWidth = 4;

} // namespace

VG_DEFINE_FACTORY_CLASS(DemoPanel, TWindow);

void DemoPanel::Draw()
{
    DrawDemoPanel(GetWidth(), GetHeight());
}

void DrawDemoPanel(int width, int height)
{
    TRenderer& renderer = *TRenderer::GetInstance();
    renderer.FillRect(TRect(0, 0, width, height), kDemoOutline, nullptr);
    // A 100 by 60 panel is filled from 4, 4 to 96, 56.
    renderer.FillRect(TRect(kPanelOutlineWidth, kPanelOutlineWidth, width - kPanelOutlineWidth,
                          height - kPanelOutlineWidth),
        kPanel, nullptr);
}

} // namespace Velt
