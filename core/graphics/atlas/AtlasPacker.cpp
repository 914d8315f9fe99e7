#include "core/graphics/atlas/AtlasPacker.h"

#include "core/graphics/atlas/AtlasNode.h"
#include "core/graphics/atlas/TImageInfo.h"

#include <algorithm>
#include <utility>

namespace Velt {

namespace {

// Sort key: (longer side, shorter side), or (height, width) for an image that stays upright.
std::pair<uint32_t, uint32_t> SortKeyOf(const TImageInfo& image)
{
    const uint32_t w = AtlasNode::WidthOf(image.placement);
    const uint32_t h = AtlasNode::HeightOf(image.placement);
    if (image.noRotate) {
        return {h, w};
    }
    return {std::max(w, h), std::min(w, h)};
}

// The page as the tree's root: an inverted page is taken as an empty one, so that its
// unsigned size cannot read as huge.
TRect RootRectOf(const TRect& page)
{
    TRect root = page;
    root.right = std::max(page.left, page.right);
    root.bottom = std::max(page.top, page.bottom);
    return root;
}

// The occupants of the tree: a node's own, then its first subtree, then its second.
void CollectOccupants(const AtlasNode& root, std::vector<TImageInfo*>& placed)
{
    std::vector<const AtlasNode*> toVisit{&root};
    while (!toVisit.empty()) {
        const AtlasNode* node = toVisit.back();
        toVisit.pop_back();
        if (node->GetOccupant() != nullptr) {
            placed.push_back(node->GetOccupant());
        }
        if (node->GetSecondChild() != nullptr) {
            toVisit.push_back(node->GetSecondChild());
        }
        if (node->GetFirstChild() != nullptr) {
            toVisit.push_back(node->GetFirstChild());
        }
    }
}

} // namespace

bool AtlasRectLess(const TImageInfo* a, const TImageInfo* b)
{
    return SortKeyOf(*a) < SortKeyOf(*b);
}

unsigned PackAtlasRects(const TRect& page, std::vector<TImageInfo*>& images)
{
    AtlasNode root(RootRectOf(page));
    std::vector<TImageInfo*> sorted = images;
    std::sort(sorted.begin(), sorted.end(), AtlasRectLess);

    std::vector<TImageInfo*> failed;
    while (!sorted.empty()) {
        TImageInfo* largest = sorted.back();
        sorted.pop_back();
        if (root.Insert(largest) == nullptr) {
            failed.push_back(largest);
        }
    }

    images.clear();
    CollectOccupants(root, images);
    const unsigned count = unsigned(images.size());
    images.insert(images.end(), failed.begin(), failed.end());
    return count;
}

bool AtlasRectFitsPage(const TRect& page, const TImageInfo& image)
{
    const TRect root = RootRectOf(page);
    const uint32_t width = AtlasNode::WidthOf(root);
    const uint32_t height = AtlasNode::HeightOf(root);
    const uint32_t w = AtlasNode::WidthOf(image.placement);
    const uint32_t h = AtlasNode::HeightOf(image.placement);
    const bool upright = w <= width && h <= height;
    const bool turned = !image.noRotate && h <= width && w <= height;
    return upright || turned;
}

} // namespace Velt
