#pragma once

#include "core/graphics/TSprite.h"

#include <cstdint>
#include <memory>

namespace Velt {

class TAnimatedTexture;

// A sprite that may show an animated texture: it remembers its own frame and selects it
// on the (shared) texture right before every draw, bounds query and hit test, so that
// many sprites can show different frames of one animated texture. Its bounds follow the
// frame's registration point and transform. Nothing advances the frame by itself.
class TAnimatedSprite : public TSprite {
public:
    VG_DECLARE_CLASS(TAnimatedSprite);
    static std::shared_ptr<TAnimatedSprite> Create(int32_t layer);

    void Draw(const TDrawSpec& parentSpec, int32_t depth) override;
    // Placed around the frame's registration point unless the sprite's spec anchors at
    // its own origin; the origin keeps the registration point afterwards.
    void GetBounds(TRect& bounds, const TDrawSpec& parentSpec, int32_t depth) override;
    bool HitTest(
        const TPoint& point, const TDrawSpec& parentSpec, int32_t alphaThreshold, int32_t depth) override;
    // A new animated texture starts at frame 0; removing the texture keeps the frame.
    void SetTexture(std::shared_ptr<TTexture> texture) override;

    // From -1 (nothing) up; values below -1 are ignored. A frame past the texture's last
    // is kept but not shown.
    virtual void SetFrame(int32_t frame);
    virtual int32_t GetFrame() const { return m_frame; }
    // 1 without an animated texture.
    virtual int32_t GetFrameCount();

protected:
    explicit TAnimatedSprite(int32_t layer);

private:
    void SelectFrame();
    // The stored frame is one of the texture's frames.
    bool HasFrame();

    int32_t m_frame = 0;
    std::shared_ptr<TAnimatedTexture> m_animatedTexture;
};

} // namespace Velt
