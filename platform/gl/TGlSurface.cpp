/*
 * Gives one class several kinds of surface: each factory fills a description, constructs the
 * surface with its kind and then sets the fields that kind needs. Locking goes by the kind: a
 * texture level passes the call to its texture, a memory surface hands out its own pixels, and the
 * others refuse. A depth buffer gets its renderbuffer from the first GetRenderbuffer call on the
 * context thread, and DropGlObjects hands it to the link for deletion.
 */
#include "platform/gl/TGlSurface.h"

#include "platform/gl/TGlContextLink.h"
#include "platform/gl/TGlTexture.h"

#include <epoxy/gl.h>

namespace Velt {

std::shared_ptr<TGlSurface> TGlSurface::ForTextureLevel(std::shared_ptr<TGlTexture> texture, uint32_t level)
{
    TSurfaceDesc desc;
    texture->GetLevelDesc(level, desc);
    auto surface = std::make_shared<TGlSurface>(TKind::kTextureLevel, desc);
    // The surface shares ownership of the texture, so the forwarded locks keep a live target for
    // as long as the surface exists.
    surface->m_texture = std::move(texture);
    surface->m_level = level;
    return surface;
}

std::shared_ptr<TGlSurface> TGlSurface::ForBackBuffer(
    uint32_t framebuffer, uint32_t width, uint32_t height, int samples)
{
    TSurfaceDesc desc;
    desc.format = TDeviceFormat::kX8R8G8B8;
    desc.usage = kUsageRenderTarget;
    desc.width = width;
    desc.height = height;
    auto surface = std::make_shared<TGlSurface>(TKind::kBackBuffer, desc);
    surface->m_framebuffer = framebuffer;
    surface->m_samples = samples;
    return surface;
}

std::shared_ptr<TGlSurface> TGlSurface::ForDepthStencil(
    std::shared_ptr<TGlContextLink> link, uint32_t width, uint32_t height, TDeviceFormat format)
{
    TSurfaceDesc desc;
    desc.format = format;
    desc.usage = kUsageDepthStencil;
    desc.width = width;
    desc.height = height;
    auto surface = std::make_shared<TGlSurface>(TKind::kDepthStencil, desc);
    surface->m_link = std::move(link);
    return surface;
}

std::shared_ptr<TGlSurface> TGlSurface::ForBackBufferDepth(uint32_t width, uint32_t height)
{
    TSurfaceDesc desc;
    desc.format = TDeviceFormat::kD32;
    desc.usage = kUsageDepthStencil;
    desc.width = width;
    desc.height = height;
    auto surface = std::make_shared<TGlSurface>(TKind::kDepthStencil, desc);
    // With no link set, DropGlObjects has nothing to delete here, and the flag makes
    // GetRenderbuffer answer 0.
    surface->m_backBufferDepth = true;
    return surface;
}

std::shared_ptr<TGlSurface> TGlSurface::ForMemory(
    uint32_t width, uint32_t height, TDeviceFormat format, TDevicePool pool)
{
    TSurfaceDesc desc;
    desc.format = format;
    desc.pool = pool;
    desc.width = width;
    desc.height = height;
    auto surface = std::make_shared<TGlSurface>(TKind::kMemory, desc);
    // One zeroed 32-bit element per pixel whatever the format; the width is widened first so that
    // the product is not computed in 32 bits.
    surface->m_pixels.assign(std::size_t(width) * height, 0);
    return surface;
}

TGlSurface::TGlSurface(TKind kind, const TSurfaceDesc& desc) : m_kind(kind), m_desc(desc)
{}

TGlSurface::~TGlSurface()
{
    DropGlObjects();
}

HRESULT TGlSurface::GetDesc(TSurfaceDesc& desc) const
{
    desc = m_desc;
    return D3D_OK;
}

HRESULT TGlSurface::LockRect(TLockedRect& locked, const TRect* rect, uint32_t flags)
{
    if (m_kind == TKind::kTextureLevel) {
        return m_texture->LockRect(m_level, locked, rect, flags);
    }
    if (m_kind != TKind::kMemory || m_locked) {
        return D3DERR_INVALIDCALL;
    }
    uint32_t left = 0;
    uint32_t top = 0;
    if (rect != nullptr) {
        // Right and bottom are exclusive, so they may equal the surface's size, and an empty
        // rectangle is accepted.
        if (rect->left < 0 || rect->top < 0 || rect->right > int32_t(m_desc.width)
            || rect->bottom > int32_t(m_desc.height) || rect->left > rect->right
            || rect->top > rect->bottom) {
            return D3DERR_INVALIDCALL;
        }
        left = uint32_t(rect->left);
        top = uint32_t(rect->top);
    }
    m_locked = true;
    // The pitch counts bytes while the pointer steps in pixels: at width 64 the pitch is 256, and
    // a rectangle at left 3, top 2 starts at element 2 * 64 + 3 = 131.
    locked.pitch = int32_t(m_desc.width * 4);
    locked.bits = m_pixels.data() + std::size_t(top) * m_desc.width + left;
    return D3D_OK;
}

HRESULT TGlSurface::UnlockRect()
{
    if (m_kind == TKind::kTextureLevel) {
        return m_texture->UnlockRect(m_level);
    }
    if (m_kind != TKind::kMemory || !m_locked) {
        return D3DERR_INVALIDCALL;
    }
    m_locked = false;
    return D3D_OK;
}

uint32_t TGlSurface::GetRenderbuffer()
{
    // TGlTexture::BindFramebuffer takes the 0 answered here as a request for the texture's own
    // depth buffer.
    if (m_kind != TKind::kDepthStencil || m_backBufferDepth || m_link == nullptr
        || !m_link->IsContextThread()) {
        return 0;
    }
    if (m_renderbuffer == 0) {
        glGenRenderbuffers(1, &m_renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, m_renderbuffer);
        // Every format other than kD16 gets 24 bits, kD32 included.
        const GLenum format
            = m_desc.format == TDeviceFormat::kD16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24;
        glRenderbufferStorage(GL_RENDERBUFFER, format, GLsizei(m_desc.width), GLsizei(m_desc.height));
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    return m_renderbuffer;
}

void TGlSurface::DropGlObjects()
{
    if (m_link != nullptr) {
        m_link->DeleteRenderbuffer(m_renderbuffer);
    }
    // A zero name lets a later GetRenderbuffer make a new renderbuffer.
    m_renderbuffer = 0;
}

} // namespace Velt
