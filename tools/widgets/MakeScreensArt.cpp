// Draws the pictures of the progress screen, the trophy cabinet and the shop backdrop behind
// the dialogs into the game's asset folder given as the only argument: the record player,
// its records and level buttons under "progress/", the cabinet, padlock, model skins and
// medal icons under "trophies/", and "backgrounds/gamebackground.jpg".
#include "tools/widgets/TCabinetPainter.h"
#include "tools/widgets/TCalmShopPainter.h"
#include "tools/widgets/TEmblemPainter.h"
#include "tools/widgets/TProgressPainter.h"

#include <cairo.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vg_make_screens_art <asset folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    for (const char* sub : {"", "/progress", "/backgrounds", "/trophies", "/trophies/textures", "/trophies/bronze",
             "/trophies/silver", "/trophies/golden"})
        mkdir((folder + sub).c_str(), 0755);
    int failed = VgArt::TProgressPainter(folder).PaintAll();
    failed += VgArt::TCabinetPainter(folder).PaintAll();
    failed += VgArt::TEmblemPainter(folder).PaintAll();
    failed += VgArt::TCalmShopPainter(folder).Paint() ? 0 : 1;
    cairo_debug_reset_static_data();
    return failed == 0 ? 0 : 1;
}
