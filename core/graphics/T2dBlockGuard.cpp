/*
 * Ends the renderer's 2D block when a guard marked open is destroyed.
 */
#include "core/graphics/T2dBlockGuard.h"

#include "core/graphics/TRenderer.h"

namespace Velt {

T2dBlockGuard::~T2dBlockGuard()
{
    if (isOpen) {
        TRenderer::GetInstance()->End2d();
        isOpen = false;
    }
}

} // namespace Velt
