#include "core/graphics/RendererAccess.h"

#include "core/graphics/TRenderer.h"
#include "core/graphics/TRendererImpl.h"

namespace Velt {

// The back end lives exactly as long as the renderer that owns it.
TRenderer* FindRenderer()
{
    return TRendererImpl::GetInstance() != nullptr ? TRenderer::GetInstance() : nullptr;
}

TMutex* FindRendererMutex()
{
    TRenderer* renderer = FindRenderer();
    return renderer != nullptr ? &renderer->GetMutex() : nullptr;
}

} // namespace Velt
