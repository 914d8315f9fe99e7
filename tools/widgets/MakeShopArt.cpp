// Draws the upgrade shop's and the comic page viewer's pictures into the game's asset folder
// given as the first argument: the cards, title banner, scroll trough, question tag and the
// 33 upgrade pictures under "shopping/", the comic page under "backgrounds/", the arrow
// button under "buttons/" and the speech bubbles with their tail under "story/". The upgrade
// pictures are put together from the shop's pictures already in that folder and from the
// credits pages' cats in the widget folder given as the second argument.
#include "tools/widgets/TComicViewerPainter.h"
#include "tools/widgets/TShopCardPainter.h"
#include "tools/widgets/TUpgradePainter.h"

#include <cairo.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: vg_make_shop_art <game asset folder> <widget asset folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    for (const char* sub : {"", "/shopping", "/backgrounds", "/buttons", "/story"})
        mkdir((folder + sub).c_str(), 0755);
    int failed = VgArt::TShopCardPainter(folder).PaintAll();
    failed += VgArt::TComicViewerPainter(folder).PaintAll();
    failed += VgArt::TUpgradePainter(folder, argv[2]).PaintAll();
    cairo_debug_reset_static_data();
    return failed == 0 ? 0 : 1;
}
