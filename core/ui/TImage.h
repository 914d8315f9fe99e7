#pragma once

#include "core/ui/TWindow.h"

#include <cstdint>
#include <memory>

namespace Velt {

class TTexture;

// The window that shows one texture (a backdrop, a picture, an icon). It takes the texture's
// size times its scale, each side rounded to the nearest pixel, with width and height swapped
// when the picture is turned a quarter turn. It counts as opaque (kFlagCovers) unless its
// texture has alpha. A missing texture draws nothing and keeps the size the layout gives. The
// window type "Bitmap" makes a passive image. Main thread only.
class TImage : public TWindow {
public:
    VG_DECLARE_FACTORY_CLASS(TImage);

    explicit TImage(bool passive = true);
    ~TImage() override;

    // Keys "image", "mask", "scale", "alpha", "mipmap", "hflip", "vflip", "rotate" and
    // "autoscale", then the base layout keys, so that "w" and "h" win over the texture's size.
    void Init(TWindowStyle& style) override;
    void Draw() override;

    // Stores both; a texture sizes the window (a null one leaves the size alone).
    void SetTexture(std::shared_ptr<TTexture> texture, float scale);
    const std::shared_ptr<TTexture>& GetTexture() const { return m_texture; }
    float GetScale() const { return m_scale; }
    // TDrawSpec flag bits ORed into every draw (0x11 mirrors horizontally, 0x12 vertically).
    void SetDrawFlags(std::uint32_t flags) { m_drawFlags = flags; }
    std::uint32_t GetDrawFlags() const { return m_drawFlags; }
    // Turns the picture a quarter turn and sizes the window again.
    void SetRotate(bool rotate);
    bool IsRotated() const { return m_rotate; }

    // The scale at which a width x height picture fills a display: the height ratio when it
    // is above 1, else the width ratio (a side of 0 counts ratio 1).
    static float AutoScale(int displayWidth, int displayHeight, int width, int height);
    // The image name with the texture options of the "alpha" and "mipmap" keys.
    static TString NameWithOptions(const TString& name, bool alpha, bool mipmap);

private:
    void ApplyTextureSize();

    std::shared_ptr<TTexture> m_texture;
    float m_scale = 1.0f;
    float m_alpha = 1.0f;
    std::uint32_t m_drawFlags = 0;
    bool m_rotate = false;
};

} // namespace Velt
