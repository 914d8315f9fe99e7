#pragma once

#include "core/foundation/TPoint.h"
#include "core/foundation/TRect.h"
#include "core/foundation/TString.h"
#include "core/foundation/TVec2.h"
#include "core/ui/text/TVgMiniVecDraw.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Velt {

class TTextGraphic;
class TTexture;

// The pixels of a text graphic's last screen drawing, kept in a texture so that drawing
// the same text again at the same place is one quad instead of every glyph's runs.
//
// The runs are composed into a straight-alpha image with the "over" operator and the image
// is drawn pixel for pixel with normal alpha blending: where runs do not overlap this is
// exactly each run's own blend, where they overlap (outlines under fills, touching glyphs)
// it equals drawing them one after another up to rounding. The image is keyed on every
// input the runs depend on (layout, draw arguments, rotation, scrolling, link highlight,
// viewport, display offset and scale, font generation, 2D blend mode); it is made only for
// a key drawn twice in a row, so that a text that changes every frame is drawn directly and
// costs no texture. The texture keeps its pixels over a device reset; while it has no
// device storage the text is drawn directly. Owned by its text graphic; main thread only.
class TTextImage {
public:
    struct Key {
        uint32_t layoutCount = 0;
        uint32_t fontGeneration = 0;
        TVec2 position;
        int clipHeight = 0;
        float scale = 0.0f;
        float opacity = 0.0f;
        float cosine = 1.0f;
        float sine = 0.0f;
        TPoint rotationOrigin;
        int lineSpacing = 0;
        bool sizeClipping = true;
        float firstVisibleLine = 0.0f;
        TString highlightedLink;
        TRect viewport;
        TPoint screenOffset;
        bool displayScaling = false;
        float displayScale = 1.0f;
        bool operator==(const Key& other) const;
    };

    TTextImage();
    ~TTextImage();
    TTextImage(const TTextImage&) = delete;
    TTextImage& operator=(const TTextImage&) = delete;

    // Whether a screen drawing can come from an image now: inside a 2D block, with the 2D
    // effect blending by alpha.
    static bool CanServe();
    // The key of drawing the graphic to the screen with these arguments.
    static Key MakeKey(const TTextGraphic& graphic, const TVec2& position, int clipHeight, float scale,
        float opacity);

    // Draws the image when it was made for this key; false (nothing drawn) otherwise.
    bool DrawIfCurrent(const Key& key);
    // Notes a key drawn directly; true when it is the key drawn last time, so that an image
    // of it is worth making.
    bool IsSteady(const Key& key);
    // Makes the image of these runs for the key and draws it; when no texture can be made
    // the runs are drawn directly.
    void Build(const Key& key, const std::vector<TVgMiniVecDraw::Run>& runs);
    // The texture of the current image (tests); null when there is none.
    const std::shared_ptr<TTexture>& GetTexture() const { return m_texture; }

private:
    bool Compose(const std::vector<TVgMiniVecDraw::Run>& runs);
    void DrawQuad();

    Key m_lastKey;
    bool m_hasLastKey = false;
    bool m_imageCurrent = false;
    std::shared_ptr<TTexture> m_texture;
    TRect m_area;
};

} // namespace Velt
