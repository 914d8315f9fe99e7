// Checks a capture of the scene that vg_scenes --scene=shop-upgrades draws: the upgrade shop with four
// cards, two lines of two centred on x 190 and 570, y 220 and 470. The paw backdrop changes
// colour from run to run; every colour looked for here is one that no tint of it takes. On
// the first line the names in the heading blue; the left card's buy button (at y 300) in its
// pale blue, the right card's grey, as the cash does not cover its price. On the second line
// the bought card's name and "purchased" in green with no buy button, and the unavailable
// card's name in grey and white with its "not available" in grey. Above them the title in the
// heading blue, the cash in white and the done button at (730, 25), whole on the screen.
// Behind them the cards' own colours: blue on sale (whether the cash covers the price or
// not), green bought, grey not available; the bought card shows its upgrade's picture (the
// fast belt's blue arrows), the unavailable one the grey question tag.
//   vg_capture_check shop-upgrades <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"

#include <algorithm>

namespace ShopUpgradesCheck {

bool IsHeadingBlue(const Rgb& p)
{
    return NearColour(p, {210, 231, 236}, 12) || NearColour(p, {51, 159, 214}, 12);
}

// The grey copy of the button's body: a mid grey without colour.
bool IsGreyBody(const Rgb& p)
{
    return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) <= 10 && p.r >= 60;
}

bool IsPurchasedGreen(const Rgb& p)
{
    return NearColour(p, {211, 236, 210}, 14) || NearColour(p, {85, 179, 42}, 14);
}

bool IsUnavailableName(const Rgb& p)
{
    return NearColour(p, {134, 134, 134}, 12) || NearColour(p, {255, 255, 255}, 8);
}

bool IsStatusGrey(const Rgb& p)
{
    return NearColour(p, {93, 93, 93}, 12);
}

bool IsWhite(const Rgb& p)
{
    return NearColour(p, {255, 255, 255}, 10);
}

// A calm corner of a card's body, in the card's colour.
bool IsCardOnSale(const Rgb& p)
{
    return NearColour(p, {140, 189, 239}, 6);
}

bool IsCardBought(const Rgb& p)
{
    return NearColour(p, {190, 231, 198}, 6);
}

bool IsCardUnavailable(const Rgb& p)
{
    return NearColour(p, {225, 225, 229}, 6);
}

bool IsArrowBlue(const Rgb& p)
{
    return NearColour(p, {115, 179, 250}, 10);
}

// The question tag's cool grey.
bool IsTagGrey(const Rgb& p)
{
    return p.b > p.r && p.b - p.r <= 10 && p.r >= 195 && p.r <= 220 && p.g == p.r;
}

bool CheckShop(const Capture& capture)
{
    bool right = ExpectAreas(capture,
        {
            {"title", {150, 15, 650, 72}, IsHeadingBlue, 1000},
            {"cash", {10, 10, 210, 42}, IsWhite, 100},
            {"done button", {690, 8, 770, 42}, IsButtonFace, 500},
            {"name on sale, left", {60, 130, 260, 160}, IsHeadingBlue, 150},
            {"name on sale, right", {440, 130, 640, 160}, IsHeadingBlue, 150},
            {"blue buy button", {118, 284, 150, 316}, IsButtonFace, 600},
            {"grey buy button", {498, 284, 530, 316}, IsGreyBody, 600},
            {"bought name", {60, 380, 260, 410}, IsPurchasedGreen, 150},
            {"purchased", {60, 530, 320, 572}, IsPurchasedGreen, 300},
            {"unavailable name", {440, 380, 640, 410}, IsUnavailableName, 150},
            {"not available", {420, 530, 720, 572}, IsStatusGrey, 200},
            {"card on sale, left", {20, 230, 100, 270}, IsCardOnSale, 2900},
            {"card on sale, right", {400, 230, 480, 270}, IsCardOnSale, 2900},
            {"bought card", {20, 480, 100, 520}, IsCardBought, 2900},
            {"unavailable card", {400, 480, 480, 520}, IsCardUnavailable, 2900},
            {"the bought upgrade's picture", {250, 410, 300, 500}, IsArrowBlue, 300},
            {"the question tag", {630, 410, 680, 500}, IsTagGrey, 600},
        });
    right &= Expect("blue on the grey button", capture.Count({498, 284, 530, 316}, IsButtonFace), 0, 20);
    right &= Expect("buy button on the bought card", capture.Count({118, 534, 150, 566}, IsButtonFace), 0, 20);
    right &= Expect("buy button on the hidden card", capture.Count({498, 534, 530, 566}, IsButtonFace), 0, 20);
    right &= Expect("done button running past the screen's right edge",
        capture.Count({790, 0, 800, 50}, IsButtonFace), 0, 0);
    return right;
}

int Run(const char* capture)
{
    return CheckCapture(capture, CheckShop);
}

} // namespace ShopUpgradesCheck
