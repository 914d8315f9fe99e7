// Draws the tutorial's host into the game's asset folder given as the only argument: his head
// in layers under "roredu/".
#include "tools/widgets/TRoreduPainter.h"

#include <cairo.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vg_make_host_art <asset folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    for (const char* sub : {"", "/roredu"})
        mkdir((folder + sub).c_str(), 0755);
    const int failed = VgArt::TRoreduPainter(folder).PaintAll();
    cairo_debug_reset_static_data();
    return failed == 0 ? 0 : 1;
}
