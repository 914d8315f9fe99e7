#pragma once

#include "tools/common/PetAnatomy.h"
#include "tools/models/ColladaText.h"
#include "tools/models/TPetMotions.h"
#include "tools/models/TPetRig.h"
#include "tools/models/TPetSkinMesh.h"

#include <string>

namespace VeltTools {

// Where the written animal stands in its model's space: its size and the origin's height.
// The anatomy and its motions are built with the feet on y = 0; the documents hold every
// point as point * scale - (0, originHeight, 0), so that the origin, where the game puts the
// model's draw point, lies originHeight above the scaled animal's feet.
struct TModelPlacement {
    float scale = 1.0f;
    float originHeight = 0.0f;
};

// Writes one family's animal as COLLADA 1.4 documents: its smooth skin (one geometry in one
// material, its texture coordinates laid out for the family's skin pictures) and, drawn
// before it, a shell a little larger that outlines the animal in the skin's outline colour
// (tools/common/PetAnatomy.h), both bound to the
// seventeen-bone skeleton that every family shares, in the visual scene "MaxScene". A clip
// document holds the same scene and one animation library (the engine's clip "animation")
// keying each moving bone with whole node transforms. Building the skin takes a moment;
// the documents are then quick. Deterministic: the same text on every run.
class TPetModelWriter {
public:
    TPetModelWriter(VgArt::TPetFamily family, bool withTongue, size_t triangles, TModelPlacement placement = {});
    // Any anatomy, such as the cat in its towel.
    TPetModelWriter(const VgArt::TPetAnatomy& anatomy, size_t triangles, TModelPlacement placement = {});
    TPetModelWriter(const TPetModelWriter&) = delete;
    TPetModelWriter& operator=(const TPetModelWriter&) = delete;

    // The two skinned meshes of every animal: its outline shell and its skin.
    enum class TMeshPart { kRim, kSkin };
    // How far the outline shell stands off the skin, in the documents' units: a line of about
    // two pixels round a pet at the shop's size.
    static constexpr float kRimWidth = 0.018f;

    std::string ModelDocument() const;
    std::string ClipDocument(TPetMotion motion) const;

private:
    void WriteScene(std::ostringstream& out) const;
    void WriteGeometry(std::ostringstream& out, TMeshPart part) const;
    void WriteController(std::ostringstream& out, TMeshPart part) const;
    void WriteNodes(std::ostringstream& out, int parent) const;
    void WriteAnimation(std::ostringstream& out, TPetMotion motion) const;
    // A point of the anatomy's space (a vertex or a joint) as the documents hold it.
    VgArt::TPoint3 Placed(const VgArt::TPoint3& point) const;
    // A bone's translation from its parent as the documents hold it: the hips' placed like a
    // point, every other bone's scaled.
    VgArt::TPoint3 PlacedOffset(int bone, const VgArt::TPoint3& offset) const;

    VgArt::TPetAnatomy m_anatomy;
    TPetRig m_rig;
    TPetMotions m_motions;
    TPetSkinMesh m_mesh;
    TMaterialColour m_colour;
    TModelPlacement m_placement;
};

} // namespace VeltTools
