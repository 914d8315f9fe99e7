#pragma once

#include "core/graphics/TTextureData.h"
#include "core/graphics/device/RenderDeviceTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Velt {

class TDeviceSurface;
class TDeviceTexture;
class TRenderDevice;

// Texture data on the graphics device: chooses the size and kind of the device texture,
// creates it, converts engine pixels into the texture's format and back, locks, copies,
// clears, and releases and restores the texture around a device loss.
//
// Device work takes the renderer mutex, which the main thread holds for a whole draw
// block, so a load on the loader thread waits for the end of the frame. On the loader
// thread, while the loader's discard flag is set (a display-mode change or device reset
// made the work worthless), uploads, copies, clears and render-target locks do nothing
// and fail, so that a load racing a reset never touches the new device.
class TDxTextureData : public TTextureData {
public:
    TDxTextureData() = default;
    ~TDxTextureData() override;

    // Answers whether textures of a format can be made with the usage bits.
    using TFormatCheck = std::function<bool(TDeviceFormat format, uint32_t usage)>;

    // Chooses the formats of alpha textures, render targets and opaque textures among the
    // candidates the device accepts; false unless all three were found. Once per device
    // (creation and reset).
    static bool ChooseTextureFormats(const TRenderDevice& device);
    // Whether a device with this format check offers all three formats; chooses nothing,
    // so that a device can be judged before it is made.
    static bool HasTextureFormats(const TFormatCheck& accepts);
    static TDeviceFormat GetAlphaFormat();
    static TDeviceFormat GetRenderTargetFormat();
    static TDeviceFormat GetOpaqueFormat();

    // The device texture size for a picture: unless slow, each side is raised to a power
    // of two (at least 2) when the device needs that, then both sides become the larger
    // when it needs square textures.
    static void ComputeTextureSize(const TDeviceCaps& caps, bool slow, int32_t width, int32_t height,
        int32_t& textureWidth, int32_t& textureHeight);
    // Converts and writes a picture into level 0 of a texture.
    static bool UploadPixels(TDeviceTexture& texture, int32_t width, int32_t height, bool alpha, bool discard,
        const uint32_t* pixels);

    // Level 0 of the device texture, or null.
    std::shared_ptr<TDeviceSurface> GetSurface();
    TDeviceTexture* GetDeviceTexture() const { return m_texture.get(); }
    uint32_t GetLevelCount() const { return m_levelCount; }

    // TTextureData
    void ReleaseDeviceObjects() override;
    void Restore() override;
    bool Upload(int32_t width, int32_t height, const uint32_t* pixels) override;
    bool Allocate(int32_t width, int32_t height, bool clear) override;
    void CopyTo(int32_t x, int32_t y, const TRect* source, std::shared_ptr<TTexture> destination) override;
    void Clear() override;
    bool Lock(uint32_t*& pixels, uint32_t& pitch, int mode) override;
    void Unlock() override;
    void PreLoad() override;
    bool PreLoadPart(std::size_t bytes) override;

private:
    bool LockTexture(const TSurfaceDesc& desc, int mode, uint32_t*& pixels, uint32_t& pitch);
    bool LockRenderTarget(const TSurfaceDesc& desc, uint32_t*& pixels, uint32_t& pitch);
    bool MakeReadbackSurface(TRenderDevice& device, const TSurfaceDesc& desc);
    // Fills the conversion copy from a locked level; false (copy freed) when the format
    // cannot be read.
    bool FillLockCopy(const TSurfaceDesc& desc, const TLockedRect& locked, bool extract);
    void FreeLockCopy();

    std::shared_ptr<TDeviceTexture> m_texture;
    uint32_t m_levelCount = 0;
    std::vector<uint32_t> m_lockCopy; // conversion copy of level 0 while locked
    bool m_hasLockCopy = false;
    uint32_t m_lockWidth = 0; // level-0 size of the current lock
    uint32_t m_lockHeight = 0;
    bool m_readOnlyLock = false;
    std::shared_ptr<TDeviceSurface> m_readbackSurface;
};

} // namespace Velt
