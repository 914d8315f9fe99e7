// Draws the game's loading screen (backdrop, bar, lights, logo, the dancing groomers and the
// disco ball with their animation descriptions) into the game's asset folder given as the
// only argument, under "loading/", "misc/" and the folder itself.
#include "tools/widgets/TLoadingPainter.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vg_make_loading_art <asset folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    for (const char* sub : {"", "/loading", "/misc"}) {
        mkdir((folder + sub).c_str(), 0755);
    }
    const int failed = VgArt::TLoadingPainter(folder).PaintAll();
    // The logo's text filled Cairo's and fontconfig's caches: emptied, so that a leak check
    // of the tool sees only what the painter itself leaves.
    cairo_debug_reset_static_data();
    FcFini();
    return failed == 0 ? 0 : 1;
}
