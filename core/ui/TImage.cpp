/*
 * Turns a texture and some style keys into a window that takes its size from the picture and draws
 * it as one sprite. Init reads the keys, chooses texture and scale and hands both to SetTexture,
 * which sizes the window. Draw later uses the same scale and rotation, so the size and the picture
 * agree as long as changes go through SetTexture and SetRotate.
 */
#include "core/ui/TImage.h"

#include "core/foundation/TMat3.h"
#include "core/foundation/TPlatform.h"
#include "core/foundation/TVec2.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TTexture.h"
#include "core/ui/TWindowManager.h"
#include "core/ui/TWindowStyle.h"

namespace Velt {

namespace {

const float kQuarterTurn = 1.5707964f;

int RoundToPixels(float value)
{
    // The cast truncates, so adding a half rounds to nearest for values from 0 up: 10.5 gives 11,
    // 10.4 gives 10.
    return static_cast<int>(value + 0.5f);
}

} // namespace

VG_DEFINE_FACTORY_CLASS(TImage, TWindow);

TImage::TImage(bool passive)
{
    if (passive) {
        AddConstructionFlags(kFlagPassive);
    }
    AddConstructionFlags(kFlagCovers);
}

TImage::~TImage() = default;

TString TImage::NameWithOptions(const TString& name, bool alpha, bool mipmap)
{
    // Options follow a single "?", each with its own comma: both flags give "name?alpha,mipmap,",
    // mipmap alone gives "name?mipmap,".
    TString result = name;
    if (alpha) {
        result += "?alpha,";
    }
    if (mipmap) {
        if (!alpha) {
            result += "?";
        }
        result += "mipmap,";
    }
    return result;
}

float TImage::AutoScale(int displayWidth, int displayHeight, int width, int height)
{
    const float widthRatio = width != 0 ? float(displayWidth) / float(width) : 1.0f;
    const float heightRatio = height != 0 ? float(displayHeight) / float(height) : 1.0f;
    // On a 1920x1080 display a 1024x768 picture gets the height ratio 1.41; a 2000x1200 one has
    // height ratio 0.9, so it gets the width ratio 0.96.
    return heightRatio > 1.0f ? heightRatio : widthRatio;
}

void TImage::Init(TWindowStyle& style)
{
    const TString image = style.GetString("image", TString());
    const TString mask = style.GetString("mask", TString());
    float scale = static_cast<float>(style.GetNumber("scale", 1.0));
    const bool alpha = style.GetBool("alpha", false);
    const bool mipmap = style.GetBool("mipmap", false);
    if (style.GetBool("hflip", false)) {
        m_drawFlags |= TDrawSpec::kMirrorHorizontally;
    }
    if (style.GetBool("vflip", false)) {
        m_drawFlags |= TDrawSpec::kMirrorVertically;
    }
    m_rotate = style.GetBool("rotate", false);

    if (alpha) {
        SetFlags(GetFlags() & ~std::uint32_t(kFlagCovers));
    }
    std::shared_ptr<TTexture> texture;
    if (!image.IsEmpty()) {
        const TString name = NameWithOptions(image, alpha, mipmap);
        if (!mask.IsEmpty()) {
            texture = TTexture::GetWithMask(name, mask);
        } else {
            texture = TTexture::Get(name);
            if (texture != nullptr && texture->HasAlpha()) {
                SetFlags(GetFlags() & ~std::uint32_t(kFlagCovers));
            }
        }
    }
    // An explicit "scale" other than 1 wins over "autoscale".
    if (texture != nullptr && scale == 1.0f && style.GetBool("autoscale", false)) {
        int displayWidth = 0;
        int displayHeight = 0;
        if (TPlatform* platform = TPlatform::GetInstance()) {
            platform->GetDisplayMode(&displayWidth, &displayHeight, nullptr, nullptr, nullptr);
        }
        scale = AutoScale(displayWidth, displayHeight, int(texture->GetWidth()), int(texture->GetHeight()));
    }
    // Must come before the base Init, or the texture's size would overwrite the layout from the
    // style.
    SetTexture(texture, scale);
    TWindow::Init(style);
}

void TImage::SetTexture(std::shared_ptr<TTexture> texture, float scale)
{
    m_texture = std::move(texture);
    m_scale = scale;
    if (m_texture != nullptr) {
        ApplyTextureSize();
    }
    if (TWindowManager* manager = GetWindowManager()) {
        manager->SetDirty();
    }
}

void TImage::SetRotate(bool rotate)
{
    if (rotate == m_rotate) {
        return;
    }
    m_rotate = rotate;
    if (m_texture != nullptr) {
        ApplyTextureSize();
    }
}

void TImage::ApplyTextureSize()
{
    const int width = RoundToPixels(float(m_texture->GetWidth()) * m_scale);
    const int height = RoundToPixels(float(m_texture->GetHeight()) * m_scale);
    // A 100x40 texture at scale 0.5 gives a 50x20 window, or 20x50 when turned.
    if (m_rotate) {
        SetSize(height, width);
    } else {
        SetSize(width, height);
    }
}

void TImage::Draw()
{
    if (m_texture == nullptr) {
        return;
    }
    TRenderer& renderer = *TRenderer::GetInstance();
    // End2d runs only if this call opened the 2D pass; a pass that was already open stays open for
    // its owner.
    const bool began = renderer.Begin2d();
    TDrawSpec spec(TVec2(0.0f, 0.0f), m_alpha, m_scale, m_drawFlags | TDrawSpec::kAnchorAtOrigin);
    if (m_rotate) {
        // The pivot is the picture's bottom left corner, in unscaled texture pixels because the
        // scale travels separately in the spec; it lets the turned picture land on the swapped
        // rectangle instead of beside it.
        spec.origin = TVec2(0.0f, float(m_texture->GetHeight()));
        spec.transform.Rotate(kQuarterTurn);
    }
    m_texture->DrawSprite(spec);
    if (began) {
        renderer.End2d();
    }
}

} // namespace Velt
