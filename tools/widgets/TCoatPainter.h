#pragma once

#include <string>

namespace VgArt {

// Draws the sample cat's black-and-white skin with Cairo and writes it as a 256 x 256 PNG,
// "cats/textures/bwcat.png" in a folder, laid out as tools/common/CatCoatLayout.h says: a
// charcoal coat with white socks, belly, bib, muzzle and tail tip, soft-edged so toon
// shading keeps the patches round, and the pink and eye swatches below it. The same picture
// on every build. A file that cannot be written is reported on stderr. Single-threaded.
class TCoatPainter {
public:
    explicit TCoatPainter(std::string folder);

    // The number of files that failed (0 or 1).
    int PaintAll();

private:
    std::string m_folder;
};

} // namespace VgArt
