#pragma once

#include "tools/common/Palette.h"

#include <string>

typedef struct _cairo cairo_t;

namespace VgArt {

// Draws the game's loading screen with Cairo for a logical screen of 800 x 600: its
// backdrop with a small stage and the empty track of the loading bar, the bar that fills
// the track, the stage lights and the game's logo (also as a 512 x 256 picture), the three
// dancing groomers and the disco ball (frame sheets with their animation descriptions
// under "loading/" and "misc/"). All shapes are fixed, so every build draws the same
// pictures. A file that cannot be written is reported on stderr and counted.
// Single-threaded.
class TLoadingPainter {
public:
    explicit TLoadingPainter(std::string folder);

    // The number of files that failed.
    int PaintAll();

    // Where the backdrop leaves room for the bar: the bar's top-left corner on the screen
    // and its size.
    static constexpr int kBarLeft = 60;
    static constexpr int kBarTop = 506;
    static constexpr int kBarWidth = 680;
    static constexpr int kBarHeight = 36;

private:
    struct TGroomer {
        TRgb shirt;
        TRgb hair;
        TRgb skin;
        double phase; // where in the dance the first frame starts, 0 to 1
    };

    bool PaintBackground(const char* name);
    bool PaintBar(const char* name);
    bool PaintLights(const char* name);
    bool PaintLogo(const char* name, int width, int height);
    bool PaintDancer(const char* sheetName, const char* descriptionName, const TGroomer& groomer);
    bool PaintDiscoBall(const char* sheetName, const char* descriptionName);
    bool PaintStars(const char* name);
    bool Write(cairo_t* cairo, const char* name);

    std::string m_folder;
};

} // namespace VgArt
