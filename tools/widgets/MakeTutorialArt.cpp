// Draws the tutorial overlay's speech panels and pointing arrow into the game's asset folder
// given as the only argument, under "tutorials/".
#include "tools/widgets/TTutorialPainter.h"

#include <cairo.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vg_make_tutorial_art <asset folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    for (const char* sub : {"", "/tutorials"})
        mkdir((folder + sub).c_str(), 0755);
    const int failed = VgArt::TTutorialPainter(folder).PaintAll();
    // Emptied, so that a leak check of the tool sees only what the painter itself leaves.
    cairo_debug_reset_static_data();
    return failed == 0 ? 0 : 1;
}
