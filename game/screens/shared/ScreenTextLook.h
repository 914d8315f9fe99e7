#pragma once

#include "core/foundation/TString.h"

#include <memory>

class TextPackage;

// The look of one text of a game screen: font, size, wrap width, colour (0-255) and an
// outline of a width (0 for none) in a colour (0-255). Plain value.
struct ScreenTextLook {
    const char* font;
    int size;
    int wrapWidth;
    unsigned int red, green, blue;
    unsigned int outlineWidth;
    unsigned int outlineRed, outlineGreen, outlineBlue;
};

// A text in the look, anchored at (x, y) with the alignments of TextPackage::SetPlacement.
// Main thread.
std::shared_ptr<TextPackage> MakeScreenText(
    const ScreenTextLook& look, const Velt::TString& text, int x, int y, int vertical, int horizontal);
