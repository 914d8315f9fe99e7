#pragma once

#include "core/graphics/device/TDeviceCubeTexture.h"
#include "platform/gl/TGlDeviceResource.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Velt {

class TGlContextLink;

// A device cube texture over OpenGL. Like a plain texture, its pixels live in memory
// (engine pixels, rows from the top) and any thread may lock them; the OpenGL cube map is
// made or brought up to date on the context thread when it is bound. The device's faces
// and OpenGL's share one orientation once a face's first memory row is uploaded as
// OpenGL's first row, so a lookup with a direction finds the same texel in both.
class TGlCubeTexture : public TDeviceCubeTexture,
                       public TGlDeviceResource,
                       public std::enable_shared_from_this<TGlCubeTexture> {
public:
    TGlCubeTexture(std::shared_ptr<TGlContextLink> link, uint32_t edgeLength, uint32_t levels,
        TDeviceFormat format, TDevicePool pool);
    ~TGlCubeTexture() override;
    TGlCubeTexture(const TGlCubeTexture&) = delete;
    TGlCubeTexture& operator=(const TGlCubeTexture&) = delete;

    // TDeviceCubeTexture
    uint32_t GetLevelCount() const override { return m_levelCount; }
    HRESULT GetLevelDesc(uint32_t level, TSurfaceDesc& desc) const override;
    HRESULT LockRect(
        TCubeMapFace face, uint32_t level, TLockedRect& locked, const TRect* rect, uint32_t flags) override;
    HRESULT UnlockRect(TCubeMapFace face, uint32_t level) override;

    const std::shared_ptr<TGlContextLink>& GetLink() const { return m_link; }
    // System-memory and scratch textures can be read and written, not drawn with.
    bool CanBeBound() const;
    bool HasMipmaps() const { return m_levelCount > 1; }

    // Context thread. Binds the OpenGL cube map to the active unit, made or updated from
    // memory first.
    HRESULT Bind();
    // Context thread, after Bind. Cube lookups never wrap: they clamp at the face edges.
    void ApplySampling(uint32_t minFilter, uint32_t magFilter);

    // TGlDeviceResource
    void DropGlObjects() override;

private:
    struct TFaceLevel {
        uint32_t side = 0;
        std::vector<uint32_t> pixels;
        bool dirty = true;
        bool locked = false;
        bool readOnlyLock = false;
    };

    TFaceLevel* Find(TCubeMapFace face, uint32_t level);
    HRESULT CreateGlTexture();
    void UploadDirtyFaces();

    std::shared_ptr<TGlContextLink> m_link;
    TSurfaceDesc m_desc;
    uint32_t m_levelCount;
    std::vector<TFaceLevel> m_faces; // face after face, levels within
    mutable std::mutex m_mutex;      // guards the flags, not the pixels under a lock

    // Context thread only.
    uint32_t m_name = 0;
    uint32_t m_sampling[2] = {0, 0};
};

} // namespace Velt
