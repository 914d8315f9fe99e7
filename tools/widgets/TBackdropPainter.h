#pragma once

#include <string>

namespace VgArt {

// Draws the full-screen backdrops of the game's screens with Cairo and writes each as an
// 800 x 600 PNG under "backgrounds/" in a folder. The splash backdrop is a soft sky-to-cream
// wash with drifting soap bubbles, light enough for the dark title text over it. The bubbles
// come from a fixed sequence, so every build draws the same picture. A picture that cannot
// be written is reported on stderr and counted. The paw tile is a seamless 256 x 256 square
// of pale grey paw prints on white, for the game to tint and scroll. The banner fill is a
// 1024 x 256 wash, marigold at the top through a paler gold to rose, with faint diagonal stripes,
// that colours the outline of the large banner text. Single-threaded.
class TBackdropPainter {
public:
    explicit TBackdropPainter(std::string folder);

    // The number of files that failed.
    int PaintAll();

private:
    bool PaintSplash(const char* name);
    bool PaintPawTile(const char* name);
    bool PaintBannerFill(const char* name);

    std::string m_folder;
};

} // namespace VgArt
