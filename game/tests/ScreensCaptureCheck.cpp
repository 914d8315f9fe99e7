// Checks the captures of a returning player's way through the game's screens: the level
// progress screen ("progress.png"), the pause dialog over the running shop ("pause.png"), its
// options with the music slider moved ("options.png") and the trophy cabinet ("trophies.png").
//   vg_screens_capture_check <one of the capture names above, in the working folder>
// Progress: the title "Level 5" in its pink, the first records unlocked with their blue labels,
// the locked records grey, and the cash in white at the top left. Pause: the title in its light
// colour with the blue outline, and each of the five buttons' labels. Options: the music knob
// dragged to the left, the sound knob where it was. Cabinet: the silver trophy on the stage
// and its name in teal under it.
// Exit code 0 when the pictures are right; otherwise 1 with what was wrong.

#include "CaptureImage.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr Rgb kTitlePink = {255, 195, 236};
constexpr Rgb kRecordLabel = {224, 239, 251};
constexpr Rgb kLabelLight = {210, 231, 236};
constexpr Rgb kLabelOutline = {51, 158, 214};
constexpr Rgb kKnob = {241, 212, 198};
constexpr Rgb kTrophyName = {41, 105, 133};

auto Near(Rgb colour, int tolerance)
{
    return [colour, tolerance](const Rgb& pixel) { return NearColour(pixel, colour, tolerance); };
}

bool White(const Rgb& p)
{
    return p.r >= 245 && p.g >= 245 && p.b >= 245;
}

// The greyscale copies of the record images.
bool Grey(const Rgb& p)
{
    return std::abs(p.r - p.g) <= 3 && std::abs(p.g - p.b) <= 3 && p.r >= 40 && p.r <= 200;
}

// The silver skin, lit and shaded: a cool grey.
bool Silver(const Rgb& p)
{
    return p.r >= 150 && p.r <= 225 && p.b >= p.r && p.b - p.r <= 25 && std::abs(p.g - p.r) <= 12;
}

bool CheckProgress(const Capture& capture)
{
    bool right = Expect("the title in its pink", capture.Count({400, 195, 580, 235}, Near(kTitlePink, 20)), 150,
        180 * 40);
    right &= Expect("the unlocked records' blue labels", capture.Count({170, 370, 320, 400}, Near(kRecordLabel, 8)),
        300, 150 * 30);
    right &= Expect("the locked records in grey", capture.Count({165, 405, 625, 520}, Grey), 3000, 460 * 115);
    right &= Expect("the cash in white", capture.Count({5, 10, 170, 40}, White), 200, 165 * 30);
    return right;
}

bool CheckPause(const Capture& capture)
{
    bool right = Expect("the title's light face", capture.Count({330, 200, 470, 240}, Near(kLabelLight, 10)), 400,
        140 * 40);
    right &= Expect("the title's outline", capture.Count({330, 200, 470, 240}, Near(kLabelOutline, 15)), 300,
        140 * 40);
    const struct {
        const char* name;
        Box box;
    } buttons[] = {{"resume", {250, 275, 395, 305}}, {"options", {400, 275, 545, 305}}, {"help", {250, 320, 395, 350}},
        {"restart", {400, 320, 545, 350}}, {"quit", {325, 365, 475, 395}}};
    for (const auto& button : buttons) {
        const std::string what = std::string("the label outline of ") + button.name;
        right &= Expect(what.c_str(), capture.Count(button.box, Near(kLabelOutline, 15)), 40, 145 * 30);
    }
    return right;
}

bool CheckOptions(const Capture& capture)
{
    bool right
        = Expect("the music knob moved left", capture.Count({330, 262, 370, 298}, Near(kKnob, 12)), 60, 40 * 36);
    right &= Expect("the music knob where it started", capture.Count({450, 262, 490, 298}, Near(kKnob, 12)), 0, 20);
    right &= Expect("the sound knob", capture.Count({450, 202, 490, 238}, Near(kKnob, 12)), 60, 40 * 36);
    return right;
}

bool CheckTrophies(const Capture& capture)
{
    return Expect("the silver trophy on the stage", capture.Count({320, 120, 460, 290}, Silver), 6000, 140 * 170)
        & Expect("the trophy's name", capture.Count({300, 350, 480, 380}, Near(kTrophyName, 20)), 200, 180 * 30);
}

} // namespace

int main(int argc, char** argv)
{
    const struct {
        const char* name;
        bool (*check)(const Capture&);
    } checks[] = {{"progress.png", CheckProgress}, {"pause.png", CheckPause}, {"options.png", CheckOptions},
        {"trophies.png", CheckTrophies}};
    for (const auto& entry : checks) {
        if (argc == 2 && std::strcmp(argv[1], entry.name) == 0) {
            return RunCaptureCheck(argc, argv, entry.check);
        }
    }
    std::fprintf(stderr, "usage: %s <one of the capture names above>\n", argv[0]);
    return 2;
}
