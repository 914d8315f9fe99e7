#pragma once

#include "core/foundation/TColor.h"
#include "core/ui/TWindow.h"

#include <memory>

namespace Velt {

class TTextGraphic;

// The window that shows a piece of rich text in its rectangle: a label, a paragraph, a
// caption. It owns one TTextGraphic, made by Init from the creation keys ("label", "font",
// "flags", "padding", the rotation keys) when the window has a size; a window of zero width
// or height logs that and keeps no graphic, so it shows nothing and its label reads empty.
//
// Labels are looked up in the string table while the window manager's string-table flag is
// set, except "#text" (shown as "text") and labels made only of digits and dots. Link tags
// in the text act as buttons: pressing and releasing the pointer on the same link clicks
// the TButton of the link's id below the window's modal. Main thread only.
class TText : public TWindow {
public:
    VG_DECLARE_FACTORY_CLASS(TText);

    // A passive text window lets the pointer through (kFlagPassive).
    explicit TText(bool passive = false);
    ~TText() override;

    void Init(TWindowStyle& style) override;
    void Draw() override;
    // Scrolls: fraction 0 shows the first line, 1 the last lines that still fill the window.
    void SetScale(float fraction, float ignored) override;
    bool OnMouseDown(const TPoint& point) override;
    // The link release: clicks the button of the pressed link when released on it.
    bool OnMouseUp(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;
    bool OnMouseLeave() override;

    // Gives the graphic a new text (laid out only when it differs); no string-table look-up.
    // Nothing without a graphic.
    virtual void SetLabel(const TString& text);
    // The graphic's text, tags included; empty without a graphic.
    virtual TString GetLabel() const;

    void SetRotation(float degrees, int originX, int originY);
    // Creates the graphic when both sizes are non-zero, sizes the window to them and sets
    // the label; false (and nothing made) otherwise.
    bool CreateGraphic(const TString& text, int width, int height, int flags, const TString& fontFace,
        int fontSize, const TColor& colour);

    // Null until Init (or CreateGraphic) made one.
    TTextGraphic* GetGraphic() const { return m_graphic.get(); }

private:
    TString ResolveLabel(const TString& label) const;
    void ApplyRotation(float degrees, int originX, int originY, int align);
    void ClickLinkButton(const TString& link);

    std::unique_ptr<TTextGraphic> m_graphic;
    float m_drawScale = 1.0f;
    float m_drawAlpha = 1.0f;
    float m_scrollOffset = 0.5f;
    TString m_pressedLink;
};

} // namespace Velt
