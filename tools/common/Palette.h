#pragma once

// The one palette of the generated sample art: soft pastels for surfaces, a cream for panels
// and a dark plum for outlines and text, so that images, models and widgets made by different
// tools look like one game. Plain RGB in 0..1 with no engine types, for any tool to use.
namespace VgArt {

struct TRgb {
    double r;
    double g;
    double b;
};

constexpr TRgb kMint{0.66, 0.89, 0.78};
constexpr TRgb kPeach{0.99, 0.78, 0.66};
constexpr TRgb kLavender{0.80, 0.74, 0.93};
constexpr TRgb kButter{0.99, 0.93, 0.64};
constexpr TRgb kSky{0.67, 0.83, 0.96};
constexpr TRgb kCream{0.98, 0.95, 0.90};
constexpr TRgb kOutline{0.20, 0.17, 0.25};
constexpr TRgb kWhite{1.0, 1.0, 1.0};
// Stronger accents for small glowing things (sparkles), where the pastels fade to white.
constexpr TRgb kRose{0.97, 0.52, 0.58};
constexpr TRgb kCornflower{0.45, 0.70, 0.98};
constexpr TRgb kMarigold{1.0, 0.78, 0.0};

// Outline width in pixels of small widgets and of tiles and panels.
constexpr double kThinOutline = 2.0;
constexpr double kOutlineWidth = 3.0;

// The colour moved towards white (amount > 0) or towards the outline colour (amount < 0),
// amount from -1 to 1.
constexpr TRgb Shade(const TRgb& colour, double amount)
{
    return amount >= 0.0
        ? TRgb{colour.r + (1.0 - colour.r) * amount, colour.g + (1.0 - colour.g) * amount,
            colour.b + (1.0 - colour.b) * amount}
        : TRgb{colour.r + (kOutline.r - colour.r) * -amount, colour.g + (kOutline.g - colour.g) * -amount,
            colour.b + (kOutline.b - colour.b) * -amount};
}

// The colour moved towards another, amount from 0 (the first) to 1 (the second).
constexpr TRgb Mix(const TRgb& from, const TRgb& to, double amount)
{
    return {from.r + (to.r - from.r) * amount, from.g + (to.g - from.g) * amount,
        from.b + (to.b - from.b) * amount};
}

} // namespace VgArt
