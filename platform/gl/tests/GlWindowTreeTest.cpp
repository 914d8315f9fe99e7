// Nested windows drawn on the OpenGL device: every window draws in its own coordinates and
// is clipped to the visible part of its ancestors, and a hidden window's subtree is left out.
// The whole back buffer is compared with the picture those rules give.
#include "GlFixture.h"

#include "core/ui/TWindow.h"

#include <algorithm>
#include <memory>
#include <vector>

using namespace Velt;

namespace {

constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kGrey = 0xFF808080;
constexpr uint32_t kYellow = 0xFFFFFF00;
constexpr uint32_t kWhite = 0xFFFFFFFF;

TColor ColourOf(uint32_t pixel)
{
    return TColor(float(Channel(pixel, 2)) / 255.0f, float(Channel(pixel, 1)) / 255.0f,
        float(Channel(pixel, 0)) / 255.0f, 1.0f);
}

// Fills its whole rectangle, in its own coordinates.
class FilledWindow : public TWindow {
public:
    FilledWindow(TWindow* parent, const TRect& rect, uint32_t colour) : m_colour(colour)
    {
        SetPosition(rect.left, rect.top);
        SetSize(rect.right - rect.left, rect.bottom - rect.top);
        if (parent != nullptr) {
            parent->AddChild(this, false);
        }
    }
    void Draw() override { TRenderer::GetInstance()->FillRect(GetLocalRect(), ColourOf(m_colour), nullptr); }

private:
    uint32_t m_colour;
};

// The expected picture: rectangles in screen coordinates, each cut to its clip.
class Picture {
public:
    Picture(int width, int height, uint32_t background)
        : m_width(width), m_pixels(size_t(width) * size_t(height), background)
    {}
    void Fill(const TRect& rect, const TRect& clip, uint32_t colour)
    {
        const int left = std::max(rect.left, clip.left);
        const int right = std::min(rect.right, clip.right);
        const int top = std::max(rect.top, clip.top);
        const int bottom = std::min(rect.bottom, clip.bottom);
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                m_pixels[size_t(y) * size_t(m_width) + size_t(x)] = colour;
            }
        }
    }
    const std::vector<uint32_t>& Pixels() const { return m_pixels; }

private:
    int m_width;
    std::vector<uint32_t> m_pixels;
};

using GlWindowTreeTest = GlTest;

TEST_F(GlWindowTreeTest, NestedWindowsAreClippedToTheirAncestorsAndHiddenOnesLeftOut)
{
    // Screen coordinates of each window in the comments.
    auto root = std::make_unique<FilledWindow>(nullptr, TRect(0, 0, kWidth, kHeight), kGrey);
    auto* panel = new FilledWindow(root.get(), TRect(8, 8, 40, 40), kRed);     // 8,8 - 40,40
    new FilledWindow(panel, TRect(24, 24, 48, 48), kGreen);                    // 32,32 - 56,56: cut at 40
    auto* inner = new FilledWindow(panel, TRect(4, 4, 12, 12), kBlue);         // 12,12 - 20,20
    new FilledWindow(inner, TRect(-2, -2, 4, 4), kYellow);                     // 10,10 - 16,16: cut at 12
    auto* hidden = new FilledWindow(root.get(), TRect(44, 4, 60, 20), kWhite); // not drawn
    new FilledWindow(hidden, TRect(0, 0, 8, 8), kWhite);
    hidden->SetFlags(hidden->GetFlags() & ~std::uint32_t(TWindow::kFlagVisible));

    ASSERT_TRUE(renderer->BeginDraw());
    ClearTarget(kBlack);
    EXPECT_TRUE(root->DrawTree());
    renderer->EndDraw(true);

    Picture expected(kWidth, kHeight, kBlack);
    const TRect screen(0, 0, kWidth, kHeight);
    const TRect panelClip(8, 8, 40, 40);
    expected.Fill(screen, screen, kGrey);
    expected.Fill(TRect(8, 8, 40, 40), screen, kRed);
    expected.Fill(TRect(12, 12, 20, 20), panelClip, kBlue);
    expected.Fill(TRect(10, 10, 16, 16), TRect(12, 12, 20, 20), kYellow);
    expected.Fill(TRect(32, 32, 56, 56), panelClip, kGreen);

    const std::vector<uint32_t> actual = ReadBackBuffer();
    ASSERT_EQ(expected.Pixels().size(), actual.size());
    int wrong = 0;
    for (size_t i = 0; i < actual.size() && wrong < 10; ++i) {
        if (!PixelNear(actual[i], expected.Pixels()[i])) {
            ++wrong;
            ADD_FAILURE() << "pixel " << i % kWidth << "," << i / kWidth << ": " << std::hex << actual[i]
                          << " instead of " << expected.Pixels()[i];
        }
    }
}

} // namespace
