#pragma once

#include "core/foundation/TVec3.h"
#include "core/graphics/TDrawSpec.h"

#include <memory>

namespace Velt {
class TTexture;
} // namespace Velt

// One sparkle or star of a screen transition: how it draws (at rest: position (0, 0),
// alpha 1, scale 1), its image, its age in seconds, its turn in radians, its scale and
// the positions it moves between (stars only; a sparkle stays at its start).
struct TransitionParticle {
    Velt::TDrawSpec spec{Velt::TVec2(0, 0), 1.0f, 1.0f, 0};
    std::shared_ptr<Velt::TTexture> texture;
    float age = 0.0f;
    float rotation = 0.0f;
    float scale = 0.0f;
    Velt::TVec3 start;
    Velt::TVec3 end;
};
