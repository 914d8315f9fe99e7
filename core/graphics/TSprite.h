#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TPoint.h"
#include "core/foundation/TRect.h"
#include "core/foundation/TVgLinkList.h"
#include "core/graphics/TDrawSpec.h"

#include <cstdint>
#include <memory>

namespace Velt {

class TSprite;
class TTexture;

// Sibling sprites sort by ascending layer.
template <>
struct TVgListLess<std::shared_ptr<TSprite>> {
    bool operator()(const std::shared_ptr<TSprite>& a, const std::shared_ptr<TSprite>& b) const;
};

// A node of the 2D sprite tree: an optional texture drawn with the node's own draw
// spec, a layer, a visibility flag and the child sprites sorted by layer.
// Drawing a sprite draws its subtree with the draw specs concatenated from the root
// down; children on negative layers go below the node's own texture. The same traversal
// gives the bounding rectangle and a pixel-exact hit test, which draws the subtree into a
// tiny render target and reads back the alpha under the point.
//
// Always owned by a shared pointer (Create). depth arguments limit how many generations
// below the sprite are visited: 0 the sprite alone, a negative depth the whole subtree.
class TSprite : public std::enable_shared_from_this<TSprite> {
public:
    using TChildList = TVgLinkList<std::shared_ptr<TSprite>>;

    VG_DECLARE_ROOT_CLASS(TSprite);
    // A sprite on the layer showing the texture (which may be null: a pure group node).
    static std::shared_ptr<TSprite> Create(int32_t layer, std::shared_ptr<TTexture> texture);
    // The number of live sprites, also published as the setting "current_sprite_count".
    static int32_t GetLiveCount();

    TSprite(const TSprite&) = delete;
    TSprite& operator=(const TSprite&) = delete;

    virtual ~TSprite();
    virtual void Draw(const TDrawSpec& parentSpec, int32_t depth);
    // False when the child is not one of this sprite's.
    virtual bool RemoveChild(std::shared_ptr<TSprite> child);
    // Texture quads of hidden sprites count too. Without any texture the result is an
    // inverted sentinel rectangle that a union replaces.
    virtual void GetBounds(TRect& bounds, const TDrawSpec& parentSpec, int32_t depth);
    // A negative alphaThreshold makes it a pure bounds test. The pixel test needs a
    // render-target block, so it answers false inside a frame's draw block.
    virtual bool HitTest(
        const TPoint& point, const TDrawSpec& parentSpec, int32_t alphaThreshold, int32_t depth);
    virtual void SetTexture(std::shared_ptr<TTexture> texture);
    // Stable: siblings on one layer keep their insertion order.
    virtual void SortChildren();
    virtual void DrawTexture(const TDrawSpec& spec);

    // The child leaves its previous parent first; a sprite can not become a child of
    // itself or of its own descendants (refused with a log line). With noSort the caller sorts once after
    // adding several children.
    void AddChild(std::shared_ptr<TSprite> child, bool noSort);
    void RemoveAllChildren();
    void SetVisible(bool visible) { m_visible = visible; }
    bool IsVisible() const { return m_visible; }
    int32_t GetLayer() const { return m_layer; }
    TSprite* GetParent() const { return m_parent; }
    const std::shared_ptr<TTexture>& GetTexture() const { return m_texture; }
    // The node's local draw spec; owners change it directly.
    TDrawSpec& GetSpec() { return m_spec; }
    const TDrawSpec& GetSpec() const { return m_spec; }
    const TChildList& GetChildren() const { return m_children; }

protected:
    explicit TSprite(int32_t layer);

private:
    bool IsSelfOrDescendantOf(const TSprite& sprite) const;
    // The alpha of the subtree's pixel under the point, or -1 when it cannot be read.
    int32_t ReadAlphaAt(const TPoint& point, const TDrawSpec& parentSpec, int32_t depth);

    TSprite* m_parent = nullptr;
    bool m_visible = true;
    int32_t m_layer;
    std::shared_ptr<TTexture> m_texture;
    TDrawSpec m_spec;
    TChildList m_children;
};

} // namespace Velt
