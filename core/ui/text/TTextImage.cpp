/*
 * Turns the pixel runs of one text drawing into a texture and draws that as a quad for as long as
 * nothing it depends on changes. The caller makes a key, tries DrawIfCurrent and on a miss asks
 * IsSteady, which remembers the key; when the same key comes twice, it records the runs and hands
 * them to Build, which composes and draws them. m_lastKey is the last key seen and m_imageCurrent
 * tells whether the image belongs to it. A current image without a texture stands for a drawing
 * that lights no pixel.
 */
#include "core/ui/text/TTextImage.h"

#include "core/graphics/TDxTextureData.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TRendererImpl.h"
#include "core/graphics/TSurfaceTexture.h"
#include "core/graphics/TVertexArray.h"
#include "core/graphics/effects/RenderModes.h"
#include "core/graphics/effects/TBasicEffect.h"
#include "core/ui/text/TTextGraphic.h"

#include <algorithm>

namespace Velt {

namespace TTextImageLocal {

// Straight-alpha "over": the run (colour, a) over the pixel composed so far.
uint32_t ComposeOver(uint32_t pixel, uint32_t colour, uint32_t a)
{
    const uint32_t d = pixel >> 24;
    // These cases need no mixing, and leaving here with them keeps total above 0 for the divisions
    // below.
    if (a == 255 || d == 0) {
        return colour;
    }
    // The weights add up to at most 65025, so the products fit into 32 bits. With a = 128 over an
    // opaque pixel they are 32640 and 32385; a channel of 200 over 100 becomes (6528000 + 3238500
    // + 32512) / 65025 = 150.
    const uint32_t destinationWeight = d * (255 - a);
    const uint32_t total = a * 255 + destinationWeight;
    uint32_t out = ((total + 127) / 255) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t source = (colour >> shift) & 0xFF;
        const uint32_t destination = (pixel >> shift) & 0xFF;
        out |= ((source * a * 255 + destination * destinationWeight + total / 2) / total) << shift;
    }
    return out;
}

TRect RunBounds(const std::vector<TVgMiniVecDraw::Run>& runs)
{
    TRect area(0, 0, 0, 0);
    bool any = false;
    for (const TVgMiniVecDraw::Run& run : runs) {
        // Compose skips the same transparent runs, and a run that it does paint was counted here,
        // so it can write without bounds checks.
        if (run.end <= run.start || run.colour.GetAlpha() == 0) {
            continue;
        }
        // Right and bottom are exclusive: a single run from 3 to 7 in row 5 gives (3, 5, 7, 6).
        area = any ? TRect(std::min(area.left, run.start), std::min(area.top, run.row),
                         std::max(area.right, run.end), std::max(area.bottom, run.row + 1))
                   : TRect(run.start, run.row, run.end, run.row + 1);
        any = true;
    }
    return area;
}

} // namespace TTextImageLocal

bool TTextImage::Key::operator==(const Key& other) const
{
    // Floats are compared exactly, so a NaN never matches and such a text is drawn directly each
    // time. Of the viewport just the corner counts. A new input of the drawing must be added both
    // here and in MakeKey, or an outdated image would be shown.
    return layoutCount == other.layoutCount && fontGeneration == other.fontGeneration
        && position.x == other.position.x && position.y == other.position.y && clipHeight == other.clipHeight
        && scale == other.scale && opacity == other.opacity && cosine == other.cosine && sine == other.sine
        && rotationOrigin.x == other.rotationOrigin.x && rotationOrigin.y == other.rotationOrigin.y
        && lineSpacing == other.lineSpacing && sizeClipping == other.sizeClipping
        && firstVisibleLine == other.firstVisibleLine && viewport.left == other.viewport.left
        && viewport.top == other.viewport.top && screenOffset.x == other.screenOffset.x
        && screenOffset.y == other.screenOffset.y && displayScaling == other.displayScaling
        && displayScale == other.displayScale && highlightedLink == other.highlightedLink;
}

TTextImage::TTextImage() = default;
TTextImage::~TTextImage() = default;

