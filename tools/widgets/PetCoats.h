#pragma once

#include "tools/common/Palette.h"
#include "tools/common/PetAnatomy.h"

namespace VgArt {

// The markings a coat adds over its colours.
enum class TCoatPattern {
    kPlain,
    kTabby,     // dark stripes across the body, rings on the legs and tail, an M on the brow
    kCalico,    // orange and black patches on white
    kLongHair,  // fluffy strokes, a ruff at the neck, darker points
    kSaddle,    // a dark saddle over the back, dark ears and muzzle (the shepherds)
    kTanPoints, // tan brows, chest and legs on a dark coat (the Doberman)
    kMask,      // a dark face mask and ears (the pug)
    kStripe,    // a white stripe from the brow along the back into the tail (the skunk)
};

// One skin: the picture "cats/textures/<name>.png" for the family's side-view layout.
struct TCoat {
    const char* name;
    TPetFamily family;
    TRgb main;   // the sides
    TRgb back;   // along the top of the back and the head
    TRgb belly;  // the underside, the throat and the chest
    TRgb muzzle; // the muzzle and chin
    TRgb paws;
    // How far up the lower legs the paws' colour reaches: 0 the paws only, 1 to the knees.
    float socks;
    TRgb tailTip;
    // The share of the tail's last part the tip colour covers; 0 for none.
    float tip;
    TRgb earInner;
    TRgb nose;
    TRgb iris;
    TCoatPattern pattern;
    TRgb marks;  // the pattern's colour
    TRgb marks2; // its second colour, where it has one
};

constexpr TRgb kSnowFur{0.97, 0.96, 0.94};
constexpr TRgb kCharcoalFur{0.24, 0.24, 0.27};
constexpr TRgb kInkFur{0.17, 0.16, 0.2};
constexpr TRgb kEarPink{1.0, 0.72, 0.78};
constexpr TRgb kNosePink{0.95, 0.55, 0.62};
constexpr TRgb kNoseDark{0.2, 0.16, 0.2};
constexpr TRgb kCatGreen{0.52, 0.78, 0.32};
constexpr TRgb kCatAmber{0.96, 0.74, 0.25};
constexpr TRgb kDogBrown{0.55, 0.34, 0.16};
constexpr TRgb kTan{0.82, 0.56, 0.3};

const TCoat kCoats[] = {
    {"catuvw", TPetFamily::kCat, {0.66, 0.58, 0.48}, {0.56, 0.48, 0.39}, {0.92, 0.87, 0.78}, {0.93, 0.89, 0.81},
        {0.62, 0.54, 0.45}, 0.0f, {0.3, 0.25, 0.21}, 0.35f, kEarPink, kNosePink, kCatGreen, TCoatPattern::kTabby,
        {0.36, 0.3, 0.25}, {0.36, 0.3, 0.25}},
    {"solidorangecat", TPetFamily::kCat, {0.98, 0.66, 0.37}, {0.93, 0.56, 0.29}, {1.0, 0.86, 0.68},
        {1.0, 0.88, 0.74}, {0.98, 0.7, 0.42}, 0.0f, {0.98, 0.66, 0.37}, 0.0f, kEarPink, kNosePink, kCatGreen,
        TCoatPattern::kPlain, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}},
    {"solidgraycat", TPetFamily::kCat, {0.6, 0.64, 0.7}, {0.5, 0.54, 0.61}, {0.79, 0.81, 0.85}, {0.8, 0.82, 0.86},
        {0.62, 0.66, 0.72}, 0.0f, {0.6, 0.64, 0.7}, 0.0f, kEarPink, {0.55, 0.5, 0.58}, kCatAmber,
        TCoatPattern::kPlain, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}},
    {"solidbrowncat", TPetFamily::kCat, {0.56, 0.39, 0.27}, {0.46, 0.31, 0.21}, {0.74, 0.57, 0.42},
        {0.76, 0.6, 0.45}, {0.58, 0.41, 0.29}, 0.0f, {0.56, 0.39, 0.27}, 0.0f, {0.9, 0.6, 0.62}, {0.4, 0.25, 0.25},
        kCatAmber, TCoatPattern::kPlain, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}},
    {"solidwhitecat", TPetFamily::kCat, kSnowFur, {0.9, 0.89, 0.88}, {1.0, 1.0, 1.0}, {1.0, 1.0, 1.0}, kSnowFur,
        0.0f, kSnowFur, 0.0f, kEarPink, kNosePink, {0.45, 0.66, 0.96}, TCoatPattern::kPlain, {0.0, 0.0, 0.0},
        {0.0, 0.0, 0.0}},
    {"bwcat", TPetFamily::kCat, kCharcoalFur, {0.2, 0.2, 0.23}, kSnowFur, kSnowFur, kSnowFur, 0.55f, kSnowFur,
        0.35f, kEarPink, kNosePink, kCatGreen, TCoatPattern::kPlain, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}},
    {"persiancat", TPetFamily::kCat, {0.96, 0.9, 0.8}, {0.9, 0.83, 0.71}, {1.0, 0.97, 0.92}, {0.86, 0.76, 0.64},
        {0.96, 0.9, 0.8}, 0.0f, {0.72, 0.58, 0.46}, 0.5f, {0.9, 0.66, 0.66}, kNosePink, {0.45, 0.66, 0.96},
        TCoatPattern::kLongHair, {0.72, 0.58, 0.46}, {1.0, 0.99, 0.96}},
    {"manx", TPetFamily::kCat, kSnowFur, {0.93, 0.92, 0.9}, {1.0, 1.0, 1.0}, {1.0, 1.0, 1.0}, kSnowFur, 0.0f,
        kSnowFur, 0.0f, kEarPink, kNosePink, kCatAmber, TCoatPattern::kCalico, {0.96, 0.6, 0.3},
        {0.25, 0.23, 0.25}},
    {"dog_dober", TPetFamily::kDoberman, {0.22, 0.19, 0.21}, {0.17, 0.15, 0.17}, {0.24, 0.2, 0.22}, kTan, kTan,
        0.6f, {0.22, 0.19, 0.21}, 0.0f, {0.45, 0.3, 0.3}, kNoseDark, kDogBrown, TCoatPattern::kTanPoints, kTan,
        kTan},
    {"dog_ger_shep", TPetFamily::kShepherd, {0.84, 0.62, 0.38}, {0.78, 0.55, 0.32}, {0.93, 0.79, 0.58},
        {0.25, 0.2, 0.2}, {0.9, 0.72, 0.5}, 0.3f, {0.25, 0.2, 0.2}, 0.3f, {0.4, 0.3, 0.3}, kNoseDark, kDogBrown,
        TCoatPattern::kSaddle, {0.22, 0.18, 0.19}, {0.22, 0.18, 0.19}},
    {"dog", TPetFamily::kShepherd, {0.76, 0.76, 0.78}, {0.64, 0.64, 0.67}, {0.9, 0.9, 0.91}, {0.2, 0.19, 0.22},
        {0.86, 0.86, 0.88}, 0.3f, {0.2, 0.19, 0.22}, 0.4f, {0.4, 0.34, 0.36}, kNoseDark, {0.62, 0.42, 0.2},
        TCoatPattern::kSaddle, {0.2, 0.19, 0.22}, {0.2, 0.19, 0.22}},
    {"dog_pug", TPetFamily::kPug, {0.92, 0.8, 0.6}, {0.86, 0.72, 0.52}, {0.96, 0.88, 0.72}, {0.24, 0.2, 0.21},
        {0.92, 0.8, 0.6}, 0.0f, {0.92, 0.8, 0.6}, 0.0f, {0.3, 0.24, 0.24}, kNoseDark, {0.4, 0.25, 0.15},
        TCoatPattern::kMask, {0.24, 0.2, 0.21}, {0.24, 0.2, 0.21}},
    {"rabbit_black", TPetFamily::kRabbit, {0.25, 0.24, 0.28}, {0.2, 0.19, 0.23}, {0.38, 0.36, 0.4},
        {0.32, 0.3, 0.34}, {0.28, 0.27, 0.31}, 0.0f, {0.5, 0.48, 0.52}, 1.0f, {0.62, 0.45, 0.5}, {0.55, 0.4, 0.46},
        {0.5, 0.32, 0.22}, TCoatPattern::kPlain, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}},
    {"rabbit_white", TPetFamily::kRabbit, {0.98, 0.97, 0.95}, {0.93, 0.92, 0.91}, {1.0, 1.0, 1.0},
        {1.0, 1.0, 1.0}, {0.98, 0.97, 0.95}, 0.0f, {1.0, 1.0, 1.0}, 1.0f, kEarPink, kNosePink, {0.86, 0.22, 0.32},
        TCoatPattern::kPlain, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}},
    {"rabbit_brown", TPetFamily::kRabbit, {0.7, 0.52, 0.36}, {0.6, 0.44, 0.3}, {0.94, 0.87, 0.75},
        {0.84, 0.72, 0.58}, {0.76, 0.6, 0.44}, 0.0f, kSnowFur, 1.0f, {0.95, 0.7, 0.72}, kNosePink,
        {0.36, 0.22, 0.14}, TCoatPattern::kPlain, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}},
    {"skunk", TPetFamily::kSkunk, kInkFur, {0.14, 0.13, 0.17}, {0.2, 0.19, 0.23}, kInkFur, kInkFur, 0.0f,
        kSnowFur, 0.3f, {0.45, 0.35, 0.4}, {0.1, 0.09, 0.12}, {0.42, 0.3, 0.2}, TCoatPattern::kStripe, kSnowFur,
        kSnowFur},
};

} // namespace VgArt
