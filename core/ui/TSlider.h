#pragma once

#include "core/ui/TWindow.h"

#include <memory>
#include <vector>

namespace Velt {

class TImage;
class TTexture;

// Chooses a value from 0 to 1 by dragging a thumb (a passive TImage child) along a rail drawn
// from three images: start, stretched middle and end. Vertical unless made horizontal; a
// horizontal rail lays the same images on their side. The slider reports to its parent with
// messages named after itself: kSliderValChanged on every move of a drag, kSliderMouseUp when
// the drag ends, kSliderPageUp / kSliderPageDown for presses on the rail before / after the
// thumb (which do not move it). A slider without a parent posts nothing. A thumb at least as
// long as the rail leaves no travel: dragging it then keeps the value at 0. Main thread only.
class TSlider : public TWindow {
public:
    VG_DECLARE_FACTORY_CLASS(TSlider);

    TSlider();
    ~TSlider() override;

    // The base layout on every call; the slider's own keys ("hslider", "railtop", "railmid",
    // "railbot", "sliderimage", "sliderrollimage", "scale", "yoffset", "value") once.
    void Init(TWindowStyle& style) override;
    void Draw() override;
    bool OnMouseDown(const TPoint& point) override;
    bool OnMouseUp(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;
    bool OnMouseLeave() override;

    // Clamps to 0..1, moves the thumb and, unless silent, posts kSliderValChanged (also when
    // the value did not change).
    void SetValue(float value, bool silent);
    float GetValue() const { return m_value; }
    void SetRailImages(
        std::shared_ptr<TTexture> top, std::shared_ptr<TTexture> middle, std::shared_ptr<TTexture> bottom);
    // The thumb shows the normal picture at the slider's scale and becomes a child.
    void SetThumbImages(std::shared_ptr<TTexture> normal, std::shared_ptr<TTexture> rollover);
    void SetHorizontal(bool horizontal) { m_horizontal = horizontal; }
    bool IsHorizontal() const { return m_horizontal; }
    void SetScaleFactor(float scale) { m_scale = scale; }
    void SetThumbOffset(int offset) { m_thumbOffset = offset; }
    void PositionThumb();
    // The size across the rail: the widest rail image at the scale, or the thumb with its
    // offset when that is larger. The rail length is kept.
    void UpdateSize();
    int GetCrossSize() const { return m_crossSize; }
    TImage* GetThumb() const { return m_thumb; }
    bool IsDragging() const { return m_dragging; }

    // The orientation from the raw "hslider" number (negative: absent), its bool reading and
    // the raw "w" and "h".
    static bool DecideHorizontal(double hslider, bool hsliderOn, int width, int height);

    // Where the rail pieces top, middle and bottom are drawn, in the slider's coordinates:
    // each starts where the ones before it end, centred across the slider; the middle one
    // stretches over what the end pieces leave. A missing piece has an empty rectangle and
    // no length.
    std::vector<TRect> GetRailRects() const;

private:
    int GetTravel() const;
    TRect GetThumbRect() const;
    int Along(const TPoint& point) const { return m_horizontal ? point.x : point.y; }
    void ShowThumbPicture(bool rollover);
    void Post(std::uint32_t type);
    TRect BuildRailPiece(TTexture& image, int offset, bool stretch, int& length) const;
    void DrawRailPiece(const TRect& piece, const std::shared_ptr<TTexture>& image, bool first);

    bool m_dragging = false;
    bool m_initialised = false;
    TImage* m_thumb;
    std::shared_ptr<TTexture> m_thumbNormal;
    std::shared_ptr<TTexture> m_thumbRollover;
    std::shared_ptr<TTexture> m_railTop;
    std::shared_ptr<TTexture> m_railMiddle;
    std::shared_ptr<TTexture> m_railBottom;
    float m_value = 0.0f;
    float m_scale = 1.0f;
    float m_railAlpha = 1.0f;
    int m_thumbOffset = 0;
    int m_crossSize = 0;
    TPoint m_grab;
    bool m_horizontal = false;
};

} // namespace Velt
