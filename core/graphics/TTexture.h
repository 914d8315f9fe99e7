#pragma once

#include "core/foundation/TRect.h"
#include "core/foundation/TString.h"
#include "core/foundation/TVec2.h"
#include "core/graphics/assets/TAsset.h"

#include <cstdint>
#include <memory>

namespace Velt {

class TDeviceTexture;
class TDrawSpec;

// The abstract drawable image: an asset that can be drawn with a draw spec,
// sized, locked and queried. The base class owns the geometry that every kind of texture
// shares: how a draw spec becomes the corners and texture coordinates of a quad.
class TTexture : public TAsset {
public:
    // Lock modes.
    static constexpr int kLockReadWrite = 0;
    static constexpr int kLockReadOnly = 1;
    static constexpr int kLockWriteAll = 2;

    VG_DECLARE_CLASS(TTexture);

    virtual void DrawSprite(const TDrawSpec& spec) = 0;
    // Draws the image at a point, scaled, then turned by rotation radians about its
    // anchor; only inside a 2D block.
    virtual void Draw(float x, float y, float alpha, float scale, float rotation, uint32_t flags);
    virtual void CopyTo(int32_t x, int32_t y, const TRect* source, std::shared_ptr<TTexture> destination) = 0;
    // pitch is counted in pixels.
    virtual bool Lock(uint32_t*& pixels, uint32_t& pitch, int mode) = 0;
    virtual void Unlock() = 0;
    virtual bool IsLocked() const { return false; }
    virtual uint32_t GetWidth() = 0;
    virtual uint32_t GetHeight() = 0;
    virtual TString GetFileName() = 0;
    // The texture lives in the slow pool, which cannot be drawn.
    virtual bool IsSlow() = 0;
    virtual bool IsRenderTarget() = 0;
    virtual bool HasAlpha() = 0;
    virtual void Clear() = 0;
    // Writes the image to a file; quality applies to lossy formats.
    virtual bool Save(const TString& path, float quality) = 0;
    // The four corners (fan order) and, when uv is not null, the texture-coordinate
    // rectangle {top-left, bottom-right} of a draw.
    virtual void GetQuad(const TDrawSpec& spec, TVec2 corners[4], TVec2* uv);
    // The image is stored turned by a quarter turn (atlas packing).
    virtual bool IsRotated() { return false; }
    // The image must not be turned when packed.
    virtual bool IsNoRotate() { return false; }
    // The picture's place in its device texture: {origin u, origin v, extent u, extent v}.
    // False when the picture fills its texture.
    virtual bool GetUvRect(float uvRect[4], bool& rotated) = 0;
    // The device texture that stores the pixels (a proxy's is its parent's); null for a
    // texture without one or while it has none.
    virtual TDeviceTexture* GetDeviceTexture() { return nullptr; }

    // The texture registered under exactly this name, or a new image texture loading it.
    static std::shared_ptr<TTexture> Get(const TString& name);
    // The texture registered under image + "." + mask, or a new image texture with the
    // mask's red channel as its alpha.
    static std::shared_ptr<TTexture> GetWithMask(const TString& image, const TString& mask);
    // A registered, cleared blank texture; usage 1 makes a render target. Null on failure.
    static std::shared_ptr<TTexture> CreateBlank(int width, int height, bool alpha, int usage);

    // Makes every flip mirror the image inside its own box (the start-up setting
    // "noflipcenter").
    static void SetNoFlipCenter(bool enabled);
    static bool IsNoFlipCenter();
    // The largest texture side the engine uses.
    static uint32_t GetMaxTextureSize() { return 2048; }

protected:
    // value / size as a texture coordinate; 0 rather than infinite over a texture without a
    // size of its own (a proxy over a proxy).
    static float Fraction(int32_t value, uint32_t size)
    {
        return size != 0 ? float(value) / float(size) : 0.0f;
    }

private:
    friend class TProxyTexture;
    // A proxy's own reference to its parent, set by the proxy, so that finding the storage
    // a draw uses costs no virtual call; null for every texture that is not a proxy.
    const std::shared_ptr<TTexture>* m_proxyParent = nullptr;
};

} // namespace Velt
