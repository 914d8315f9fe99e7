#pragma once

#include <cstdint>

namespace Velt {

class TLight;
class TRenderer;
class TRendererImpl;

// Fills the back end's light slots from 0: first the effect's own enabled lights, in
// order, then the renderer's enabled lights, until maxSlots are used.
void ApplyEffectLights(TRendererImpl& backEnd, const TRenderer& renderer, const TLight* ownLights,
    int ownCount, uint32_t maxSlots);

} // namespace Velt
