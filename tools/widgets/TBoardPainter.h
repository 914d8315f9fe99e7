#pragma once

#include <string>

namespace VgArt {

// Draws the level board "hud/board.png" with Cairo: a pastel sign hung in the top right
// corner of the 800 x 600 shop screen, tilted clockwise by the readouts' 17 degrees, with a
// dark LED window under each of its nine readouts (cash, goal, level and pets served, each
// a title and a value, and the clock). The game draws the picture centred on the board's
// point (666, 123) and writes each readout at its own point relative to that centre, so
// the windows are laid out from those points: each reaches from a little before its point
// along the tilt as far as the readout's text runs; the centred clock's window lies where
// its text lands, back along the tilt from its point and below it.
// The same picture on every run. A file that cannot be written is reported on stderr and
// counted. Single-threaded.
class TBoardPainter {
public:
    explicit TBoardPainter(std::string folder);

    // The number of files that failed.
    int PaintAll();

    static constexpr int kWidth = 384;
    static constexpr int kHeight = 256;
    static constexpr double kTiltDegrees = 17.0;

private:
    std::string m_folder;
};

} // namespace VgArt
