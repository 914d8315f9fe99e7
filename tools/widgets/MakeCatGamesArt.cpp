// Draws the slot machine's, the hungry kittens' and whack-a-mouse's pictures into the game's
// asset folder given as the only argument: the slot symbols and their legend under
// "minigames/cat_slots/", the kittens and balls under "minigames/hpc/", the mouse
// "minigames/mouse.xml", and the thumbnails and screenshots of the minigame menu's entries 1,
// 2, 3 and 5 under "minigames/", and of its entry 4, cat counting. The menu's pictures are
// put together from the minigames' floor already in that folder. Also the dance floor's cat
// dances under "minigames/ccr/", its red cross "misc/red_x.png" and the menu's pictures of
// its entry 7, and those of kitten memory's entry 6.
#include "tools/widgets/TCatGamesPreviewPainter.h"
#include "tools/widgets/TDancingCatPainter.h"
#include "tools/widgets/TKittenMemoryPreviewPainter.h"
#include "tools/widgets/THungryKittenPainter.h"
#include "tools/widgets/TSlotSymbolPainter.h"
#include "tools/widgets/TWhackMousePainter.h"

#include <cairo.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vg_make_cat_games_art <asset folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    for (const char* sub : {"", "/minigames", "/minigames/cat_slots", "/minigames/hpc"})
        mkdir((folder + sub).c_str(), 0755);
    for (const char* sub : {"/minigames/ccr", "/misc"})
        mkdir((folder + sub).c_str(), 0755);
    // The previews read the legend, so the symbols come first.
    int failed = VgArt::TSlotSymbolPainter(folder).PaintAll();
    failed += VgArt::THungryKittenPainter(folder).PaintAll();
    failed += VgArt::TWhackMousePainter(folder).PaintAll();
    failed += VgArt::TCatGamesPreviewPainter(folder).PaintAll();
    failed += VgArt::TDancingCatPainter(folder).PaintAll();
    failed += VgArt::TKittenMemoryPreviewPainter(folder).PaintAll();
    cairo_debug_reset_static_data();
    return failed == 0 ? 0 : 1;
}
