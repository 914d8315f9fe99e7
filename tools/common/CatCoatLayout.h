#pragma once

// How the sample cat's skin texture ("cats/textures/bwcat.png") is laid out, shared by the
// model tool, which gives the cat's corners texture coordinates, and the painter that draws
// the coat. The upper three quarters hold the coat as seen from the cat's side: u runs from
// its tail (model x = kCoatLeft) to its nose (kCoatRight), v from above its ears
// (y = kCoatTop) down to the floor (y = kCoatBottom). The bottom quarter holds two flat
// swatches: pink on the left for ears, nose and paws, the eye colour on the right.
namespace VgArt {

constexpr float kCoatLeft = -0.42f;
constexpr float kCoatRight = 0.44f;
constexpr float kCoatTop = 0.70f;
constexpr float kCoatBottom = 0.0f;
// The share of the texture's height the coat takes, from the top.
constexpr float kCoatHeight = 0.75f;
// Texture coordinates in the middle of each swatch.
constexpr float kAccentU = 0.25f;
constexpr float kEyesU = 0.75f;
constexpr float kSwatchV = 0.875f;

// The coat's texture coordinates of a point of the cat in model space (side view).
constexpr float CoatU(float x)
{
    return (x - kCoatLeft) / (kCoatRight - kCoatLeft);
}

constexpr float CoatV(float y)
{
    return kCoatHeight * (kCoatTop - y) / (kCoatTop - kCoatBottom);
}

} // namespace VgArt
