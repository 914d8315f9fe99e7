#pragma once

#include "core/foundation/TRect.h"

#include <cstdint>
#include <memory>

namespace Velt {

class TImageInfo;

// One node of the atlas packer's guillotine tree: a rectangle of page space that is either
// a free leaf, a leaf holding one image, or cut in two children. A cut leaves one empty
// row or column between its children, so that packed images never touch.
class AtlasNode {
public:
    explicit AtlasNode(const TRect& rect);
    ~AtlasNode();
    AtlasNode(const AtlasNode&) = delete;
    AtlasNode& operator=(const AtlasNode&) = delete;

    // Places the image in the first free leaf that takes it, cutting leaves as needed, and
    // sets the image's placement (and its rotated flag when it lies turned). Returns the
    // leaf, or null when the image found no room; cuts made on the way stay in the tree.
    AtlasNode* Insert(TImageInfo* image);

    // Sizes as the packer compares them: unsigned, so that an inverted rectangle is huge.
    static uint32_t WidthOf(const TRect& rect) { return uint32_t(rect.right) - uint32_t(rect.left); }
    static uint32_t HeightOf(const TRect& rect) { return uint32_t(rect.bottom) - uint32_t(rect.top); }

    const TRect& GetRect() const { return m_rect; }
    const AtlasNode* GetFirstChild() const { return m_first.get(); }
    const AtlasNode* GetSecondChild() const { return m_second.get(); }
    TImageInfo* GetOccupant() const { return m_occupant; }

private:
    // The image cannot lie in this node whatever is cut (too wide or tall).
    bool Rejects(const TImageInfo& image) const;
    // Fills this free leaf with the image, cutting it down until the image fits exactly or
    // a cut is impossible.
    AtlasNode* PlaceInFreeLeaf(TImageInfo* image);
    // The cut that the image's shape asks for; false when it cannot be made.
    bool CutForTurnable(uint32_t longSide, uint32_t shortSide);
    // Splits into a top part v rows high and the rest below it; false when v > height.
    bool CutAcross(uint32_t v);
    // Splits into a left part v columns wide and the rest right of it; false when v > width.
    bool CutAlong(uint32_t v);
    void Occupy(TImageInfo* image, bool turned);

    TRect m_rect;
    std::unique_ptr<AtlasNode> m_first;
    std::unique_ptr<AtlasNode> m_second;
    TImageInfo* m_occupant = nullptr;
};

} // namespace Velt
