#pragma once

#include "core/foundation/TRect.h"
#include "core/foundation/TString.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Velt {

class TTexture;

// The pixel storage behind a surface texture: the picture's size, the device texture's
// size and where the picture sits in it, the kind of texture (flags) and, with
// keep-pixels, the decoded picture kept for restoring after a device loss. Pixels in
// memory are 32-bit 0xAARRGGBB values, rows of image-width pixels. The surface texture
// reads and writes the fields directly; the device work is the implementation's.
class TTextureData {
public:
    // flags
    static constexpr uint8_t kUvScaled = 1; // the picture does not fill the texture
    static constexpr uint8_t kRenderTarget = 2;
    static constexpr uint8_t kAlpha = 4;
    static constexpr uint8_t kAlphaFromFile = 8;
    static constexpr uint8_t kMipmap = 16;
    static constexpr uint8_t kSlow = 32; // system memory: can be read, not drawn
    static constexpr uint8_t kDynamic = 64;
    static constexpr uint8_t kKeepPixels = 128;
    // flags2
    static constexpr uint8_t kBlank = 1;
    static constexpr uint8_t kLocked = 2;
    static constexpr uint8_t kNoRotate = 4;

    // Lock modes.
    static constexpr int kLockReadWrite = 0;
    static constexpr int kLockReadOnly = 1;
    static constexpr int kLockWriteAll = 2;

    TTextureData() = default;
    TTextureData(const TTextureData&) = delete;
    TTextureData& operator=(const TTextureData&) = delete;
    virtual ~TTextureData() = default;

    // Drops the device texture (device loss).
    virtual void ReleaseDeviceObjects() = 0;
    // Builds it again after the device came back.
    virtual void Restore() = 0;
    // Writes a picture of width x height pixels into the texture.
    virtual bool Upload(int32_t width, int32_t height, const uint32_t* pixels) = 0;
    // Records the picture size, sizes and creates the device texture; with clear an
    // ordinary texture starts transparent black.
    virtual bool Allocate(int32_t width, int32_t height, bool clear) = 0;
    // Copies the source rectangle (null: the whole picture) to (x, y) of the destination.
    virtual void CopyTo(int32_t x, int32_t y, const TRect* source, std::shared_ptr<TTexture> destination) = 0;
    // Fills the picture with 0.
    virtual void Clear() = 0;
    // pitch is counted in pixels; mode is one of the lock modes.
    virtual bool Lock(uint32_t*& pixels, uint32_t& pitch, int mode) = 0;
    virtual void Unlock() = 0;
    // Asks the device to move the texture into video memory now.
    virtual void PreLoad() {}
    // PreLoad in parts of about the given bytes; true once the texture is wholly in video
    // memory or nothing is left to move (TDeviceTexture::PreLoadPart).
    virtual bool PreLoadPart(std::size_t bytes)
    {
        (void)bytes;
        PreLoad();
        return true;
    }
    // ".pvr" images exist only on another platform: always refused, with a log line.
    virtual bool LoadPvr(const TString& file, const TString& mask);

    bool HasFlag(uint8_t flag) const { return (flags & flag) != 0; }
    void SetFlag(uint8_t flag, bool on) { flags = on ? uint8_t(flags | flag) : uint8_t(flags & ~flag); }
    bool HasFlag2(uint8_t flag) const { return (flags2 & flag) != 0; }
    void SetFlag2(uint8_t flag, bool on) { flags2 = on ? uint8_t(flags2 | flag) : uint8_t(flags2 & ~flag); }

    TString fileName; // empty for blank textures
    TString maskName;
    // The picture's size. The loader thread writes it while a texture loads, and the main
    // thread may ask the texture for it meanwhile (GetWidth of a texture still loading):
    // each side is published on its own, and reads 0 until its load has set it.
    std::atomic<int32_t> imageWidth{0};
    std::atomic<int32_t> imageHeight{0};
    int32_t textureWidth = 0;
    int32_t textureHeight = 0;
    std::vector<uint32_t> keptPixels; // empty unless keep-pixels kept a picture
    float uvOrigin[2] = {0.0f, 0.0f};
    float uvExtent[2] = {1.0f, 1.0f};
    uint8_t flags = 0;
    uint8_t flags2 = 0;
};

} // namespace Velt
