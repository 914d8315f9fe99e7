#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TColor.h"
#include "core/foundation/TPoint.h"
#include "core/foundation/TRect.h"
#include "core/foundation/TString.h"

#include <cstdint>
#include <memory>

namespace Velt {
class TDrawSpec;
class TTexture;
class TTextGraphic;
} // namespace Velt

// A block of formatted text for the game's screens: a plain text (which may hold markup
// itself) in a vector font and size, with bold, italic and underline styles, a text colour,
// an optional outline of a width and colour, a wrap width, an anchor with horizontal and
// vertical alignment, a rotation, a scale and an opacity.
//
// It owns two rich-text graphics: one for the text and one for the same text wrapped in the
// outline tag, drawn first and under it. Setters only mark what they change (markup,
// graphics, layout); the work is done, in that order, at the next draw, bounds query or
// render, and only for what is marked. A render into a texture is cached until the package
// changes or a render is forced.
//
// Failures are quiet: an empty text renders to null, a render target that cannot be made
// or entered leaves nothing drawn. Held by shared pointers; main thread only; Draw inside a
// renderer 2D block, the renders outside every draw block.
class TextPackage : public std::enable_shared_from_this<TextPackage> {
public:
    VG_DECLARE_ROOT_CLASS(TextPackage);

    // Layout flags, handed to the text graphics as they are.
    static constexpr int kCentreOnBox = 0x1;   // horizontal alignment 1 centres on the box width
    static constexpr int kRightOnBox = 0x2;    // horizontal alignment 2 ends at the box width
    static constexpr int kMiddleOfBlock = 0x4; // vertical alignment 1 centres on the fixed height
    // The height of every text graphic's box; half of it centres with kMiddleOfBlock.
    static constexpr int kBlockHeight = 50;

    // Builds the markup, both graphics and the layout once.
    TextPackage();
    virtual ~TextPackage();
    TextPackage(const TextPackage&) = delete;
    TextPackage& operator=(const TextPackage&) = delete;

    void SetText(const Velt::TString& text);
    const Velt::TString& GetText() const { return m_text; }
    // A vector-font file name.
    void SetFont(const Velt::TString& fontName);
    const Velt::TString& GetFont() const { return m_font; }
    void SetSize(int size);
    int GetSize() const { return m_size; }
    // The wrap width of the text.
    void SetWidth(int boxWidth);
    int GetWidth() const { return m_boxWidth; }
    void SetBold(bool on);
    void SetItalic(bool on);
    void SetUnderline(bool on);
    // 0 draws no outline.
    void SetOutlineWidth(unsigned int pixels);
    unsigned int GetOutlineWidth() const { return m_outlineWidth; }
    void SetLayoutFlags(int flags);
    // Vertical alignment: 0 top at the anchor, 1 centred on it, other values bottom at it.
    // Horizontal: 0 left edge at the anchor, 1 centred, 2 (and any other value) right edge.
    void SetPlacement(int anchorX, int anchorY, int verticalAlignment, int horizontalAlignment);
    Velt::TPoint GetAnchor() const { return Velt::TPoint(m_anchorX, m_anchorY); }
    int GetVerticalAlignment() const { return m_verticalAlignment; }
    int GetHorizontalAlignment() const { return m_horizontalAlignment; }
    // The outline colour as floats; switches the hex colour off.
    void SetOutlineColor(float r, float g, float b, float a);
    // The outline colour as six hex digits "rrggbb", written into the tag as given.
    void SetOutlineColorHex(const Velt::TString& rrggbb);
    // The text colour lives in the text graphic and survives its rebuilding.
    void SetColorBytes(unsigned int r, unsigned int g, unsigned int b);
    void SetColor(const Velt::TColor& colour);
    Velt::TColor GetColor() const;
    // Turns both graphics at once; the layout follows at the next use.
    void SetRotation(float degrees, int pivotX, int pivotY);
    float GetRotation() const { return m_rotation; }
    Velt::TPoint GetPivot() const { return Velt::TPoint(m_pivotX, m_pivotY); }
    void SetVisible(bool visible) { m_visible = visible; }
    bool IsVisible() const { return m_visible; }
    void SetScale(float scale);
    float GetScale() const { return m_scale; }
    void SetOpacity(float opacity) { m_opacity = opacity; }
    float GetOpacity() const { return m_opacity; }

