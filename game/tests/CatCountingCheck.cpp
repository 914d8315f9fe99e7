// Checks a capture of the scene that vg_scenes --scene=cat-counting draws: cat counting at its guess. The
// title in dark ink at the top and the pause button's label (no skip button: no platform
// runs); the guess panel's cream sheet over the floor, with its dark rim at its foot;
// on the sheet the question in white with a black outline round (400, 200), the sample cat
// standing at the panel's point (400, 250), its feet some 25 pixels below it, between the
// question and the number and clear of both, as tall as the cats of the floor (at least 30
// pixels walking), the number in white with a black outline at (400, 300), the scroll bar's
// rail from (300, 350) to (500, 350) with its knob on the guess 7, at x 394, and the confirm
// button's blue face at (400, 400); no result panel. The cats of the floor stand under the sheet.
//   vg_capture_check cat-counting <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"

namespace CatCountingCheck {

bool Ink(const Rgb& p)
{
    return NearColour(p, {10, 20, 30}, 16);
}

bool Label(const Rgb& p)
{
    return NearColour(p, {210, 231, 236}, 8) || NearColour(p, {51, 158, 214}, 8);
}

// The guess panel's sheet, a warm cream.
bool Cream(const Rgb& p)
{
    return p.r >= 225 && p.g >= 205 && p.b >= 175 && p.r >= p.b + 15;
}

bool White(const Rgb& p)
{
    return p.r >= 240 && p.g >= 240 && p.b >= 240;
}

bool Black(const Rgb& p)
{
    return p.r <= 60 && p.g <= 60 && p.b <= 60;
}

// The sheet's outline, a dark plum.
bool Rim(const Rgb& p)
{
    return p.r <= 90 && p.g <= 90 && p.b <= 110;
}

bool NotCream(const Rgb& p)
{
    return !Cream(p);
}

// Neither the sheet nor the question's white letters, black outline or the grey between them:
// the colours of a pet.
bool PetColour(const Rgb& p)
{
    const int spread = std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b});
    return !Cream(p) && !White(p) && !Black(p) && spread > 20;
}

// The sample cat's highest and lowest rows of pixels off the sheet, between the question and
// the number (first > last when there are none).
struct CatRows {
    int first;
    int last;
};

CatRows SampleCatRows(const Capture& capture)
{
    CatRows rows{1, 0};
    for (int y = 216; y < 284; ++y) {
        if (capture.Count({340, y, 460, y + 1}, NotCream) >= 2) {
            rows.first = rows.last < rows.first ? y : rows.first;
            rows.last = y;
        }
    }
    return rows;
}

// How tall the sample cat stands. In guess mode it is drawn at the size of the cats on the
// floor, which must be at least 30 pixels tall while they walk to be counted at a glance; a
// cat standing still, as the sample does, is a few pixels taller than walking.
constexpr int kLeastStandingHeight = 33;

// Our pet models stand with their feet a quarter of their scale below their origin: at the
// guess's scale of 100, 25 pixels below the panel's point.
constexpr int kFootBelowPoint = 25;
constexpr int kPointY = 250;

// The empty rows between the sample cat's feet and the number's figure, which begins at 288.
int RowsAboveTheNumber(const Capture& capture, int catFoot)
{
    int empty = 0;
    for (int y = catFoot + 1; y < 288; ++y) {
        empty += capture.Count({340, y, 460, y + 1}, NotCream) == 0 ? 1 : 0;
    }
    return empty;
}

bool CheckCounting(const Capture& capture)
{
    bool right = ExpectAreas(capture,
        {
            {"the title", {240, 5, 560, 45}, Ink, 1500},
            {"the pause button's label", {700, 8, 770, 28}, Label, 150},
            {"the sheet above the question", {40, 80, 760, 160}, Cream, 720 * 80 * 95 / 100},
            {"the sheet below the confirm button", {40, 430, 760, 530}, Cream, 720 * 100 * 95 / 100},
            {"the sheet's dark rim at its foot", {100, 540, 700, 556}, Rim, 600 * 2},
            {"the question's letters", {240, 175, 560, 225}, White, 300},
            {"the question's outline", {240, 175, 560, 225}, Black, 300},
            {"the number's figure", {385, 285, 415, 315}, White, 20},
            {"the number's outline", {385, 285, 415, 315}, Black, 20},
            {"the sample cat below the question", {370, 232, 430, 270}, NotCream, 150},
            {"the rail", {296, 344, 506, 357}, NotCream, 1500},
            {"the confirm button", {320, 380, 480, 418}, IsButtonFace, 2500},
        });
    right &= Expect("the sample cat over the question's letters", capture.Count({240, 190, 560, 207}, PetColour), 0, 250);
    right &= Expect("a skip button", capture.Count({700, 48, 770, 68}, Label), 0, 10);
    const CatRows cat = SampleCatRows(capture);
    right &= Expect("the sample cat's height, as the floor's cats", cat.last - cat.first + 1, kLeastStandingHeight, 70);
    right &= Expect("the sample cat's feet, in rows below the panel's point", cat.last - kPointY,
        kFootBelowPoint - 5, kFootBelowPoint + 5);
    right &= Expect(
        "the empty rows between the sample cat and the number", RowsAboveTheNumber(capture, cat.last), 4, 40);
    // The knob on the guess 7 stands round x 394; its disc rises above the rail there and
    // nowhere near the rail's ends.
    right &= Expect("the knob above the rail at the guess", capture.Count({383, 336, 405, 344}, NotCream), 60, 22 * 8);
    right &= Expect("a knob at the guess 0", capture.Count({289, 336, 311, 344}, NotCream), 0, 10);
    right &= Expect("a knob at the guess 15", capture.Count({483, 336, 505, 344}, NotCream), 0, 10);
    right &= Expect("no result panel's dark text", capture.Count({200, 280, 600, 290}, Ink), 0, 10);
    return right;
}

int Run(const char* capture)
{
    return CheckCapture(capture, CheckCounting);
}

} // namespace CatCountingCheck
