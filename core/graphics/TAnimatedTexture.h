#pragma once

#include "core/foundation/TMat3.h"
#include "core/foundation/TPoint.h"
#include "core/foundation/TRect.h"
#include "core/graphics/TTexture.h"

#include <memory>

namespace Velt {

class TKeyFramedAnimation;
struct TAnimatedTextureData;

// A texture showing one frame of an animation description: the description names a
// source image (a sheet of frames, with an optional mask), the texture loads it once and
// makes one proxy texture per frame over its rectangle, and draws the frame chosen with
// SetFrame with the frame's registration point, transform and alpha. It does not advance
// by itself; the description's timelines are key-framed animations that others play.
//
// Name options after "?": "keepsurface" (for the atlas), "proxyload" (no load queued and
// no frame textures made: the atlas supplies them), "norotate", "image=<file>" (replaces
// the description's image), "mask=<file>" (must exist). All options also reach the
// source image.
//
// Loaded on the loader thread; every accessor that needs the data loads and waits first.
class TAnimatedTexture : public TTexture {
public:
    VG_DECLARE_CLASS(TAnimatedTexture);

    // The texture of that name: null when "<name>.xml" does not exist or a "mask=" image
    // cannot be found; the registered one when there is one; else a new one.
    static std::shared_ptr<TAnimatedTexture> Get(const TString& name, bool wait);
    // Always a new texture, registered under its name and its short forms, and queued for
    // loading unless "proxyload".
    static std::shared_ptr<TAnimatedTexture> Create(const TString& name, bool wait);
    // Makes the asset manager hand ".xml" and ".anm" files to Get.
    static void RegisterAssetCreators();

    explicit TAnimatedTexture(const TString& name);
    ~TAnimatedTexture() override;

    void ReleaseDeviceObjects() override;
    void RestoreDeviceObjects() override;
    bool Process() override;

    void DrawSprite(const TDrawSpec& spec) override;
    // Unlike a plain texture it draws outside a 2D block too.
    void Draw(float x, float y, float alpha, float scale, float rotation, uint32_t flags) override;
    void CopyTo(int32_t x, int32_t y, const TRect* source, std::shared_ptr<TTexture> destination) override;
    bool Lock(uint32_t*& pixels, uint32_t& pitch, int mode) override;
    void Unlock() override;
    // The current frame's size; 0 without one.
    uint32_t GetWidth() override;
    uint32_t GetHeight() override;
    TString GetFileName() override;
    bool IsSlow() override;
    bool IsRenderTarget() override;
    bool HasAlpha() override;
    void Clear() override;
    bool Save(const TString& path, float quality) override;
    bool IsRotated() override;
    bool IsNoRotate() override;
    bool GetUvRect(float uvRect[4], bool& rotated) override;

    int GetFrameCount();
    // Selects a frame from -1 (nothing) to the frame count - 1; other values are ignored.
    void SetFrame(int frame);
    // The frame's registration point; (0, 0) for a frame that does not exist.
    TPoint GetFrameRegPoint(int frame);
    // The frame's rectangle in the source image; the zero rectangle for a frame that does
    // not exist.
    TRect GetFrameRect(int frame);
    // The frame's own transform; false when it has none or does not exist.
    bool GetFrameTransform(int frame, TMat3& transform);
    std::shared_ptr<TTexture> GetCurrentFrameTexture();
    // The sheet of frames once the load has ended well, without loading; null before, after
    // a failed load, and when an atlas supplies the frames.
    std::shared_ptr<TTexture> GetSheet() const;
    // The timeline of exactly that name, or null.
    std::shared_ptr<TKeyFramedAnimation> GetTimeline(const TString& name);
    // Loads and waits when the texture is not loaded yet.
    void EnsureLoaded();

    // The description readers; true on success. On failure the description may be partly
    // filled.
    bool ReadAnimationFile(const TString& path);
    bool ReadBinaryAnimationFile(const TString& path);
    // The timeline "main" showing every frame once, 50 ms each.
    void BuildDefaultTimeline();

    // For the texture atlas.
    TAnimatedTextureData& GetData() { return *m_data; }

private:
    bool LoadDescription(const TString& imageOverride, const TString& maskOverride);
    bool ReadDescriptionFile(const TString& path);
    bool LoadSourceImage();
    void CreateFrameTextures();
    void ApplyNameOptions();
    // Makes this texture the owner of every timeline it holds.
    void AdoptTimelines();

    std::unique_ptr<TAnimatedTextureData> m_data;
};

} // namespace Velt