    // Draws the outline graphic, then the text graphic, moved by (x, y), clipped at the
    // bottom of the 600-pixel logical screen. Nothing while invisible.
    void Draw(int x, int y, float scale, float alpha);
    // The text graphic's bounds at the package scale, moved by the anchor.
    void GetBounds(Velt::TRect& out);
    // The box of the laid-out lines where Draw puts them, relative to its point, before the
    // rotation; brought up to date first.
    Velt::TRect GetDrawnBounds();
    // The text rendered into a cached render-target texture of the outline graphic's width
    // plus the outline width plus 1 and its height (the text graphic's without outline);
    // drawn again only when the package changed or force is set. Null for an empty markup.
    std::shared_ptr<Velt::TTexture> RenderToTexture(bool force);
    // A lockable copy of the render in which every pixel whose colour is not exactly the
    // text colour (the outline and the edges included) takes the fill texture's colour at
    // the same place, keeping its alpha. Made anew on every call. Null for an empty markup,
    // a null fill or a failed render.
    std::shared_ptr<Velt::TTexture> RenderFilled(bool force, const std::shared_ptr<Velt::TTexture>& fill);
    // Brings the package up to date and answers whether the cached render is stale.
    bool IsTextureDirty();
    // Takes over text, colour, rotation, placement, box width, font, size, styles, the
    // float outline colour (the hex colour is switched off), outline width and layout flags;
    // not visibility, scale or opacity. Everything is rebuilt at the next use.
    void CopyFrom(const std::shared_ptr<TextPackage>& other);

    // The three steps of bringing the package up to date, for owners that want the work
    // done before the next draw; each does nothing unless its step is marked.
    void BuildMarkup();
    void RebuildGraphics();
    void UpdateLayout();

    const Velt::TString& GetMarkup() const { return m_markup; }
    const Velt::TString& GetOutlineMarkup() const { return m_outlineMarkup; }
    Velt::TPoint GetTextPoint() const { return m_textPoint; }
    Velt::TPoint GetOutlinePoint() const { return m_outlinePoint; }
    const Velt::TTextGraphic* GetTextGraphic() const { return m_textGraphic.get(); }
    const Velt::TTextGraphic* GetOutlineGraphic() const { return m_outlineGraphic.get(); }

    // The recolouring of RenderFilled over three lockable textures of one size: plain is
    // copied into filled, then every pixel of filled whose red, green and blue are not
    // exactly textColour's takes the fill's red, green and blue. A texture that cannot be
    // locked skips the work that needed it.
    static void CopyRecoloured(
        Velt::TTexture& plain, Velt::TTexture& filled, Velt::TTexture& fill, const Velt::TColor& textColour);

private:
    void BringUpToDate();
    Velt::TString ColourTagValue() const;
    void PlaceTextGraphic(
        Velt::TTextGraphic& graphic, const Velt::TString& markup, int anchorX, Velt::TPoint& point) const;
    void ApplyRotation();

    bool m_visible = true;
    std::unique_ptr<Velt::TTextGraphic> m_textGraphic;
    Velt::TPoint m_textPoint;
    std::unique_ptr<Velt::TTextGraphic> m_outlineGraphic;
    Velt::TPoint m_outlinePoint;
    int m_anchorX = 0;
    int m_anchorY = 0;
    int m_verticalAlignment = 1;
    int m_horizontalAlignment = 1;
    int m_boxWidth = 200;
    Velt::TString m_text;
    Velt::TString m_markup;
    Velt::TString m_outlineMarkup;
    float m_rotation = 0.0f;
    int m_pivotX = 0;
    int m_pivotY = 0;
    float m_scale = 1.0f;
    float m_opacity = 1.0f;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    Velt::TColor m_outlineColour = Velt::TColor(0, 0, 0, 1);
    unsigned int m_outlineWidth = 0;
    bool m_useHexOutlineColour = false;
    Velt::TString m_outlineHexColour = "ffffff";
    Velt::TString m_font = "arial.mvec";
    int m_size = 18;
    bool m_layoutDirty = true;
    bool m_graphicsDirty = true;
    bool m_markupDirty = true;
    std::shared_ptr<Velt::TTexture> m_renderedTexture;
    std::shared_ptr<Velt::TTexture> m_filledTexture;
    bool m_textureDirty = true;
    int m_layoutFlags = 0;
};

// Where DrawTextWithTransform puts a package: the spec's translation (truncated) and the mean
// length of the two columns of the spec's linear part as the scale.
struct TextSpecPlacement {
    Velt::TPoint origin;
    float scale = 1.0f;
};
TextSpecPlacement TextPlacementOf(const Velt::TDrawSpec& spec);

// Draws the package where TextPlacementOf places it, with the spec's alpha.
void DrawTextWithTransform(const Velt::TDrawSpec& spec, TextPackage* package);
