#pragma once

#include <string>

namespace VgArt {

struct TCoat;

// Draws the pets' skins with Cairo as 256 x 256 PNG pictures, "cats/textures/<name>.png" in
// a folder, one for each coat of tools/widgets/PetCoats.h. A skin is the animal's side view
// laid out as its family's anatomy says (tools/common/PetAnatomy.h): every blob is painted
// where it falls, in the coat's colours for its part (a back darker than the sides, a
// lighter belly, muzzle, socks, tail tip and inner ears), softly shaded, then the coat's
// markings, the eye and the nose. The same pictures on every run; a picture whose file
// already holds the same image is not written again. A file that cannot be written is
// reported on stderr and counted. Single-threaded.
class TSkinPainter {
public:
    static constexpr int kSkinSize = 256;

    explicit TSkinPainter(std::string folder);

    // The number of files that failed.
    int PaintAll();

private:
    bool Paint(const TCoat& coat);

    std::string m_folder;
};

} // namespace VgArt
