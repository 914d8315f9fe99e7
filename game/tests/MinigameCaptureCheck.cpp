// Checks the captures of a minigame level played in the test build of the game, whose slot
// machine is the scripted test minigame: the minigame over the platform ("minigame.png",
// "skip.png"), its result panel after a loss and after a win ("lost.png", "won.png") and the
// newspaper of the next level ("news5.png").
//   vg_minigame_capture_check <one of the capture names above, in the working folder>
// Minigame: the minigames' floor mat behind the "Win" and "Lose" buttons, and the pause and
// skip buttons at the top right, each with its label in the light colour and blue outline.
// Result: the panel's cream face over the mat with a dark line of text and its OK button; the
// win's line differs from the loss's. Newspaper: the sheet's newsprint and no minigame mat.
// Exit code 0 when the pictures are right; otherwise 1 with what was wrong.

#include "CaptureImage.h"
#include "NewsPageColours.h"

#include <cstring>

namespace {

constexpr Box kWinButton = {260, 285, 340, 315};
constexpr Box kLoseButton = {460, 285, 540, 315};
constexpr Box kPauseButton = {700, 8, 770, 28};
constexpr Box kSkipButton = {700, 48, 770, 68};
constexpr Box kMatMiddle = {350, 200, 450, 260};
constexpr Box kResultLine = {300, 285, 500, 315};
constexpr Box kOkButton = {360, 395, 440, 415};

bool Label(const Rgb& p)
{
    return NearColour(p, {210, 231, 236}, 8) || NearColour(p, {51, 158, 214}, 8);
}

// The lavender mat in the middle of the minigames' floor.
bool Mat(const Rgb& p)
{
    return p.b > p.r + 20 && p.r > p.g && p.r >= 150 && p.r <= 190;
}

bool PanelCream(const Rgb& p)
{
    return p.r >= 248 && p.g >= 242 && p.b >= 232 && p.r - p.b <= 20;
}

bool Ink(const Rgb& p)
{
    return NearColour(p, {10, 20, 30}, 12);
}

bool CheckMinigame(const Capture& capture)
{
    return ExpectAreas(capture,
        {
            {"the Win button's label", kWinButton, Label, 120},
            {"the Lose button's label", kLoseButton, Label, 120},
            {"the pause button's label", kPauseButton, Label, 150},
            {"the skip button's label", kSkipButton, Label, 150},
            {"the floor mat", kMatMiddle, Mat, 5000},
        });
}

bool CheckResult(const Capture& capture)
{
    return ExpectAreas(capture,
        {
            {"the result panel's face", kMatMiddle, PanelCream, 4000},
            {"the result line", kResultLine, Ink, 200},
            {"the OK button's label", kOkButton, Label, 100},
        });
}

bool CheckWon(const Capture& capture)
{
    bool right = CheckResult(capture);
    Velt::TDecodedImage lostImage;
    if (!LoadScreenCapture("lost.png", lostImage)) {
        return false;
    }
    return right & Expect("the win's line against the loss's", CountChanged(Capture(lostImage), capture, kResultLine),
                       60, 200 * 30);
}

bool CheckNextNewspaper(const Capture& capture)
{
    return Expect("newsprint of the sheet", capture.Count({20, 140, 780, 540}, IsNewsprint), 150000, 760 * 400)
        & Expect("no floor mat", capture.Count(kMatMiddle, Mat), 0, 50);
}

} // namespace

int main(int argc, char** argv)
{
    const struct {
        const char* name;
        bool (*check)(const Capture&);
    } checks[] = {{"minigame.png", CheckMinigame}, {"skip.png", CheckMinigame}, {"lost.png", CheckResult},
        {"won.png", CheckWon}, {"news5.png", CheckNextNewspaper}};
    for (const auto& entry : checks) {
        if (argc == 2 && std::strcmp(argv[1], entry.name) == 0) {
            return RunCaptureCheck(argc, argv, entry.check);
        }
    }
    std::fprintf(stderr, "usage: %s <one of the capture names above>\n", argv[0]);
    return 2;
}
