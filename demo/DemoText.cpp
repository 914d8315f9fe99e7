/*
 * Lays out two blocks of marked-up text once, at construction, and draws them over a bordered card
 * at a fixed place on the screen. SetPointer feeds the paragraph the pointer in its own
 * coordinates, so its offsets have to agree with those Draw uses.
 */
#include "demo/DemoText.h"

#include "core/foundation/TColor.h"
#include "core/foundation/TPoint.h"
#include "core/foundation/TRect.h"
#include "core/graphics/TRenderer.h"
#include "core/ui/text/TTextGraphic.h"

namespace {

constexpr int kLeft = 24;
constexpr int kTop = 404;
constexpr int kWidth = 336;
constexpr int kHeight = 128;
constexpr int kPadding = 12;
constexpr int kBorder = 3;
const Velt::TColor kBorderColour(0.22f, 0.2f, 0.28f, 1.0f);
const Velt::TColor kPanelColour(0.99f, 0.95f, 0.87f, 1.0f);
const Velt::TColor kInkColour(0.24f, 0.22f, 0.3f, 1.0f);

const char* const kTitle = "<center><outline color='383048' size='2'><font color='f8c8d8'>Veltgrove "
                           "Garden</font></outline>";
const char* const kParagraph = "Welcome back! Your <b>sunflowers</b> are <i>nearly</i> ready, the "
                               "<font color='d86a5a'>berries</font> are ripe and the "
                               "<font color='4a86c8'>pond</font> is full. "
                               "<a id='shop' color='3c9a6a'><u>Visit the shop</u></a> for seeds.";

} // namespace

// Both texts are 336 - 24 = 312 wide. The paragraph's height of 78, begun 46 below the card's top,
// ends at 124, just above the bottom border at 125.
TDemoText::TDemoText()
    : m_title(Velt::TTextGraphic::Create(
        kTitle, kWidth - 2 * kPadding, 40, 0, "fonts/advert.mvec", 26, kInkColour)),
      m_paragraph(Velt::TTextGraphic::Create(
          kParagraph, kWidth - 2 * kPadding, kHeight - 50, 0, "fonts/default.mvec", 16, kInkColour))
{}

TDemoText::~TDemoText() = default;

void TDemoText::SetPointer(int x, int y)
{
    Velt::TPoint point;
    // Screen to paragraph coordinates: a pointer at 36, 450 becomes 0, 0. A change to the
    // paragraph's place in Draw must be made here too, or the link lights up in the wrong spot.
    point.x = x - (kLeft + kPadding);
    point.y = y - (kTop + 46);
    m_paragraph->SetHoverPoint(&point);
}

void TDemoText::Draw(Velt::TRenderer& renderer)
{
    renderer.FillRect(Velt::TRect(kLeft, kTop, kLeft + kWidth, kTop + kHeight), kBorderColour, nullptr);
    renderer.FillRect(
        Velt::TRect(kLeft + kBorder, kTop + kBorder, kLeft + kWidth - kBorder, kTop + kHeight - kBorder),
        kPanelColour, nullptr);
    m_title->Draw(Velt::TVec2(float(kLeft + kPadding), float(kTop + 8)), -1, 1.0f, 1.0f, nullptr);
    m_paragraph->Draw(Velt::TVec2(float(kLeft + kPadding), float(kTop + 46)), -1, 1.0f, 1.0f, nullptr);
}
