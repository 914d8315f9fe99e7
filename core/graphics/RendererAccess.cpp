/*
 * Finds the renderer and its parts through a chain of lookups in which each passes on the null of
 * the one before. The functions here take no lock themselves.
 */
#include "core/graphics/RendererAccess.h"

#include "core/foundation/TString.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TRendererImpl.h"

namespace Velt {

// The back end lives exactly as long as the renderer that owns it.
TRenderer* FindRenderer()
{
    // Checking the back end first means GetInstance is called only when a renderer already exists.
    return TRendererImpl::GetInstance() != nullptr ? TRenderer::GetInstance() : nullptr;
}

TMutex* FindRendererMutex()
{
    TRenderer* renderer = FindRenderer();
    return renderer != nullptr ? &renderer->GetMutex() : nullptr;
}

TRendererImpl* FindBackEnd()
{
    TRenderer* renderer = FindRenderer();
    return renderer != nullptr ? &renderer->GetBackEnd() : nullptr;
}

TRenderDevice* FindRenderDevice()
{
    TRendererImpl* backEnd = FindBackEnd();
    return backEnd != nullptr ? backEnd->GetDevice() : nullptr;
}

bool IsRenderDeviceAvailable()
{
    TRendererImpl* backEnd = FindBackEnd();
    return backEnd != nullptr && backEnd->IsDeviceAvailable();
}

void ReportRenderFailure(const TString& what)
{
    // Without a back end the report is dropped.
    if (TRendererImpl* backEnd = FindBackEnd()) {
        backEnd->SetOption("failure", what);
    }
}

} // namespace Velt
