// Draws the minigames' shared floor into the game's asset folder given as the only argument:
// the backdrop "minigames/minigame_bg.png" and the eight coloured floor lights, each lit
// ("minigames/<colour>_on.png") and unlit ("minigames/<colour>_off.png").
#include "tools/widgets/TMinigameFloorPainter.h"

#include <cairo.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vg_make_minigame_art <asset folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    for (const char* sub : {"", "/minigames"})
        mkdir((folder + sub).c_str(), 0755);
    const int failed = VgArt::TMinigameFloorPainter(folder).PaintAll();
    cairo_debug_reset_static_data();
    return failed == 0 ? 0 : 1;
}
