#pragma once

#include "core/foundation/TMat3.h"
#include "core/foundation/TString.h"
#include "core/graphics/animation/TAnimAnchor.h"

#include <cstdint>
#include <vector>

namespace Velt {

// One frame of an animation description: a rectangle of the source image, the point of
// it that lands on the draw origin, named anchor points, an optional extra 2D transform
// and a factor on the draw alpha.
struct TAnimFrame {
    // A first transform value equal to this marks "no transform".
    static constexpr float kNoTransform = -10000000.0f;

    TString name;
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    int32_t regx = 0;
    int32_t regy = 0;
    std::vector<TAnimAnchor> anchors;
    // a, b, c, d, e, f as in the file: rows (a, b, 0), (c, d, 0), (e, f, 1).
    float transform[6] = {kNoTransform, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    float alpha = 1.0f;

    bool HasTransform() const { return transform[0] != kNoTransform; }
    void ClearTransform();
    // The transform as a matrix; identity when the frame has none.
    TMat3 GetTransform() const;
};

} // namespace Velt
