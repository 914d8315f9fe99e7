// Draws the minigame menu's and the hex-board game's pictures into the game's asset folder
// given as the only argument: the menu's arcade-corner backdrop and the two layers of an
// entry's frame under "minigames/", and under "minigames/sct/" the seven hexagons lit
// ("on/") and unlit ("off/"), the plank road, the three city flags ("flags/") and the die's
// six faces with its tumble ("dice/").
#include "tools/widgets/TArcadeCornerPainter.h"
#include "tools/widgets/TBoardFlagPainter.h"
#include "tools/widgets/TDicePainter.h"
#include "tools/widgets/THexTilePainter.h"
#include "tools/widgets/TOptionFramePainter.h"
#include "tools/widgets/TPlankRoadPainter.h"

#include <cairo.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vg_make_arcade_art <asset folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    for (const char* sub : {"", "/minigames", "/minigames/sct", "/minigames/sct/on", "/minigames/sct/off",
             "/minigames/sct/flags", "/minigames/sct/dice"})
        mkdir((folder + sub).c_str(), 0755);
    int failed = VgArt::TArcadeCornerPainter(folder).PaintAll();
    failed += VgArt::TOptionFramePainter(folder).PaintAll();
    failed += VgArt::THexTilePainter(folder).PaintAll();
    failed += VgArt::TPlankRoadPainter(folder).PaintAll();
    failed += VgArt::TBoardFlagPainter(folder).PaintAll();
    failed += VgArt::TDicePainter(folder).PaintAll();
    cairo_debug_reset_static_data();
    return failed == 0 ? 0 : 1;
}
