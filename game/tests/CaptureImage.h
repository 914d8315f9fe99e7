#pragma once

// The picture that a capture checker checks: a PNG of the game's 800 x 600 screen in the
// working folder.

#include "core/graphics/image/PngCodec.h"
#include "core/graphics/image/TDecodedImage.h"

#include <cstdio>
#include <string>

// Loads the capture; false, with what was wrong printed, when it is not an 800 x 600 PNG.
inline bool LoadScreenCapture(const char* name, Velt::TDecodedImage& image)
{
    // "::" names a file in the working folder through the file layer.
    if (!Velt::LoadPngImage((std::string("::") + name).c_str(), image)) {
        std::printf("%s is not a PNG picture\n", name);
        return false;
    }
    if (image.GetWidth() != 800 || image.GetHeight() != 600) {
        std::printf("the capture is %d x %d, not 800 x 600\n", image.GetWidth(), image.GetHeight());
        return false;
    }
    return true;
}
