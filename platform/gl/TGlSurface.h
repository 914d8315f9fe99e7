#pragma once

#include "core/graphics/device/TDeviceSurface.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Velt {

class TGlContextLink;
class TGlTexture;

// A surface of the OpenGL device: a level of a texture, the back buffer (the framework's
// framebuffer), a depth buffer, or a block of memory that render targets are read into.
class TGlSurface : public TDeviceSurface {
public:
    enum class TKind { kTextureLevel, kBackBuffer, kDepthStencil, kMemory };

    static std::shared_ptr<TGlSurface> ForTextureLevel(std::shared_ptr<TGlTexture> texture, uint32_t level);
    static std::shared_ptr<TGlSurface> ForBackBuffer(
        uint32_t framebuffer, uint32_t width, uint32_t height, int samples);
    // A depth buffer made when first attached; the back buffer's own depth buffer is one
    // whose renderbuffer is never made (the framework's framebuffer has it).
    static std::shared_ptr<TGlSurface> ForDepthStencil(
        std::shared_ptr<TGlContextLink> link, uint32_t width, uint32_t height, TDeviceFormat format);
    static std::shared_ptr<TGlSurface> ForBackBufferDepth(uint32_t width, uint32_t height);
    static std::shared_ptr<TGlSurface> ForMemory(
        uint32_t width, uint32_t height, TDeviceFormat format, TDevicePool pool);

    TGlSurface(TKind kind, const TSurfaceDesc& desc);
    ~TGlSurface() override;
    TGlSurface(const TGlSurface&) = delete;
    TGlSurface& operator=(const TGlSurface&) = delete;

    // TDeviceSurface
    HRESULT GetDesc(TSurfaceDesc& desc) const override;
    HRESULT LockRect(TLockedRect& locked, const TRect* rect, uint32_t flags) override;
    HRESULT UnlockRect() override;

    TKind GetKind() const { return m_kind; }
    uint32_t GetWidth() const { return m_desc.width; }
    uint32_t GetHeight() const { return m_desc.height; }
    const std::shared_ptr<TGlTexture>& GetTexture() const { return m_texture; }
    uint32_t GetLevel() const { return m_level; }
    uint32_t GetFramebuffer() const { return m_framebuffer; }
    int GetSamples() const { return m_samples; }
    // Memory surfaces: width x height engine pixels.
    std::vector<uint32_t>& GetPixels() { return m_pixels; }
    // Depth buffers (context thread): the renderbuffer, made on first use; 0 for the back
    // buffer's own.
    uint32_t GetRenderbuffer();
    void DropGlObjects();

private:
    TKind m_kind;
    TSurfaceDesc m_desc;
    std::shared_ptr<TGlTexture> m_texture;
    uint32_t m_level = 0;
    uint32_t m_framebuffer = 0;
    int m_samples = 0;
    std::shared_ptr<TGlContextLink> m_link;
    bool m_backBufferDepth = false;
    uint32_t m_renderbuffer = 0;
    std::vector<uint32_t> m_pixels;
    bool m_locked = false;
};

} // namespace Velt
