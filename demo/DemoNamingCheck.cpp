/*
 * Drives a dialog through injected pointer, button and text input, then judges the result in two
 * ways. Step picks its action from the frame's distance to the first frame, while BeforeDraw and
 * AfterDraw hand the drawing to a capture object set for a frame between the knob's release and
 * the OK press. Check compares the script's answer and counts text-coloured pixels in the saved
 * picture, so it can succeed only after those frames have run.
 */
#include "demo/DemoNamingCheck.h"

#include "core/graphics/image/PngCodec.h"
#include "core/graphics/image/TDecodedImage.h"
#include "platform/main/ProgramControl.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace Velt;

namespace {

// Where scripts/naming.lua puts its pieces, in game coordinates: the panel, and in it the
// name field, the slider (its knob starts in the middle) and the OK button.
constexpr int kPanelX = 430;
constexpr int kPanelY = 24;
constexpr int kFieldLeft = kPanelX + 16;
constexpr int kFieldTop = kPanelY + 46;
constexpr int kFieldWidth = 328;
constexpr int kFieldHeight = 32;
constexpr int kSliderLeft = kPanelX + 140;
constexpr int kSliderY = kPanelY + 92 + 12;
constexpr int kSliderWidth = 200;
constexpr int kOkX = kPanelX + 16 + 75;
constexpr int kOkY = kPanelY + 140 + 26;

// The frames of each step after the first one.
enum TStep : long {
    kClickField = 0,
    kType = 1,
    kPressKnob = 2,
    kDragKnob = 3,
    kReleaseKnob = 4,
    // Not a case in Step: the constructor passes this offset to the capture. With a first frame of
    // 100 the capture is set for 106 and OK is pressed at 109.
    kCapture = 6,
    kPressOk = 9,
};

const char kCaptureName[] = "naming-capture.png";

// The text's ink colour of the dialog, in 8-bit values.
bool IsInk(const uint8_t* bgra)
{
    // The bytes run blue, green, red, and a channel may stray by 40 either way, so red passes from
    // 11 to 91.
    return std::abs(bgra[2] - 51) <= 40 && std::abs(bgra[1] - 41) <= 40 && std::abs(bgra[0] - 56) <= 40;
}

} // namespace

TDemoNamingCheck::TDemoNamingCheck(long firstFrame)
    : m_firstFrame(firstFrame), m_capture(kCaptureName, firstFrame + kCapture)
{}

void TDemoNamingCheck::Step(long frame)
{
    const int knobX = kSliderLeft + kSliderWidth / 2;
    switch (frame - m_firstFrame) {
    case kClickField:
        InjectPointerMove(kFieldLeft + 40, kFieldTop + kFieldHeight / 2);
        InjectLeftButton(true, kFieldLeft + 40, kFieldTop + kFieldHeight / 2);
        InjectLeftButton(false, kFieldLeft + 40, kFieldTop + kFieldHeight / 2);
        break;
    case kType:
        InjectText("<b>Tib");
        break;
    case kPressKnob:
        InjectPointerMove(knobX, kSliderY);
        InjectLeftButton(true, knobX, kSliderY);
        break;
    case kDragKnob:
        InjectPointerMove(knobX + 40, kSliderY + 3);
        // Ends at x 800, 30 pixels past the rail's right end at 770, so the drag need not hit the
        // end exactly.
        InjectPointerMove(kSliderLeft + kSliderWidth + 30, kSliderY + 6);
        break;
    case kReleaseKnob:
        InjectLeftButton(false, kSliderLeft + kSliderWidth + 30, kSliderY + 6);
        break;
    case kPressOk:
        InjectPointerMove(kOkX, kOkY);
        InjectLeftButton(true, kOkX, kOkY);
        InjectLeftButton(false, kOkX, kOkY);
        break;
    default:
        break;
    }
}

void TDemoNamingCheck::BeforeDraw(TRenderer& renderer, long frame)
{
    m_capture.BeforeDraw(renderer, frame);
}

void TDemoNamingCheck::AfterDraw(TRenderer& renderer)
{
    m_capture.AfterDraw(renderer);
}

long TDemoNamingCheck::LastFrame() const
{
    return m_firstFrame + kPressOk;
}

bool TDemoNamingCheck::Check(const std::string& scriptAnswer) const
{
    // Held in a variable so that CheckCapture still runs and prints its findings when the answer
    // is wrong.
    const bool answer = CheckAnswer(scriptAnswer);
    return CheckCapture() && answer;
}

bool TDemoNamingCheck::CheckAnswer(const std::string& scriptAnswer) const
{
    const std::string expected = "ok:bTib:";
    // An answer shorter than the prefix compares unequal, so the number is looked for only where
    // the prefix has been found; "ok:bTib:0.95" gives 0.95.
    const bool named = scriptAnswer.compare(0, expected.size(), expected) == 0;
    const double fluffiness = named ? std::atof(scriptAnswer.c_str() + expected.size()) : 0.0;
    if (!named || fluffiness < 0.9) {
        std::printf("selftest: the naming dialog answered \"%s\", not \"%s\" with a fluffiness near 1\n",
            scriptAnswer.c_str(), expected.c_str());
        return false;
    }
    return true;
}

bool TDemoNamingCheck::CheckCapture() const
{
    if (m_capture.GetState() != TBackBufferCapture::TState::kSaved) {
        std::printf("selftest: the naming dialog was not captured\n");
        return false;
    }
    TDecodedImage image;
    // The width test keeps the field's columns, 446 to 773, inside a row of the image.
    if (!LoadPngImage((std::string("user:") + kCaptureName).c_str(), image)
        || image.GetWidth() < kPanelX + 360) {
        std::printf("selftest: the naming dialog's capture could not be read back\n");
        return false;
    }
    int ink = 0;
    for (int y = kFieldTop; y < kFieldTop + kFieldHeight; ++y) {
        // Rows follow each other without padding, four bytes to a pixel.
        const uint8_t* row = image.GetPixels() + size_t(y) * size_t(image.GetWidth()) * 4;
        for (int x = kFieldLeft; x < kFieldLeft + kFieldWidth; ++x) {
            ink += IsInk(row + x * 4) ? 1 : 0;
        }
    }
    std::printf("capture: the name field shows %d pixels of ink\n", ink);
    if (ink < 40) {
        std::printf("selftest: the typed name does not show in the name field\n");
        return false;
    }
    return true;
}
