// Draws the newspaper's pictures into the game's asset folder given as the first argument:
// the front-page photos of the shop's life under "news/", the newspaper page under
// "backgrounds/", the report photo's frame and its dust under "photo/" and the page's sparkle
// under "misc/". The photos are put together from the shop's pictures already in that folder
// and from the credits pages' cats in the widget folder given as the second argument.
#include "tools/widgets/TNewsPagePainter.h"
#include "tools/widgets/TNewsPhotoPainter.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: vg_make_news_art <game asset folder> <widget asset folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    for (const char* sub : {"", "/news", "/backgrounds", "/photo", "/misc"})
        mkdir((folder + sub).c_str(), 0755);
    const int failed
        = VgArt::TNewsPhotoPainter(folder, argv[2]).PaintAll() + VgArt::TNewsPagePainter(folder).PaintAll();
    // The masthead's text filled Cairo's and fontconfig's caches: emptied, so that a leak check
    // of the tool sees only what the painters themselves leave.
    cairo_debug_reset_static_data();
    FcFini();
    return failed == 0 ? 0 : 1;
}
