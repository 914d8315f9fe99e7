/*
 * Packs enabled lights into consecutive slots, so a disabled light neither takes a slot nor leaves
 * a gap.
 */
#include "core/graphics/effects/EffectLights.h"

#include "core/graphics/TRenderer.h"
#include "core/graphics/TRendererImpl.h"
#include "core/graphics/effects/TLight.h"

namespace Velt {

void ApplyEffectLights(TRendererImpl& backEnd, const TRenderer& renderer, const TLight* ownLights,
    int ownCount, uint32_t maxSlots)
{
    uint32_t slot = 0;
    for (int i = 0; i < ownCount && slot < maxSlots; ++i) {
        if (ownLights[i].enabled != 0) {
            backEnd.SetLight(slot++, ownLights[i]);
        }
    }
    // With maxSlots 4 and three own lights enabled, only slot 3 remains for the renderer's first
    // enabled light.
    for (const TLight& light : renderer.GetLights()) {
        if (slot >= maxSlots) {
            break;
        }
        if (light.enabled != 0) {
            backEnd.SetLight(slot++, light);
        }
    }
}

} // namespace Velt
