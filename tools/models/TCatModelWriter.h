#pragma once

#include <string>

namespace VeltTools {

// Writes the sample cat as COLLADA 1.4 documents: a low-poly cat of boxes in a soft
// pastel palette, its fur mapped onto the black-and-white skin texture laid out as
// tools/common/CatCoatLayout.h says, skinned to a skeleton of twelve bones (hips, chest,
// head, two ears, two tail bones and four legs), and its clips. The model document holds the scene
// "MaxScene"; each clip document holds one animation library (one clip named
// "animation") over the same node ids. Matrices are whole node transforms, so the engine's
// COLLADA reader reads every key. Deterministic: the same text on every run.
class TCatModelWriter {
public:
    std::string ModelDocument() const;
    // The cat standing, breathing, its tail swaying and its head looking about (4 s).
    std::string IdleDocument() const;
    // One walking stride: diagonal legs swing together, the body bobs (1 s).
    std::string WalkDocument() const;
};

} // namespace VeltTools
