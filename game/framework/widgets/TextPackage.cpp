/*
 * Turns a text and its style into two graphics, the plain text and an outlined copy drawn beneath
 * it, and puts them on the screen or into a texture. Setters mostly store a value and raise flags
 * for markup, graphics, layout or texture; the work waits until a draw, a measurement or a render
 * calls BringUpToDate. That builds the markup, then the graphics, then the layout, each stage
 * reading what the one before produced. RenderToTexture keeps its picture until the texture flag
 * is raised, and RenderFilled recolours a copy of that picture.
 */
#include "game/framework/widgets/TextPackage.h"

#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TTexture.h"
#include "core/ui/text/TTextGraphic.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

using namespace Velt;

VG_DEFINE_ROOT_CLASS(TextPackage);

namespace {

// The bottom of the logical screen, below which a draw clips its lines.
constexpr int kScreenBottom = 600;

// GetColor gives this while there is no text graphic, so the first graphic is created in it.
const TColor kDefaultTextColour(0, 0, 0, 1);

// Positions come from scripts, so a sum of an anchor and an offset is held at the int limits
// instead of wrapping round to the other side of the screen.
int SaturatedInt(int64_t value)
{
    return int(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

int WidthOf(const TRect& rect)
{
    // Subtracted in 64 bits, since two edges at opposite ends of the int range lie further apart
    // than an int can hold.
    return SaturatedInt(int64_t(rect.right) - rect.left);
}

int HeightOf(const TRect& rect)
{
    return SaturatedInt(int64_t(rect.bottom) - rect.top);
}

TRect BoundsAt(const TTextGraphic& graphic, float scale)
{
    TRect bounds;
    graphic.GetTextBounds(bounds, scale);
    return bounds;
}

// One colour channel as two lower-case hex digits: the component times 255, truncated; a
// component outside 0..1 gives the nearer end.
TString HexByte(float component)
{
    const float scaled = component * 255.0f;
    // Clamping does not remove a NaN, and converting one to int is undefined, so it becomes 0
    // first. A component of 0.5 gives 127.5, then 127, then "7f".
    const int byte = std::isnan(scaled) ? 0 : int(std::clamp(scaled, 0.0f, 255.0f));
    return TString::Format("%02x", byte);
}

// Whether a pixel's red, green and blue, each as byte / 255, are exactly the colour's.
bool IsExactly(uint32_t pixel, const TColor& colour)
{
    // The exact comparison suits colours from SetColorBytes, which divides by the same 255.0f. A
    // component such as 0.5 lies between two bytes and matches no pixel. Alpha is not compared.
    const float red = float((pixel >> 16) & 0xFF) / 255.0f;
    const float green = float((pixel >> 8) & 0xFF) / 255.0f;
    const float blue = float(pixel & 0xFF) / 255.0f;
    return red == colour.r && green == colour.g && blue == colour.b;
}

// Locks a texture for the lifetime of the object; pixels is null when the lock failed.
class ScopedLock {
public:
    ScopedLock(TTexture& texture, int mode) : m_texture(texture)
    {
        // Pixels is put back to null on failure, because the destructor takes a non-null pointer
        // to mean that the texture must be unlocked.
        if (!m_texture.Lock(pixels, pitch, mode)) {
            pixels = nullptr;
        }
    }
    ~ScopedLock()
    {
        if (pixels != nullptr) {
            m_texture.Unlock();
        }
    }
    // A copy would unlock the same texture a second time.
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

    // The pitch counts pixels, not bytes: with a pitch of 256, row 3 starts 768 pixels in.
    uint32_t* Row(uint32_t y) const { return pixels + std::size_t(y) * pitch; }

    uint32_t* pixels = nullptr;
    uint32_t pitch = 0;

private:
    TTexture& m_texture;
};

} // namespace

TextPackage::TextPackage()
{
    BringUpToDate();
}

TextPackage::~TextPackage() = default;

// ---- setters: each marks what it changes ----

void TextPackage::SetText(const TString& text)
{
    m_text = text;
    m_markupDirty = true;
    // The existing graphics are kept and receive the new markup in PlaceTextGraphic, which runs
    // only when the layout is dirty.
    m_layoutDirty = true;
}

void TextPackage::SetFont(const TString& fontName)
{
    m_font = fontName;
    // Font, size, box width and layout flags are given to a graphic at its creation, so changing
    // one of them means building new graphics.
    m_graphicsDirty = true;
    m_layoutDirty = true;
}

void TextPackage::SetSize(int size)
{
    m_size = size;
    m_graphicsDirty = true;
    m_layoutDirty = true;
}

void TextPackage::SetWidth(int boxWidth)
{
    m_boxWidth = boxWidth;
    m_graphicsDirty = true;
    m_layoutDirty = true;
}

void TextPackage::SetBold(bool on)
{
    m_bold = on;
    m_markupDirty = true;
    m_layoutDirty = true;
}

void TextPackage::SetItalic(bool on)
{
    m_italic = on;
    m_markupDirty = true;
    m_layoutDirty = true;
}

void TextPackage::SetUnderline(bool on)
{
    m_underline = on;
    m_markupDirty = true;
    m_layoutDirty = true;
}

void TextPackage::SetOutlineWidth(unsigned int pixels)
{
    m_outlineWidth = pixels;
    m_markupDirty = true;
    m_layoutDirty = true;
}

void TextPackage::SetLayoutFlags(int flags)
{
    m_layoutFlags = flags;
    m_graphicsDirty = true;
    m_layoutDirty = true;
}

void TextPackage::SetPlacement(int anchorX, int anchorY, int verticalAlignment, int horizontalAlignment)
{
    m_anchorX = anchorX;
    m_anchorY = anchorY;
    m_verticalAlignment = verticalAlignment;
    m_horizontalAlignment = horizontalAlignment;
    m_layoutDirty = true;
}

void TextPackage::SetOutlineColor(float r, float g, float b, float a)
{
    m_outlineColour = TColor(r, g, b, a);
    // The more recent of the two outline colour setters decides which form ColourTagValue writes.
    m_useHexOutlineColour = false;
    m_markupDirty = true;
}

void TextPackage::SetOutlineColorHex(const TString& rrggbb)
{
    m_outlineHexColour = rrggbb;
    m_useHexOutlineColour = true;
    m_markupDirty = true;
}

void TextPackage::SetColorBytes(unsigned int r, unsigned int g, unsigned int b)
{
    SetColor(TColor(float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, 1.0f));
}

void TextPackage::SetColor(const TColor& colour)
{
    // The colour is stored in the text graphic and nowhere else in the package; RebuildGraphics
    // carries it over to the next graphic.
    if (m_textGraphic != nullptr) {
        m_textGraphic->SetColour(colour);
    }
    // A render made in the old colour no longer shows the package.
    m_textureDirty = true;
}

TColor TextPackage::GetColor() const
{
    return m_textGraphic != nullptr ? m_textGraphic->GetColour() : kDefaultTextColour;
}

void TextPackage::SetRotation(float degrees, int pivotX, int pivotY)
{
    m_rotation = degrees;
    m_pivotX = pivotX;
    m_pivotY = pivotY;
    // Applied to the present graphics at once; RebuildGraphics applies the stored values again to
    // the new ones.
    ApplyRotation();
    m_layoutDirty = true;
}

void TextPackage::SetScale(float scale)
{
    m_scale = scale;
    // The alignment offsets come from bounds measured at this scale, so they have to be worked out
    // again.
    m_layoutDirty = true;
}

void TextPackage::ApplyRotation()
{
    for (TTextGraphic* graphic : {m_textGraphic.get(), m_outlineGraphic.get()}) {
        if (graphic != nullptr) {
            graphic->SetRotation(m_rotation, m_pivotX, m_pivotY);
        }
    }
}

// ---- bringing up to date ----

void TextPackage::BringUpToDate()
{
    BuildMarkup();
    RebuildGraphics();
    // RebuildGraphics already lays out after a rebuild; this call is for changes that left the
    // graphics standing.
    UpdateLayout();
}

TString TextPackage::ColourTagValue() const
{
    if (m_useHexOutlineColour) {
        return m_outlineHexColour;
    }
    // Alpha has no place in the tag: the colour (1, 0.5, 0) becomes "ff7f00" whatever its alpha.
    return HexByte(m_outlineColour.r) + HexByte(m_outlineColour.g) + HexByte(m_outlineColour.b);
}

void TextPackage::BuildMarkup()
{
    if (!m_markupDirty) {
        return;
    }
    // Bold innermost, underline outermost.
    m_markup = m_text;
    // Each step wraps the result of the one before: "Hi" in bold and underline becomes
    // "<u><b>Hi</b></u>".
    if (m_bold) {
        m_markup = TString::Format("<b>%s</b>", m_markup);
    }
    if (m_italic) {
        m_markup = TString::Format("<i>%s</i>", m_markup);
    }
    if (m_underline) {
        m_markup = TString::Format("<u>%s</u>", m_markup);
    }
    // Without an outline both graphics get the same markup.
    m_outlineMarkup = m_markup;
    if (m_outlineWidth > 0) {
        m_outlineMarkup = TString::Format(
            "<outline color='%s' size=%d>%s</outline>", ColourTagValue(), m_outlineWidth, m_markup);
    }
    m_markupDirty = false;
    m_textureDirty = true;
}

void TextPackage::RebuildGraphics()
{
    if (!m_graphicsDirty) {
        return;
    }
    // Must be read before the reset below; without a graphic GetColor falls back to the default
    // and the package's colour would be lost.
    const TColor colour = GetColor();
    m_textGraphic.reset();
    m_textGraphic
        = TTextGraphic::Create(m_markup, m_boxWidth, kBlockHeight, m_layoutFlags, m_font, m_size, colour);

    // The outline graphic gets a box wide enough that its outlined lines break where the
    // text's lines break: widened until it is at least as wide and as tall as the text.
    // Widening past the text's own width plus the outline on both sides (and a pixel of
    // rounding) can change the lines no more, so the search ends there even when the
    // outline stays smaller (a text that wraps in its own box but fits on fewer lines in
    // the wider one); it takes a few steps at most, whatever the outline width.
    const int64_t outline = m_outlineWidth;
    const TRect text = BoundsAt(*m_textGraphic, 1.0f);
    // With a box of 200, a text 150 wide and an outline of 2, the limit is 200 + 4 + 2 = 206 and
    // the search starts at 204, so at most the widths 204, 205 and 206 are tried.
    const int64_t widest = std::max<int64_t>(m_boxWidth, WidthOf(text)) + 2 * outline + 2;
    int64_t boxWidth = int64_t(m_boxWidth) + 2 * outline;
    bool smaller = true;
    // The body runs at least once, so an outline graphic exists even when the outline width is 0.
    do {
        m_outlineGraphic.reset();
        // The width is counted in 64 bits, because a huge box plus its outline can exceed an int;
        // it is capped only when handed over.
        m_outlineGraphic = TTextGraphic::Create(m_outlineMarkup, int(std::min<int64_t>(boxWidth, INT32_MAX)),
            kBlockHeight, m_layoutFlags, m_font, m_size, m_outlineColour);
        ++boxWidth;
        const TRect outlined = BoundsAt(*m_outlineGraphic, 1.0f);
        smaller = HeightOf(outlined) < HeightOf(text) || WidthOf(outlined) < WidthOf(text);
        // Every box no wider than nothing breaks after each glyph alike, so the search goes
        // on from an empty box rather than a pixel at a time through the negative widths.
        if (smaller && boxWidth < 0) {
            boxWidth = 0;
        }
    } while (smaller && boxWidth <= widest);

    ApplyRotation();
    m_graphicsDirty = false;
    // New graphics have not been placed yet, so the layout is due whatever the flag said before.
    m_layoutDirty = true;
    UpdateLayout();
}

void TextPackage::UpdateLayout()
{
    if (!m_layoutDirty || m_textGraphic == nullptr || m_outlineGraphic == nullptr) {
        return;
    }
    PlaceTextGraphic(*m_textGraphic, m_markup, m_anchorX, m_textPoint);
    // The outline's anchor lies its width further left: anchor 100 with an outline of 2 gives 98,
    // which leaves room for the outline's left edge.
    PlaceTextGraphic(*m_outlineGraphic, m_outlineMarkup, SaturatedInt(int64_t(m_anchorX) - m_outlineWidth),
        m_outlinePoint);
    m_layoutDirty = false;
    m_textureDirty = true;
}

void TextPackage::PlaceTextGraphic(
    TTextGraphic& graphic, const TString& markup, int anchorX, TPoint& point) const
{
    // Kept graphics receive changed markup here, and it must happen before the bounds are
    // measured.
    graphic.SetText(markup);
    const TRect bounds = BoundsAt(graphic, m_scale);
    const int width = WidthOf(bounds);
    const int height = HeightOf(bounds);

    int64_t offsetX = 0;
    if (m_horizontalAlignment == 1) {
        // Alignment 1 centres on the box or on the measured width. For a box of 200 and a text 150
        // wide the offset is -100 with kCentreOnBox and -75 without.
        offsetX = (m_layoutFlags & kCentreOnBox) != 0 ? -(m_boxWidth / 2) : -(width / 2);
    } else if (m_horizontalAlignment != 0) {
        // Nonzero values other than 1 align to the right, but the box width counts only for 2
        // together with kRightOnBox.
        const bool byBox = m_horizontalAlignment == 2 && (m_layoutFlags & kRightOnBox) != 0;
        // Widened before the negation, since the lowest int has no positive counterpart.
        offsetX = -int64_t(byBox ? m_boxWidth : width);
    }
    int64_t offsetY = 0;
    if (m_verticalAlignment == 1) {
        // With kMiddleOfBlock the offset is half of the block height that the graphics were
        // created with, however tall the text turns out.
        offsetY = (m_layoutFlags & kMiddleOfBlock) != 0 ? -(kBlockHeight / 2) : -(height / 2);
    } else if (m_verticalAlignment != 0) {
        offsetY = -int64_t(height);
    }
    point = TPoint(SaturatedInt(anchorX + offsetX), SaturatedInt(m_anchorY + offsetY));
}

// ---- drawing and rendering ----

void TextPackage::Draw(int x, int y, float scale, float alpha)
{
    // A hidden package does no work; its dirty flags stay raised until it is next drawn, measured
    // or rendered.
    if (!m_visible) {
        return;
    }
    BringUpToDate();
    const int clipHeight = SaturatedInt(int64_t(kScreenBottom) - y);
    // Drawn first, so that the text lies on top of it.
    if (m_outlineWidth > 0) {
        // The placed point may already sit at an int limit, so the sum is taken in 64 bits.
        const TVec2 at(float(int64_t(m_outlinePoint.x) + x), float(int64_t(m_outlinePoint.y) + y));
        m_outlineGraphic->Draw(at, clipHeight, scale * m_scale, alpha * m_opacity, nullptr);
    }
    const TVec2 at(float(int64_t(m_textPoint.x) + x), float(int64_t(m_textPoint.y) + y));
    m_textGraphic->Draw(at, clipHeight, scale * m_scale, alpha * m_opacity, nullptr);
}

void TextPackage::GetBounds(TRect& out)
{
    BringUpToDate();
    out = BoundsAt(*m_textGraphic, m_scale);
    // Shifted by the anchor alone, without the alignment offset. For anchor 100 and a centred text
    // with bounds from 0 to 150, this gives a left edge of 100, while GetDrawnBounds gives 25.
    out.left = SaturatedInt(int64_t(out.left) + m_anchorX);
    out.right = SaturatedInt(int64_t(out.right) + m_anchorX);
    out.top = SaturatedInt(int64_t(out.top) + m_anchorY);
    out.bottom = SaturatedInt(int64_t(out.bottom) + m_anchorY);
}

TRect TextPackage::GetDrawnBounds()
{
    BringUpToDate();
    TRect bounds = BoundsAt(*m_textGraphic, m_scale);
    // The placed point already contains the anchor and the alignment offset. The outline is not
    // included in the rectangle.
    bounds.left = SaturatedInt(int64_t(bounds.left) + m_textPoint.x);
    bounds.right = SaturatedInt(int64_t(bounds.right) + m_textPoint.x);
    bounds.top = SaturatedInt(int64_t(bounds.top) + m_textPoint.y);
    bounds.bottom = SaturatedInt(int64_t(bounds.bottom) + m_textPoint.y);
    return bounds;
}

bool TextPackage::IsTextureDirty()
{
    // The flag is raised by the stages themselves, so a change still waiting in the markup or
    // layout would be missed without this call.
    BringUpToDate();
    return m_textureDirty;
}

std::shared_ptr<TTexture> TextPackage::RenderToTexture(bool force)
{
    BringUpToDate();
    if (m_markup.IsEmpty()) {
        return nullptr;
    }
    if (!m_textureDirty && !force) {
        return m_renderedTexture;
    }
    // The picture is made at scale 1 and full opacity; the package's own scale and opacity apply
    // only in Draw.
    const TRect area = BoundsAt(m_outlineWidth > 0 ? *m_outlineGraphic : *m_textGraphic, 1.0f);
    const TRect textArea = BoundsAt(*m_textGraphic, 1.0f);
    // An outlined area 154 wide with an outline of 2 gives a texture 154 + 2 + 1 = 157 wide; the
    // height gets no such margin.
    m_renderedTexture
        = TTexture::CreateBlank(WidthOf(area) + int(m_outlineWidth) + 1, HeightOf(area), true, 1);
    TRenderer* renderer = TRenderer::GetInstance();
    if (m_renderedTexture != nullptr && renderer != nullptr) {
        m_renderedTexture->Clear();
        // The two Begin calls nest, and each End runs only when its own Begin succeeded.
        if (renderer->BeginRenderTarget(m_renderedTexture)) {
            if (renderer->Begin2d()) {
                if (m_outlineWidth > 0) {
                    m_outlineGraphic->Draw(TVec2(0, 0), HeightOf(area), 1.0f, 1.0f, nullptr);
                }
                // The text is moved in by the outline width on both axes, so the outline has room
                // to its left and above it.
                const float inset = float(m_outlineWidth);
                m_textGraphic->Draw(TVec2(inset, inset), HeightOf(textArea), 1.0f, 1.0f, nullptr);
                renderer->End2d();
            }
            renderer->EndRenderTarget();
        }
    }
    m_textureDirty = false;
    return m_renderedTexture;
}

std::shared_ptr<TTexture> TextPackage::RenderFilled(bool force, const std::shared_ptr<TTexture>& fill)
{
    BringUpToDate();
    if (m_markup.IsEmpty() || fill == nullptr) {
        return nullptr;
    }
    // The plain render may come from the cache, but the filled copy below is made anew on every
    // call.
    const std::shared_ptr<TTexture> plain = RenderToTexture(force);
    if (plain == nullptr) {
        return nullptr;
    }
    m_filledTexture = TTexture::CreateBlank(int(plain->GetWidth()), int(plain->GetHeight()), true, 0);
    if (m_filledTexture != nullptr) {
        CopyRecoloured(*plain, *m_filledTexture, *fill, GetColor());
    }
    return m_filledTexture;
}

void TextPackage::CopyRecoloured(TTexture& plain, TTexture& filled, TTexture& fill, const TColor& textColour)
{
    const ScopedLock source(plain, TTexture::kLockReadOnly);
    const ScopedLock target(filled, TTexture::kLockReadWrite);
    // Returning early is fine for a lock that did succeed: its destructor releases it.
    if (source.pixels == nullptr || target.pixels == nullptr) {
        return;
    }
    const uint32_t width = std::min(filled.GetWidth(), plain.GetWidth());
    const uint32_t height = std::min(filled.GetHeight(), plain.GetHeight());
    for (uint32_t y = 0; y < height; ++y) {
        // Copied row by row because the two textures may have different pitches.
        std::copy_n(source.Row(y), width, target.Row(y));
    }
    // Locked after the copy, so when this lock fails the target still holds the plain picture.
    const ScopedLock colours(fill, TTexture::kLockReadWrite);
    if (colours.pixels == nullptr) {
        return;
    }
    // The fill is not tiled: beyond its own width and height the plain picture stays as it was
    // copied.
    const uint32_t fillWidth = std::min(width, fill.GetWidth());
    const uint32_t fillHeight = std::min(height, fill.GetHeight());
    for (uint32_t y = 0; y < fillHeight; ++y) {
        uint32_t* row = target.Row(y);
        const uint32_t* fillRow = colours.Row(y);
        for (uint32_t x = 0; x < fillWidth; ++x) {
            if (!IsExactly(row[x], textColour)) {
                // Pixels in exactly the text colour are kept. Others, such as blended edges and
                // the outline, take the fill's colour with their own alpha: 0x80102030 over a fill
                // of 0xFF405060 becomes 0x80405060.
                row[x] = (row[x] & 0xFF000000u) | (fillRow[x] & 0x00FFFFFFu);
            }
        }
    }
}

void TextPackage::CopyFrom(const std::shared_ptr<TextPackage>& other)
{
    if (other == nullptr || other.get() == this) {
        return;
    }
    SetText(other->m_text);
    // Goes into the present text graphic, from which the rebuild caused by the setters below
    // carries it on.
    SetColor(other->GetColor());
    SetRotation(other->m_rotation, other->m_pivotX, other->m_pivotY);
    SetPlacement(
        other->m_anchorX, other->m_anchorY, other->m_verticalAlignment, other->m_horizontalAlignment);
    SetWidth(other->m_boxWidth);
    SetFont(other->m_font);
    SetSize(other->m_size);
    SetBold(other->m_bold);
    SetItalic(other->m_italic);
    SetUnderline(other->m_underline);
    const TColor& outline = other->m_outlineColour;
    SetOutlineColor(outline.r, outline.g, outline.b, outline.a);
    SetOutlineWidth(other->m_outlineWidth);
    SetLayoutFlags(other->m_layoutFlags);
    // The package keeps its own scale, opacity and visibility, which are not copied.
    m_markupDirty = true;
    m_graphicsDirty = true;
    m_layoutDirty = true;
    m_textureDirty = true;
}

TextSpecPlacement TextPlacementOf(const TDrawSpec& spec)
{
    const TMat3& m = spec.transform;
    // The length of a matrix column does not change under rotation, so this finds the scale of a
    // turned spec too. Scales of 2 and 3 average to 2.5.
    const float firstColumn = std::hypot(m.m[0].x, m.m[1].x);
    const float secondColumn = std::hypot(m.m[0].y, m.m[1].y);
    // The origin is truncated towards zero: 10.9 becomes 10.
    return TextSpecPlacement{TPoint(int(m.m[2].x), int(m.m[2].y)), (firstColumn + secondColumn) / 2.0f};
}

void DrawTextWithTransform(const TDrawSpec& spec, TextPackage* package)
{
    if (package == nullptr) {
        return;
    }
    // The text receives the origin, the mean scale and the alpha; a rotation in the spec does not
    // turn it.
    const TextSpecPlacement placement = TextPlacementOf(spec);
    package->Draw(placement.origin.x, placement.origin.y, placement.scale, spec.alpha);
}
