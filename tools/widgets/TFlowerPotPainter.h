#pragma once

#include <string>

typedef struct _cairo cairo_t;

namespace VgArt {

// Draws the shop's potted catnip plant with Cairo under "flowers/": the pot with its soil,
// the stem, the bud and a left and a right leaf. The game centres the pot picture on the
// pot's place and grows the plant out of it: the stem shows its picture from the bottom row
// up and always ends 11 pixels above the pot's centre (so the soil lies there), the bud
// stands on its bottom centre and climbs to 45 pixels above the centre, a left leaf hangs
// from its bottom right corner and a right leaf from its bottom left corner on the stem. All
// shapes are fixed, so every build draws the same pictures. A file that cannot be written is
// reported on stderr and counted. Single-threaded.
class TFlowerPotPainter {
public:
    explicit TFlowerPotPainter(std::string folder);

    // The number of files that failed.
    int PaintAll();

    static constexpr int kPotWidth = 34;
    static constexpr int kPotHeight = 30;
    static constexpr int kStemWidth = 6;
    static constexpr int kStemHeight = 36;
    static constexpr int kBudSize = 14;
    static constexpr int kLeafWidth = 16;
    static constexpr int kLeafHeight = 10;

private:
    bool PaintPot(const char* name);
    bool PaintStem(const char* name);
    bool PaintBud(const char* name);
    // pointingLeft: the leaf's tip on the left and its base at the bottom right.
    bool PaintLeaf(const char* name, bool pointingLeft);
    bool Write(cairo_t* cairo, const std::string& name);

    std::string m_folder;
};

} // namespace VgArt
