#pragma once

#include <memory>

namespace Velt {
class TRenderer;
class TTextGraphic;
} // namespace Velt

// The demo's card of rich text: a cream panel with a dark border in the top-right corner
// holding a title in the advert font and a paragraph with bold, italic, outlined and
// coloured words and a link that lights up while the pointer is over it. Drawn inside the
// renderer's 2D block; main thread only.
class TDemoText {
public:
    TDemoText();
    ~TDemoText();

    // The pointer in screen pixels, for the link's highlight.
    void SetPointer(int x, int y);
    void Draw(Velt::TRenderer& renderer);

private:
    std::unique_ptr<Velt::TTextGraphic> m_title;
    std::unique_ptr<Velt::TTextGraphic> m_paragraph;
};
