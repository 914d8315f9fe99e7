#pragma once

#include <cstdint>

namespace Velt {

// Up to four bone influences on one vertex. Bone indices point into the skinned mesh's own
// bone list. Influences count in order up to the first weight that is exactly 0; a new
// record names no bone (65535) with weight 1, which skinning leaves unskinned.
struct TSkinVertex {
    static constexpr int kMaxInfluences = 4;
    static constexpr uint16_t kNoBone = 0xFFFF;

    uint16_t bones[kMaxInfluences] = {kNoBone, kNoBone, kNoBone, kNoBone};
    float weights[kMaxInfluences] = {1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace Velt