bool TTextImage::CanServe()
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (!renderer->IsIn2d()) {
        return false;
    }
    // The kind test is what permits the unchecked cast in DrawQuad, and alpha blending is what the
    // straight-alpha pixels from Compose need.
    const std::shared_ptr<TEffect> effect = renderer->Get2dEffect();
    return effect != nullptr && effect->IsKindOf(&TBasicEffect::ClassId) && effect->GetBlendMode() == kBlendAlpha;
}

TTextImage::Key TTextImage::MakeKey(
    const TTextGraphic& graphic, const TVec2& position, int clipHeight, float scale, float opacity)
{
    TRenderer& renderer = *TRenderer::GetInstance();
    Key key;
    key.layoutCount = graphic.GetLayoutCount();
    key.fontGeneration = TVgMiniVecDraw::GetInstance()->GetFontGeneration();
    key.position = position;
    key.clipHeight = clipHeight;
    key.scale = scale;
    key.opacity = opacity;
    key.cosine = graphic.GetRotationCos();
    key.sine = graphic.GetRotationSin();
    key.rotationOrigin = TPoint(graphic.GetRotationOriginX(), graphic.GetRotationOriginY());
    key.lineSpacing = graphic.GetLineSpacing();
    key.sizeClipping = graphic.IsSizeClipping();
    key.firstVisibleLine = graphic.GetFirstVisibleLine();
    key.highlightedLink = graphic.GetHighlightedLink();
    key.viewport = renderer.GetViewport();
    key.screenOffset = renderer.GetBackEnd().ScreenOffset();
    key.displayScaling = renderer.GetBackEnd().GetDisplayScale(key.displayScale);
    return key;
}

bool TTextImage::DrawIfCurrent(const Key& key)
{
    if (!m_imageCurrent || !(key == m_lastKey)) {
        return false;
    }
    if (m_texture == nullptr) {
        return true; // the text lights no pixel
    }
    // The device storage is gone. m_lastKey stays, so the IsSteady call that follows succeeds and
    // the caller goes on to Build within the same draw.
    if (m_texture->GetDeviceTexture() == nullptr) {
        m_imageCurrent = false;
        m_texture.reset();
        return false;
    }
    DrawQuad();
    return true;
}

bool TTextImage::IsSteady(const Key& key)
{
    // Compared before m_lastKey is overwritten. The texture is kept though its content is
    // outdated, so that Compose can reuse it for an image of the same size.
    const bool steady = m_hasLastKey && key == m_lastKey;
    m_lastKey = key;
    m_hasLastKey = true;
    m_imageCurrent = false;
    return steady;
}

void TTextImage::Build(const Key& key, const std::vector<TVgMiniVecDraw::Run>& runs)
{
    m_lastKey = key;
    m_hasLastKey = true;
    m_imageCurrent = Compose(runs);
    // After a failure the key still counts as seen, so the next draw with it tries to make the
    // image again.
    if (!m_imageCurrent) {
        TVgMiniVecDraw::GetInstance()->DrawRuns(runs);
    } else if (m_texture != nullptr) {
        DrawQuad();
    }
}

