#pragma once

#include <string>

namespace VgArt {

// Draws with Cairo what a pet shows of the service it waits for or has had, under
// "cats/misc/" in a folder: the particles that hop, drip and fall around it (a tiny dark
// flea "flea.png", drawn at full size; a water drop "dropletnew.png" and a soft puff of loose fur
// "hair.png", painted large because the game draws them at an eighth of their size) and the
// skin of the wrapped cat "burrito.png": the cat skin's layout (tools/common/PetAnatomy.h)
// with the wrap's rose towel and its butter stripes where the towel's surface takes its
// texels, the rest a cream cat with its face. Particles fade to transparent at their edges.
// The same pictures on every run. A file that cannot be written is reported on stderr and
// counted. Single-threaded.
class TPetLookPainter {
public:
    explicit TPetLookPainter(std::string folder);

    // The number of files that failed.
    int PaintAll();

    static constexpr int kFleaSize = 16;
    static constexpr int kDropletSize = 96;
    static constexpr int kHairSize = 128;
    static constexpr int kSkinSize = 256;

private:
    bool PaintFlea(const char* name);
    bool PaintDroplet(const char* name);
    bool PaintHair(const char* name);
    bool PaintTowelSkin(const char* name);

    std::string m_folder;
};

} // namespace VgArt
