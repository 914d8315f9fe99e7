/*
 * Computes the geometry of a textured quad and finds or creates textures by name. GetQuad chooses
 * the source rectangle, places the corners around the anchor, flips them and only then applies the
 * draw's transform, so flips act along the upright image's axes whatever its rotation. Draw packs
 * loose arguments into a spec and hands it to the derived class's DrawSprite. The lookups prefer a
 * texture registered with the asset manager and fall back to the surface texture.
 */
#include "core/graphics/TTexture.h"

#include "core/foundation/TSettingKeys.h"
#include "core/foundation/TSettings.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TSurfaceTexture.h"
#include "core/graphics/assets/TAssetManager.h"

#include <atomic>
#include <utility>

namespace Velt {

namespace {

// ApplyFlips reads this on each call, so a change affects the next quad of any texture; being
// atomic, it can be set while another thread draws.
std::atomic<bool> s_noFlipCenter{false};

// The part of the texture a draw shows and the size of the quad it covers.
struct TQuadSource {
    // In stored texture pixels, unlike width and height, which are the upright size.
    TRect rect;
    float width;
    float height;
};

TQuadSource FindSource(const TDrawSpec& spec, uint32_t textureWidth, uint32_t textureHeight)
{
    if ((spec.flags & TDrawSpec::kUseSourceRect) == 0) {
        return TQuadSource{TRect(0, 0, int32_t(textureWidth), int32_t(textureHeight)), float(textureWidth),
            float(textureHeight)};
    }
    const TRect& rect = spec.sourceRect;
    const float width = float(rect.right - rect.left);
    const float height = float(rect.bottom - rect.top);
    // The stored rectangle lies on its side: one 30 wide and 50 high covers a quad 50 wide and 30
    // high.
    if ((spec.flags & TDrawSpec::kRotatedSource) != 0) {
        return TQuadSource{rect, height, width};
    }
    return TQuadSource{rect, width, height};
}

void PlaceCorners(const TDrawSpec& spec, float w, float h, TVec2 corners[4])
{
    // Without an explicit origin the quad is centred: 100 x 40 runs from (-50, -20) to (50, 20).
    const TVec2 o = (spec.flags & TDrawSpec::kAnchorAtOrigin) != 0 ? -spec.origin : TVec2(-w / 2, -h / 2);
    const TVec2 upright[4] = {o, o + TVec2(w, 0), o + TVec2(w, h), o + TVec2(0, h)};
    // A rotated source starts the corner list one corner later, which turns the stored
    // image back upright.
    const int first = (spec.flags & TDrawSpec::kRotatedSource) != 0 ? 1 : 0;
    // With first 1 the stored top-left goes to the upright top right, and index 3 wraps round to
    // the upright top left.
    for (int i = 0; i < 4; ++i) {
        corners[i] = upright[(i + first) % 4];
    }
}

void ApplyFlips(uint32_t flags, TVec2 corners[4])
{
    const bool flipX = (flags & TDrawSpec::kFlipHorizontal) != 0;
    const bool flipY = (flags & TDrawSpec::kFlipVertical) != 0;
    // Corners 0 and 2, and 1 and 3, are diagonal opposites even after the rotated shift, so
    // swapping one coordinate mirrors the quad and keeps its box.
    if ((flags & TDrawSpec::kFlipInPlace) != 0 || s_noFlipCenter) {
        if (flipY) {
            std::swap(corners[0].y, corners[2].y);
            std::swap(corners[1].y, corners[3].y);
        }
        if (flipX) {
            std::swap(corners[0].x, corners[2].x);
            std::swap(corners[1].x, corners[3].x);
        }
        return;
    }
    // Negating mirrors about the anchor instead: a quad spanning x 10 to 30 moves to -30 to -10,
    // while a centred one keeps its box.
    for (int i = 0; i < 4; ++i) {
        if (flipY) {
            corners[i].y = -corners[i].y;
        }
        if (flipX) {
            corners[i].x = -corners[i].x;
        }
    }
}

std::shared_ptr<TTexture> FindRegisteredTexture(const TString& name)
{
    TAssetManager* manager = GetAssetManager();
    std::shared_ptr<TAsset> asset = manager != nullptr ? manager->FindAsset(name) : nullptr;
    // An asset of another kind under this name counts as not found; the check is also what makes
    // the static cast below valid.
    if (asset == nullptr || !asset->IsKindOf(&TTexture::ClassId)) {
        return nullptr;
    }
    return std::static_pointer_cast<TTexture>(asset);
}

} // namespace

VG_DEFINE_CLASS(TTexture, TAsset);

void TTexture::Draw(float x, float y, float alpha, float scale, float rotation, uint32_t flags)
{
    if (!TRenderer::GetInstance()->IsIn2d()) {
        return;
    }
    TDrawSpec spec(TVec2(x, y), alpha, scale, flags);
    if (IsSettingEnabled(TSettingKeys::kFixDrawSprite)) {
        spec.blendMode = 0; // plain alpha blending instead of the 2D effect's mode
    }
    spec.transform.Rotate(rotation);
    DrawSprite(spec);
}

void TTexture::GetQuad(const TDrawSpec& spec, TVec2 corners[4], TVec2* uv)
{
    const uint32_t textureWidth = GetWidth();
    const uint32_t textureHeight = GetHeight();
    const TQuadSource source = FindSource(spec, textureWidth, textureHeight);
    PlaceCorners(spec, source.width, source.height, corners);
    ApplyFlips(spec.flags, corners);
    for (int i = 0; i < 4; ++i) {
        corners[i] = corners[i] * spec.transform;
    }
    // Flips and rotation are carried by the corners alone, so these come straight from the stored
    // rectangle: left 64 in a texture 256 wide gives u 0.25.
    if (uv != nullptr) {
        uv[0] = TVec2(Fraction(source.rect.left, textureWidth), Fraction(source.rect.top, textureHeight));
        uv[1] = TVec2(Fraction(source.rect.right, textureWidth), Fraction(source.rect.bottom, textureHeight));
    }
}

std::shared_ptr<TTexture> TTexture::Get(const TString& name)
{
    if (std::shared_ptr<TTexture> registered = FindRegisteredTexture(name)) {
        return registered;
    }
    return TSurfaceTexture::Get(name, false);
}

std::shared_ptr<TTexture> TTexture::GetWithMask(const TString& image, const TString& mask)
{
    if (std::shared_ptr<TTexture> registered = FindRegisteredTexture(image + "." + mask)) {
        return registered;
    }
    return TSurfaceTexture::GetWithMask(image, mask, false);
}

std::shared_ptr<TTexture> TTexture::CreateBlank(int width, int height, bool alpha, int usage)
{
    return TSurfaceTexture::CreateBlank(width, height, alpha, usage, false, true);
}

void TTexture::SetNoFlipCenter(bool enabled)
{
    s_noFlipCenter = enabled;
}

bool TTexture::IsNoFlipCenter()
{
    return s_noFlipCenter;
}

} // namespace Velt
