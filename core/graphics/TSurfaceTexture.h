#pragma once

#include "core/graphics/TTexture.h"

#include <cstddef>
#include <memory>

namespace Velt {

class TDeviceTexture;
class TDxTextureData;
class TMutex;

// The ordinary image texture: a texture whose pixels live in one texture-data object. It
// is made by name from an image file (".png", ".jpg", ".jp2"; ".pvr" files are found but
// refused), optionally with a mask image that supplies its alpha, and loaded on the
// background loader; or blank, for render targets, captures and atlas pages; and it is
// the parent of proxy textures.
//
// Textures made by name are shared through the asset manager's weak registry. Options
// after "?" in the name: "slow" or "simple" (system memory: lockable and copyable, never
// drawn, no size limit), "norotate", "noalpha", "alpha", "mipmap", "mask=<image>",
// "noqueue" (neither shared nor queued: loaded when first needed). A picture over 2048
// pixels on a side fails unless it is slow or the setting "autoslow" makes it slow.
class TSurfaceTexture : public TTexture {
public:
    // Usage kinds of CreateBlank.
    static constexpr int kUsageRenderTarget = 1;
    static constexpr int kUsageDynamic = 2;
    static constexpr int kUsageSlow = 3;
    static constexpr int kUsageKeepPixels = 4;
    static constexpr int kUsageKeepPixelsDynamic = 5;

    VG_DECLARE_CLASS(TSurfaceTexture);

    // The texture of an image name (queued for loading unless "noqueue"); with wait it is
    // loaded first, and a failed load gives null. Null when no image file answers the name
    // or another kind of texture holds it.
    static std::shared_ptr<TTexture> Get(const TString& name, bool wait);
    // The image with the mask's red channel as its alpha; without wait it loads on first use.
    static std::shared_ptr<TTexture> GetWithMask(const TString& image, const TString& mask, bool wait);
    // A new, unloaded texture; unless unregistered it is registered under name, or under
    // a key made from its address when name is empty.
    static std::shared_ptr<TSurfaceTexture> Create(const TString& name, bool unregistered);
    // A loaded texture without picture, width x height; null when its storage can not be
    // made.
    static std::shared_ptr<TTexture> CreateBlank(
        int width, int height, bool alpha, int usage, bool unregistered, bool clear);
    // The image file for a name: a name whose file exists stands for itself when it is an
    // image file; a name without extension takes the first of ".pvr", ".jpg", ".png",
    // ".jp2" that exists. Options after "?" are kept. Empty when nothing answers.
    static TString ResolveImageFile(const TString& name);
    // Makes the asset manager hand image files to Get.
    static void RegisterAssetCreators();

    ~TSurfaceTexture() override;

    void ReleaseDeviceObjects() override;
    // A texture read from a file and not keeping its pixels reads the file again.
    void RestoreDeviceObjects() override;
    bool Process() override;

    void DrawSprite(const TDrawSpec& spec) override;
    // Copies a rectangle of the picture to (x, y) of the destination's storage. Does
    // nothing on the main thread inside a draw block.
    void CopyTo(int32_t x, int32_t y, const TRect* source, std::shared_ptr<TTexture> destination) override;
    // A locked texture holds the renderer mutex until Unlock. Render targets can only be
    // read.
    bool Lock(uint32_t*& pixels, uint32_t& pitch, int mode) override;
    void Unlock() override;
    bool IsLocked() const override;
    uint32_t GetWidth() override;
    uint32_t GetHeight() override;
    TString GetFileName() override;
    bool IsSlow() override;
    bool IsRenderTarget() override;
    bool HasAlpha() override;
    void Clear() override;
    // ".jpg" (with quality 0 to 1) or ".png" files.
    bool Save(const TString& path, float quality) override;
    bool IsNoRotate() override;
    bool GetUvRect(float uvRect[4], bool& rotated) override;
    TDeviceTexture* GetDeviceTexture() override;
    // Once the picture is loaded, makes its device texture ready to draw with now (the
    // device's own texture made and filled), so that its first draw costs what any other
    // does; before that, and where the device makes its textures elsewhere, nothing.
    // Main thread.
    void PreLoad();
    // PreLoad in parts of about the given bytes of pixels, so that a large picture's move
    // into video memory spreads over several calls; true once the picture is ready to draw
    // or cannot be made ready (not loaded). A draw in between moves the rest first. Main
    // thread.
    bool PreLoadPart(std::size_t bytes);
    // The size of the device texture, at least the picture's.
    virtual void GetTextureSize(uint32_t& width, uint32_t& height);
    // After every successful load and after CreateBlank.
    virtual void OnLoaded() {}

    TDxTextureData& GetData() { return *m_data; }

private:
    TSurfaceTexture();

    void LoadIfNotLoaded();
    void UpdateUvScale();

    std::unique_ptr<TDxTextureData> m_data;
    TMutex* m_lockMutex = nullptr; // the renderer mutex held by a lock
};

// The surface texture that stores a texture's pixels: the texture itself, or the parent of
// a proxy (through proxies of proxies); null for any other texture.
std::shared_ptr<TSurfaceTexture> GetSurfaceOf(const std::shared_ptr<TTexture>& texture);
TSurfaceTexture* GetSurfaceOf(TTexture& texture);

} // namespace Velt
