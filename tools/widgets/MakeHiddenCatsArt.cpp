// Draws the hidden-cats minigame's living room into the game's asset folder given as the only
// argument: its five layers under "minigames/cns/", the sky above the garden
// "seasons/season1_top.png" and the minigame menu's thumbnail and screenshot of its entry 8.
#include "tools/widgets/TLivingRoomPainter.h"

#include <cairo.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vg_make_hidden_cats_art <asset folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    for (const char* sub : {"", "/minigames", "/minigames/cns", "/seasons"})
        mkdir((folder + sub).c_str(), 0755);
    const int failed = VgArt::TLivingRoomPainter(folder).PaintAll();
    cairo_debug_reset_static_data();
    return failed == 0 ? 0 : 1;
}
