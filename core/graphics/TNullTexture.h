#pragma once

#include "core/graphics/TTexture.h"

namespace Velt {

// The single do-nothing texture, held by the renderer's state when no texture is set, so
// that texture operations never meet an empty pointer.
class TNullTexture : public TTexture {
public:
    VG_DECLARE_CLASS(TNullTexture);
    // The instance, created on the first call; it lives until the process ends.
    static std::shared_ptr<TTexture> GetInstance();

    void DrawSprite(const TDrawSpec&) override {}
    void CopyTo(int32_t, int32_t, const TRect*, std::shared_ptr<TTexture>) override {}
    bool Lock(uint32_t*&, uint32_t&, int) override { return false; }
    void Unlock() override {}
    uint32_t GetWidth() override { return 0; }
    uint32_t GetHeight() override { return 0; }
    TString GetFileName() override { return TString(); }
    bool IsSlow() override { return false; }
    bool IsRenderTarget() override { return false; }
    bool HasAlpha() override { return false; }
    void Clear() override {}
    bool Save(const TString&, float) override { return false; }
    bool IsNoRotate() override { return true; }
    bool GetUvRect(float[4], bool&) override { return false; }
};

} // namespace Velt
