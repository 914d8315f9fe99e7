#pragma once

#include "tools/common/Palette.h"

#include <string>

namespace VgArt {

// Draws the particle images with Cairo and writes each as a 32 x 32 PNG with alpha under
// "particles/" in a folder: soft glowing sparkles, a round glow with a four-pointed glint,
// in white-gold ("shiny"), rose ("shiny_red") and blue ("shiny_blue"), and a slimmer
// eight-pointed twinkle ("shiny2"). They fade to fully transparent at the edges so that
// they blend over any backdrop. A picture that cannot be written is reported on stderr and
// counted. Single-threaded.
class TParticlePainter {
public:
    explicit TParticlePainter(std::string folder);

    // The number of files that failed.
    int PaintAll();

private:
    // A glow of the colour with a four-pointed glint; rays of eight points when twinkle is set.
    bool PaintSparkle(const char* name, const TRgb& colour, bool twinkle);

    std::string m_folder;
};

} // namespace VgArt
