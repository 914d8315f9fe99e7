#pragma once

#include <memory>

namespace Velt {
class TDrawSpec;
class TTexture;
} // namespace Velt

class Polygon;

// The slowly scrolling paw-print backdrop behind the minigames and several screens: the
// white paw pattern tinted with one of eight colours, on a quad centred on the 800 x 600
// screen that is turned to one of eight directions so that the paws drift that way, one
// texture height every 20 seconds. Tint and style are drawn from the platform's random
// numbers at construction; the tint changes afterwards only through SetAlpha.
//
// Held by a shared pointer by its window, which calls Update from its tick and Draw first
// in its own draw. A missing texture draws the plain tinted quad. Main thread only.
class PawBackground {
public:
    static constexpr int kStyleCount = 8;
    static constexpr float kScrollPerSecond = 0.05f;

    PawBackground();
    ~PawBackground();
    PawBackground(const PawBackground&) = delete;
    PawBackground& operator=(const PawBackground&) = delete;

    void Update(float seconds);
    // Every vertex keeps vertex 0's red, green and blue and takes alpha.
    void SetAlpha(float alpha);
    // Even styles are the 1024-pixel square, odd ones a diamond with corners 768 from the
    // centre, each turned by style x 45 degrees.
    void SetStyle(int style);
    void Draw(const Velt::TDrawSpec& spec);

    int GetStyle() const { return m_style; }
    float GetScroll() const { return m_scroll; }
    const std::shared_ptr<Polygon>& GetPolygon() const { return m_polygon; }

private:
    std::shared_ptr<Velt::TTexture> m_texture;
    std::shared_ptr<Polygon> m_polygon;
    float m_scroll = 0.0f;
    int m_style = 0;
};
