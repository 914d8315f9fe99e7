#pragma once

#include "core/graphics/TTexture.h"

#include <cstdint>

namespace Velt {

// A texture that stands for a rectangle (the region) of a parent surface texture: every
// atlas image and every frame of an animated texture. It has its own name, size and
// registration, and draws through its parent. The region may hold the image turned a
// quarter turn counter-clockwise (atlas packing): it is then the image's height wide and
// its width tall, and the proxy turns it back, so users never see the turn.
//
// Created loaded and registered; it keeps its parent alive.
class TProxyTexture : public TTexture {
public:
    VG_DECLARE_CLASS(TProxyTexture);
    // A proxy over region of parent, registered with the asset manager under name and its
    // short forms (without options, without extension). The option "norotate" after a
    // "?" keeps the image upright in atlases. Null when parent is null.
    static std::shared_ptr<TTexture> Create(
        const TString& name, const TRect& region, std::shared_ptr<TTexture> parent, bool rotated);
    // The texture registered under exactly this name, or null.
    static std::shared_ptr<TTexture> Find(const TString& name);

    ~TProxyTexture() override;

    // A source rectangle is in the proxy's own upright pixels.
    void DrawSprite(const TDrawSpec& spec) override;
    void CopyTo(int32_t, int32_t, const TRect*, std::shared_ptr<TTexture>) override {}
    // A proxy has no pixels of its own to lock: a picture whose pixels are read back stays
    // a texture of its own.
    bool Lock(uint32_t*&, uint32_t&, int) override { return false; }
    void Unlock() override {}
    uint32_t GetWidth() override;
    uint32_t GetHeight() override;
    TString GetFileName() override { return m_fileName; }
    bool IsSlow() override { return m_parent->IsSlow(); }
    bool IsRenderTarget() override { return m_parent->IsRenderTarget(); }
    bool HasAlpha() override { return m_parent->HasAlpha(); }
    void Clear() override {}
    bool Save(const TString&, float) override { return false; }
    void GetQuad(const TDrawSpec& spec, TVec2 corners[4], TVec2* uv) override;
    bool IsRotated() override { return m_rotated; }
    bool IsNoRotate() override { return m_noRotate; }
    // The region in the parent's texture coordinates, and the rotated flag.
    bool GetUvRect(float uvRect[4], bool& rotated) override;
    TDeviceTexture* GetDeviceTexture() override
    {
        return m_parent != nullptr ? m_parent->GetDeviceTexture() : nullptr;
    }
    void GetTextureSize(uint32_t& width, uint32_t& height);
    void OnLoaded() {}

    const std::shared_ptr<TTexture>& GetParent() const { return m_parent; }
    // The parent when the texture is a proxy, else null. The reference stays valid while
    // the texture lives (a proxy never changes its parent); copy it to keep the parent.
    static const std::shared_ptr<TTexture>& GetParentOf(const TTexture& texture)
    {
        return texture.m_proxyParent != nullptr ? *texture.m_proxyParent : s_noParent;
    }
    // The texture whose storage a draw with this texture really loads: a proxy stands for its
    // parent, a texture with device storage (a surface texture) for itself, an animated texture
    // for the parent of its current frame when that frame is a proxy (the frame is left in
    // frame, which keeps it while the answer is used). Anything else has none (null). The
    // answer is a reference held by the texture or the frame, not a copy. The cheap questions
    // come first: most draws use a surface texture or a proxy.
    static const std::shared_ptr<TTexture>& StorageOf(
        const std::shared_ptr<TTexture>& texture, std::shared_ptr<TTexture>& frame);
    const TRect& GetRegion() const { return m_region; }

private:
    TProxyTexture() { m_proxyParent = &m_parent; }

    static const std::shared_ptr<TTexture> s_noParent;

    std::shared_ptr<TTexture> m_parent;
    float m_uvRect[4] = {0, 0, 0, 0}; // origin u, origin v, extent u, extent v
    TRect m_region;
    bool m_rotated = false;
    bool m_noRotate = false;
    TString m_fileName;
};

} // namespace Velt
