#pragma once

#include "tools/common/PetAnatomy.h"

#include <vector>

namespace VeltTools {

// The surface of an animal as a field over space: negative inside, positive outside and
// zero on the skin, made by melting the anatomy's blobs into each other (each blob by its
// own blend distance), so that the body, head, legs and tail form one closed, smooth skin.
// Each blob's own field is also given, for the weights of the bones. Immutable once built.
class TPetField {
public:
    // No part of the skin thinner than thinnest: finer tips and edges are thickened to it,
    // so that a grid about that fine still finds every part.
    TPetField(const VgArt::TPetAnatomy& anatomy, float thinnest);

    float Value(const VgArt::TPoint3& p) const;
    // The field's direction of steepest rise at p (the skin's outward normal on the skin),
    // of length 1.
    VgArt::TPoint3 Normal(const VgArt::TPoint3& p) const;
    // The field's rise per unit of length at p, unnormalised, for moving a point onto the skin.
    VgArt::TPoint3 Gradient(const VgArt::TPoint3& p) const;
    float BlobValue(size_t blob, const VgArt::TPoint3& p) const;
    size_t BlobCount() const { return m_blobs.size(); }
    const VgArt::TBlob& Blob(size_t blob) const { return m_blobs[blob]; }
    // The box that holds the whole skin.
    void Bounds(VgArt::TPoint3& low, VgArt::TPoint3& high) const;

private:
    struct TBox {
        VgArt::TPoint3 low;
        VgArt::TPoint3 high;
    };

    std::vector<VgArt::TBlob> m_blobs;
    std::vector<TBox> m_boxes;
    // Beyond this distance from its box a blob's exact value cannot change the surface.
    float m_reach;
    float m_step;
};

} // namespace VeltTools
