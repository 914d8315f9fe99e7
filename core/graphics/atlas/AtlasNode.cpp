#include "core/graphics/atlas/AtlasNode.h"

#include "core/graphics/atlas/TImageInfo.h"

#include <algorithm>
#include <vector>

namespace Velt {

namespace {

// a x 6 / 10 without overflow for any 32-bit side.
uint64_t SixTenthsOf(uint32_t a)
{
    return uint64_t(a) * 6 / 10;
}

// left + offset on the page's 32-bit grid; the caller keeps the result inside the node.
int32_t Advance(int32_t start, uint32_t offset)
{
    return int32_t(uint32_t(start) + offset);
}

} // namespace

AtlasNode::AtlasNode(const TRect& rect) : m_rect(rect)
{}

AtlasNode::~AtlasNode()
{
    // A tree of many images is deep along its second children; take it apart with a list
    // instead of recursing through the children's destructors.
    std::vector<std::unique_ptr<AtlasNode>> pending;
    pending.push_back(std::move(m_first));
    pending.push_back(std::move(m_second));
    while (!pending.empty()) {
        std::unique_ptr<AtlasNode> node = std::move(pending.back());
        pending.pop_back();
        if (node != nullptr) {
            pending.push_back(std::move(node->m_first));
            pending.push_back(std::move(node->m_second));
        }
    }
}

AtlasNode* AtlasNode::Insert(TImageInfo* image)
{
    // Depth first, first child before second; an explicit stack, since deep trees are common.
    std::vector<AtlasNode*> toTry{this};
    while (!toTry.empty()) {
        AtlasNode* node = toTry.back();
        toTry.pop_back();
        if (node->Rejects(*image)) {
            continue;
        }
        if (node->m_first != nullptr) {
            toTry.push_back(node->m_second.get());
            toTry.push_back(node->m_first.get());
            continue;
        }
        if (node->m_occupant != nullptr) {
            continue;
        }
        if (AtlasNode* leaf = node->PlaceInFreeLeaf(image)) {
            return leaf;
        }
    }
    return nullptr;
}

bool AtlasNode::Rejects(const TImageInfo& image) const
{
    const uint32_t w = WidthOf(image.placement);
    const uint32_t h = HeightOf(image.placement);
    const uint32_t width = WidthOf(m_rect);
    const uint32_t height = HeightOf(m_rect);
    if (image.noRotate) {
        return w > width || h > height;
    }
    const uint32_t longSide = std::max(w, h);
    return longSide > width && longSide > height;
}

AtlasNode* AtlasNode::PlaceInFreeLeaf(TImageInfo* image)
{
    const uint32_t w = WidthOf(image->placement);
    const uint32_t h = HeightOf(image->placement);
    const uint32_t longSide = std::max(w, h);
    const uint32_t shortSide = std::min(w, h);
    // Every cut continues in its first child, which is smaller in one direction, so the
    // loop ends at an exact fit or at a cut that does not fit.
    for (AtlasNode* node = this;; node = node->m_first.get()) {
        if (node->Rejects(*image)) {
            return nullptr;
        }
        const uint32_t width = WidthOf(node->m_rect);
        const uint32_t height = HeightOf(node->m_rect);
        if (w == width && h == height) {
            node->Occupy(image, false);
            return node;
        }
        if (image->noRotate) {
            const bool cut = (width - w <= height - h) ? node->CutAcross(h) : node->CutAlong(w);
            if (!cut) {
                return nullptr;
            }
            continue;
        }
        if (w == height && h == width) {
            node->Occupy(image, true);
            return node;
        }
        if (!node->CutForTurnable(longSide, shortSide)) {
            return nullptr;
        }
    }
}

bool AtlasNode::CutForTurnable(uint32_t longSide, uint32_t shortSide)
{
    const uint32_t width = WidthOf(m_rect);
    const uint32_t height = HeightOf(m_rect);
    if (width == longSide) {
        return CutAcross(shortSide); // the image will lie with its long side along the width
    }
    if (height == longSide) {
        return CutAlong(shortSide);
    }
    const bool wideRoom = width > longSide && SixTenthsOf(width) < longSide;
    const bool heightNoBetter = (height <= longSide || SixTenthsOf(height) >= longSide) && width >= height;
    return (wideRoom || heightNoBetter) ? CutAlong(longSide) : CutAcross(longSide);
}

bool AtlasNode::CutAcross(uint32_t v)
{
    if (v > HeightOf(m_rect)) {
        return false;
    }
    TRect top = m_rect;
    top.bottom = Advance(m_rect.top, v);
    TRect rest = m_rect;
    rest.top = Advance(m_rect.top, v + 1);
    m_first.reset(new AtlasNode(top));
    m_second.reset(new AtlasNode(rest));
    return true;
}

bool AtlasNode::CutAlong(uint32_t v)
{
    if (v > WidthOf(m_rect)) {
        return false;
    }
    TRect left = m_rect;
    left.right = Advance(m_rect.left, v);
    TRect rest = m_rect;
    rest.left = Advance(m_rect.left, v + 1);
    m_first.reset(new AtlasNode(left));
    m_second.reset(new AtlasNode(rest));
    return true;
}

void AtlasNode::Occupy(TImageInfo* image, bool turned)
{
    m_occupant = image;
    image->placement = m_rect;
    if (turned) {
        image->rotated = true;
    }
}

} // namespace Velt
