#pragma once

#include <string>

namespace VgArt {

// Draws the hex-board game's road "minigames/sct/road.png": a short plank road lying along
// x, kRoadLength long between the two corners of a hexagon's edge, planks laid across it. The
// board centres it on the edge's middle and turns it along the edge, and tints it with its
// owner's colour (multiplied), so the wood is light and nearly grey-free: a blue tint reads as
// a blue road and no tint as plain wood. Its ends are rounded, clear of the corners' flags.
//
// Fixed shapes, so every run draws the same file. A file that cannot be written is reported
// on stderr and counted. Single-threaded.
class TPlankRoadPainter {
public:
    explicit TPlankRoadPainter(std::string folder);

    // The number of files that failed.
    int PaintAll();

    static constexpr int kPictureWidth = 84;
    static constexpr int kPictureHeight = 24;
    static constexpr int kRoadLength = 80;
    static constexpr int kRoadWidth = 20;

private:
    std::string m_folder;
};

} // namespace VgArt
