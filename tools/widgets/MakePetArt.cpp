// Draws the pets' skins and their want bubble into the game's asset folder given as the only
// argument, under "cats/textures/" and "speech/", with the icons the host's tutorial shows
// under "tutorials/".
#include "tools/widgets/TBubblePainter.h"
#include "tools/widgets/TSkinPainter.h"

#include <cairo.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vg_make_pet_art <asset folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    for (const char* sub : {"", "/cats", "/cats/textures", "/speech", "/tutorials"}) {
        mkdir((folder + sub).c_str(), 0755);
    }
    const int failed = VgArt::TSkinPainter(folder).PaintAll() + VgArt::TBubblePainter(folder).PaintAll();
    cairo_debug_reset_static_data();
    return failed == 0 ? 0 : 1;
}
