#pragma once

#include "core/graphics/device/TDeviceTexture.h"
#include "platform/gl/TGlDeviceResource.h"
#include "platform/gl/TZeroedPixels.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Velt {

class TGlContextLink;

// A device texture over OpenGL. The OpenGL context belongs to the main thread while the
// loader thread creates and fills textures, so the pixels live in memory (engine pixels,
// 0xAARRGGBB, rows from the top) and any thread may lock and change them; the OpenGL
// texture is made or brought up to date on the context thread when the texture is bound.
// Render targets keep their pixels only in OpenGL: they cannot be locked, and draw into
// a framebuffer of their own with a depth buffer of their own. A texture of one level may
// move into OpenGL in bands of rows over several PreLoadPart calls; its OpenGL texture is
// made without pixels first, and a Bind before the last band uploads the rest, so that a
// draw never shows it half moved.
class TGlTexture : public TDeviceTexture,
                   public TGlDeviceResource,
                   public std::enable_shared_from_this<TGlTexture> {
public:
    TGlTexture(std::shared_ptr<TGlContextLink> link, uint32_t width, uint32_t height, uint32_t levels,
        uint32_t usage, TDeviceFormat format, TDevicePool pool);
    ~TGlTexture() override;
    TGlTexture(const TGlTexture&) = delete;
    TGlTexture& operator=(const TGlTexture&) = delete;

    // TDeviceTexture
    uint32_t GetLevelCount() const override;
    HRESULT GetLevelDesc(uint32_t level, TSurfaceDesc& desc) const override;
    HRESULT LockRect(uint32_t level, TLockedRect& locked, const TRect* rect, uint32_t flags) override;
    HRESULT UnlockRect(uint32_t level) override;
    HRESULT GetSurfaceLevel(uint32_t level, std::shared_ptr<TDeviceSurface>& surface) override;
    // Context thread: makes the OpenGL texture, or brings it up to date, now rather than at
    // its next draw, and leaves the texture unit's binding as it was. Elsewhere, and for a
    // texture that cannot be drawn with or has nothing new, it does nothing.
    void PreLoad() override;
    // Context thread: one step of the move into OpenGL. A texture not made yet is made
    // without pixels (that step's work) unless its pixels fit in bytes, when it is made
    // whole; then each step uploads the next rows, about bytes of them, at least one. Answers
    // true once nothing is left to upload, and at once elsewhere or for a texture that
    // cannot be drawn with. Leaves the texture unit's binding as it was.
    bool PreLoadPart(std::size_t bytes) override;

    const std::shared_ptr<TGlContextLink>& GetLink() const { return m_link; }
    bool IsRenderTarget() const;
    // System-memory and scratch textures can be read and written, not drawn with.
    bool CanBeBound() const;

    // Context thread. Binds the OpenGL texture to the active unit, made or updated from
    // memory first (a level still locked keeps its previous OpenGL pixels).
    HRESULT Bind();
    // Context thread, after Bind: the texture's own wrapping and filtering.
    void ApplySampling(uint32_t wrapS, uint32_t wrapT, uint32_t minFilter, uint32_t magFilter);
    bool HasMipmaps() const { return m_glLevels > 1; }
    // Some memory level changed since the OpenGL texture was last brought up to date.
    bool NeedsUpload() const;
    // Context thread, render targets: binds the framebuffer that draws into level 0 with
    // the given depth buffer (0: the texture's own). Leaves texture unit bindings changed.
    HRESULT BindFramebuffer(uint32_t depthRenderbuffer);
    // A copy of a memory level's pixels (rows of the level's width); false for render targets.
    bool CopyLevel(uint32_t level, std::vector<uint32_t>& pixels) const;
    // The device was lost: the OpenGL objects go (context thread). Memory levels are
    // uploaded again when next bound; a render target comes back cleared.
    void DropGlObjects() override;

private:
    struct TLevel {
        uint32_t width = 0;
        uint32_t height = 0;
        TZeroedPixels pixels; // empty for render targets
        bool dirty = true;
        bool locked = false;
        bool readOnlyLock = false;
    };

    HRESULT CreateGlTexture();
    // Makes the OpenGL texture of a texture that moves in bands, without its pixels.
    HRESULT CreateEmptyGlTexture();
    // Uploads rows of level 0 from the first not yet uploaded, at most rows of them; true
    // once the level is up to date. Under the mutex, the texture bound.
    bool UploadBandLocked(uint32_t rows);
    // One level in memory that OpenGL shows as it is (no mipmaps to make).
    bool CanMoveInBands() const;
    void UploadDirtyLevels();
    void DeleteGlObjects();

    std::shared_ptr<TGlContextLink> m_link;
    TSurfaceDesc m_desc;
    std::vector<TLevel> m_levels;
    uint32_t m_glLevels = 1;
    bool m_autoGenMipmap = false;
    mutable std::mutex m_mutex; // guards the levels' flags, not the pixels under a lock
    // Rows of level 0 uploaded since it was last changed (under the mutex); the level stays
    // dirty until all are.
    uint32_t m_uploadedRows = 0;

    // Context thread only.
    uint32_t m_name = 0;
    uint32_t m_framebuffer = 0;
    uint32_t m_ownDepth = 0;
    uint32_t m_sampling[4] = {0, 0, 0, 0};
};

} // namespace Velt