bool TTextImage::Compose(const std::vector<TVgMiniVecDraw::Run>& runs)
{
    m_area = TTextImageLocal::RunBounds(runs);
    const int width = m_area.right - m_area.left;
    const int height = m_area.bottom - m_area.top;
    // Success without a texture: DrawIfCurrent then reports the text as drawn and has nothing to
    // do.
    if (width == 0 || height == 0) {
        m_texture.reset();
        return true;
    }
    const int limit = int(TTexture::GetMaxTextureSize());
    if (width > limit || height > limit) {
        m_texture.reset();
        return false;
    }
    if (m_texture == nullptr || m_texture->GetWidth() != uint32_t(width)
        || m_texture->GetHeight() != uint32_t(height)) {
        // Registered, so that a device reset releases and restores it with the kept pixels.
        m_texture
            = TSurfaceTexture::CreateBlank(width, height, true, TSurfaceTexture::kUsageKeepPixels, false, false);
    }
    uint32_t* pixels = nullptr;
    uint32_t pitch = 0;
    if (m_texture == nullptr || !m_texture->Lock(pixels, pitch, TTexture::kLockWriteAll)) {
        m_texture.reset();
        return false;
    }
    // The pitch counts pixels, not bytes, as it is added to a uint32_t pointer. A reused texture
    // may hold the former text, and alpha 0 makes ComposeOver take the first run on a pixel as it
    // is.
    for (int y = 0; y < height; ++y) {
        std::fill(pixels + size_t(y) * pitch, pixels + size_t(y) * pitch + size_t(width), 0u);
    }
    // The order matters: later runs lie over earlier ones, which puts the fills over the outlines
    // recorded before them.
    for (const TVgMiniVecDraw::Run& run : runs) {
        const uint32_t colour = run.colour.GetValue();
        const uint32_t a = colour >> 24;
        if (a == 0) {
            continue;
        }
        // Shifted by the left edge so that x stays in screen pixels: with m_area.left at 100,
        // row[103] is the fourth pixel of the row.
        uint32_t* row = pixels + size_t(run.row - m_area.top) * pitch - m_area.left;
        for (int32_t x = run.start; x < run.end; ++x) {
            row[x] = TTextImageLocal::ComposeOver(row[x], colour, a);
        }
    }
    // Copied while the texture is locked, as the pixel pointer belongs to the lock. The copy is
    // packed, with width pixels per row and none of the pitch's padding.
    std::vector<uint32_t>& kept = static_cast<TSurfaceTexture&>(*m_texture).GetData().keptPixels;
    kept.resize(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        std::copy_n(pixels + size_t(y) * pitch, size_t(width), kept.begin() + ptrdiff_t(y) * width);
    }
    m_texture->Unlock();
    return m_texture->GetDeviceTexture() != nullptr;
}

void TTextImage::DrawQuad()
{
    TRenderer& renderer = *TRenderer::GetInstance();
    uint32_t textureWidth = 0;
    uint32_t textureHeight = 0;
    static_cast<TSurfaceTexture&>(*m_texture).GetTextureSize(textureWidth, textureHeight);
    if (textureWidth == 0 || textureHeight == 0) {
        return;
    }
    // Device pixel centres lie on whole coordinates and meet texel centres exactly.
    const float left = float(m_area.left) - 0.5f;
    const float right = float(m_area.right) - 0.5f;
    const float top = float(m_area.top) - 0.5f;
    const float bottom = float(m_area.bottom) - 0.5f;
    // Divided by the texture's own size, so that a texture larger than the image shows just the
    // filled part: 100 pixels in a texture 128 wide give u = 0.78125.
    const float u = float(m_area.right - m_area.left) / float(textureWidth);
    const float v = float(m_area.bottom - m_area.top) / float(textureHeight);
    // Two triangles that share the diagonal from top left to bottom right; each corner is x, y, u,
    // v.
    const float corners[6][4] = {{left, top, 0.0f, 0.0f}, {right, top, u, 0.0f}, {right, bottom, u, v},
        {left, top, 0.0f, 0.0f}, {right, bottom, u, v}, {left, bottom, 0.0f, v}};
    TScreenVertex vertices[6];
    for (int i = 0; i < 6; ++i) {
        vertices[i].x = corners[i][0];
        vertices[i].y = corners[i][1];
        vertices[i].z = 0.1f;
        vertices[i].rhw = 0.5f;
        vertices[i].color = TColor32(255, 255, 255, 255);
        vertices[i].u = corners[i][2];
        vertices[i].v = corners[i][3];
    }
    auto& effect = static_cast<TBasicEffect&>(*renderer.Get2dEffect());
    effect.SetTexture(m_texture);
    renderer.DrawVertices(kTriangleList, TVertexArray::FromScreenVertices(vertices, 6));
    // The effect is the renderer's own 2D effect; without this the text's texture would stay set
    // in it for whatever is drawn next.
    effect.SetTexture(nullptr);
}

} // namespace Velt
