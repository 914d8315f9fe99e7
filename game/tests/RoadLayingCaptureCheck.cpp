// Checks the captures of the road-laying game played in the game (level 12 from its
// newspaper): the fresh board as the platform opens it and opens it again after the loss
// ("lgstart.png", "lgagain.png"), its result panel after the loss and after the win
// ("lglost.png", "lgwon.png") and the newspaper of level 13 that follows the win
// ("lgnews13.png"). The checks keep to what the pictures of the hexes, roads and flags never
// cover: the cream markers on the free segments' middles (drawn above the board), the dark
// title and help lines, the pause and skip buttons and the result panel.
//   vg_capture_check road-laying-capture <one of the capture names above, in the working folder>
// Board: a marker on each of the thirty segments, the dark title and help line, the pause and
// skip labels, no result panel. Result: the panel's cream face with a dark text and its OK
// button; the win's text differs from the loss's. Newspaper: the sheet's newsprint.
// Exit code 0 when the pictures are right; otherwise 1 with what was wrong.

#include "CaptureImage.h"
#include "HexBoardLook.h"
#include "MinigameResultLook.h"
#include "NewsPageColours.h"

#include <algorithm>
#include <string>

namespace RoadLayingCaptureCheck {

constexpr Box kPanelFace = {200, 225, 600, 375};
constexpr Box kResultText = {200, 280, 600, 320};
constexpr Box kOkLabel = {370, 395, 430, 415};
constexpr Box kTitle = {250, 0, 550, 50};
constexpr Box kHelpLine = {60, 545, 740, 585};
constexpr Box kPauseLabel = {700, 8, 770, 28};
constexpr Box kSkipLabel = {700, 48, 770, 68};

// The middles of the thirty segments, rings in board order.
const int kSegmentMiddles[][2] = {{400, 67}, {340, 102}, {340, 171}, {400, 206}, {460, 171}, {460, 102}, {280, 136},
    {220, 171}, {220, 240}, {280, 275}, {340, 240}, {520, 136}, {460, 240}, {520, 275}, {580, 240}, {580, 171},
    {340, 310}, {400, 344}, {460, 310}, {220, 310}, {220, 379}, {280, 414}, {340, 379}, {460, 379}, {520, 414},
    {580, 379}, {580, 310}, {340, 448}, {400, 483}, {460, 448}};

bool IsDarkInk(const Rgb& p)
{
    return std::max({p.r, p.g, p.b}) < 90;
}

bool IsButtonLabel(const Rgb& p)
{
    return NearColour(p, {210, 231, 236}, 8) || NearColour(p, {51, 159, 214}, 8);
}

bool CheckBoard(const Capture& capture)
{
    bool right = ExpectAreas(capture,
        {
            {"dark title line", kTitle, IsDarkInk, 300},
            {"dark help line", kHelpLine, IsDarkInk, 300},
            {"the pause button's label", kPauseLabel, IsButtonLabel, 150},
            {"the skip button's label", kSkipLabel, IsButtonLabel, 150},
        });
    for (const auto& middle : kSegmentMiddles) {
        const std::string what = "marker at " + std::to_string(middle[0]) + ", " + std::to_string(middle[1]);
        const Box box = RoadMarkerBox(middle[0], middle[1]);
        right &= Expect(what.c_str(), capture.Count(box, IsRoadMarkerCream), 30, 36);
    }
    return right & Expect("a result panel", capture.Count(kPanelFace, IsResultPanelCream), 0, 4000);
}

bool CheckResult(const Capture& capture)
{
    return ExpectAreas(capture,
        {
            {"the result panel's face", kPanelFace, IsResultPanelCream, 25000},
            {"the result text", kResultText, IsDarkInk, 200},
            {"the OK button's label", kOkLabel, IsButtonLabel, 80},
        });
}

bool CheckWon(const Capture& capture)
{
    bool right = CheckResult(capture);
    return right & ExpectOtherResultLine(capture, "lglost.png", kResultText);
}

bool CheckNextNewspaper(const Capture& capture)
{
    return Expect("newsprint of the sheet", capture.Count({20, 140, 780, 540}, IsNewsprint), 150000, 760 * 400);
}

int Run(const char* capture)
{
    return CheckNamedCapture(capture,
        {{"lgstart.png", CheckBoard}, {"lgagain.png", CheckBoard}, {"lglost.png", CheckResult},
            {"lgwon.png", CheckWon}, {"lgnews13.png", CheckNextNewspaper}});
}

} // namespace RoadLayingCaptureCheck
