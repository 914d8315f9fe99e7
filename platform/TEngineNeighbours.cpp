#include "platform/TEngineNeighbours.h"

#include "core/foundation/TRect.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TTexture.h"

namespace Velt {

void TEngineNeighbours::SetNoFlipCenter()
{
    TTexture::SetNoFlipCenter(true);
}

void TEngineNeighbours::PrepareDisplayModeChange()
{
    TRenderer::GetInstance();
}

void TEngineNeighbours::ApplyDisplayMode(int width, int height)
{
    TRenderer* renderer = TRenderer::GetInstance();
    renderer->SetOption("initcache", "1");
    renderer->SetOption("width", TString::Format("%d", width));
    renderer->SetOption("height", TString::Format("%d", height));
    renderer->PopClipRect();
    renderer->PushClipRect(TRect(0, 0, width, height));
}

void TEngineNeighbours::DestroyRenderer()
{
    TRenderer::DestroyInstance();
}

} // namespace Velt
