#pragma once

#include <string>

typedef struct _cairo cairo_t;

namespace VgArt {

// Draws the hungry kittens minigame's animations under "minigames/hpc/", each description
// with its sheet picture of the same name beside it: the kittens "hungry_cat_graw.xml",
// "hungry_cat_brown.xml", "hungry_cat_orange.xml" and "hungry_cat_white.xml" and the balls
// "ball_blue.xml", "ball_green.xml", "ball_red.xml" and "ball_yellow.xml".
//
// A kitten is a head seen from above, in a kKittenSize square and forward in it, looking along -x: the game turns
// each kitten so that -x points from its corner into the field. Its kKittenFrames frames
// are one snap: frame 0 is the resting head with the mouth shut (shown between snaps), the
// mouth opens wide over the first half, while a snap catches, and closes over the second.
//
// A ball is kBallSize square, two frames of a ball rolling along +x (a band across it moves
// on); the game draws it at an eighth of its size, so its disc and outline fill the whole
// picture to stay 16 pixels across on screen.
//
// Fixed shapes, so every run draws the same files. A file that cannot be written is reported
// on stderr and counted. Single-threaded.
class THungryKittenPainter {
public:
    explicit THungryKittenPainter(std::string folder);

    // The number of files that failed.
    int PaintAll();

    static constexpr int kFurCount = 4;
    static constexpr int kBallColourCount = 4;
    static constexpr int kKittenSize = 128;
    static constexpr int kKittenFrames = 8;
    static constexpr int kBallSize = 128;
    static constexpr int kBallFrames = 2;

    // "graw", "brown", "orange", "white"; "blue", "green", "red", "yellow".
    static const char* FurName(int fur);
    static const char* BallName(int colour);
    // Draw into the square whose top-left corner is the current origin.
    static void PaintKitten(cairo_t* cairo, int fur, int frame);
    static void PaintBall(cairo_t* cairo, int colour, int frame);

private:
    bool PaintKittenSheet(int fur);
    bool PaintBallSheet(int colour);

    std::string m_folder;
};

} // namespace VgArt
