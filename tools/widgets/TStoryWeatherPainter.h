#pragma once

#include <string>

typedef struct _cairo cairo_t;

namespace VgArt {

// Draws the story scenes' weather and their particles with Cairo under "comics/": the rain
// ("rain/raininess0001.png" to "raininess0005.png", kFrames layers of kScreenWidth x
// kScreenHeight, clear between pale streaks slanting a little to the left; from one frame to
// the next every streak falls kFallPerFrame pixels straight down, wrapping round from the
// bottom edge to the top, so that the five frames loop without a jump); two lightning flashes for the stormy
// night's shop window ("comic_3/lightning_1.png", "lightning_2.png", screen layers lit only
// inside the window from kWindowLeft, kWindowTop to kWindowRight, kWindowBottom, each with a
// bolt of its own); and the particles that the scenes spawn, each kParticleSize square and
// fading to clear at its rim: music notes ("comic_2/note.png"), raindrops
// ("comic_3/drop.png") and three kinds of confetti ("comic_4/confetti_1.png" to
// "confetti_3.png"). All shapes are fixed, so every build draws the same pictures. A file that
// cannot be written is reported on stderr and counted. Single-threaded.
class TStoryWeatherPainter {
public:
    explicit TStoryWeatherPainter(std::string folder);

    // The number of files that failed.
    int PaintAll();

    static constexpr int kScreenWidth = 800;
    static constexpr int kScreenHeight = 600;
    static constexpr int kFrames = 5;
    static constexpr int kFallPerFrame = kScreenHeight / kFrames;
    static constexpr int kParticleSize = 32;
    // The night room's window, where the flashes show.
    static constexpr int kWindowLeft = 260;
    static constexpr int kWindowTop = 96;
    static constexpr int kWindowRight = 540;
    static constexpr int kWindowBottom = 316;

private:
    bool PaintRain(int frame);
    bool PaintLightning(const char* name, int bolt);
    bool PaintNote(const char* name);
    bool PaintDrop(const char* name);
    bool PaintConfetti(const std::string& name, int kind);
    bool Write(cairo_t* cairo, const std::string& name);

    std::string m_folder;
};

} // namespace VgArt
