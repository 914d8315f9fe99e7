/*
 * Paints the bottom layer, first a colour fill and then the window manager's background texture
 * over it, if there is one.
 */
#include "core/ui/TScreen.h"

#include "core/foundation/TVec2.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TTexture.h"
#include "core/ui/TWindowManager.h"

namespace Velt {

namespace {

const std::uint32_t kDrawAtTopLeft = 8;

} // namespace

VG_DEFINE_UNCREATABLE_CLASS(TScreen, TModalWindow);

TScreen::TScreen() : m_background(0, 0, 0, 0)
{
    AddConstructionFlags(kFlagCovers | kFlagPassive);
    SetName("_screen_");
}

TScreen::~TScreen() = default;

void TScreen::Draw()
{
    TRenderer& renderer = *TRenderer::GetInstance();
    const TRect& viewport = renderer.GetViewport();
    // The rectangle starts at 0, 0 whatever the viewport's own corner: a viewport from 100 to 900
    // gives a width of 800.
    renderer.FillRect(
        TRect(0, 0, viewport.right - viewport.left, viewport.bottom - viewport.top), m_background, nullptr);
    TWindowManager* manager = GetWindowManager();
    std::shared_ptr<TTexture> background = manager != nullptr ? manager->GetBackground() : nullptr;
    if (background == nullptr) {
        return;
    }
    const bool entered2d = renderer.Begin2d();
    background->DrawSprite(TDrawSpec(TVec2(0, 0), 1.0f, 1.0f, kDrawAtTopLeft));
    // Closes 2D drawing only if this call opened it, so a caller's open 2D section stays open.
    if (entered2d) {
        renderer.End2d();
    }
}

} // namespace Velt
