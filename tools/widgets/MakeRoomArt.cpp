// Draws the main game mode's room into the game's asset folder given as the only argument:
// the walls and floors in their three looks under "floor/", the view through the shop window
// under "seasons/", the passing cars under "cars/" and pets under "cats/misc/", and the
// room's bench, jukebox with its shadow, pause button and cat toys under "misc/", "shadows/"
// and "buttons/".
#include "tools/widgets/TOutdoorPainter.h"
#include "tools/widgets/TRoomFurniturePainter.h"
#include "tools/widgets/TRoomPainter.h"

#include <cairo.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vg_make_room_art <asset folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    for (const char* sub : {"", "/floor", "/seasons", "/cars", "/cats", "/cats/misc", "/misc", "/shadows", "/buttons"})
        mkdir((folder + sub).c_str(), 0755);
    const int failed = VgArt::TRoomPainter(folder).PaintAll() + VgArt::TOutdoorPainter(folder).PaintAll()
        + VgArt::TRoomFurniturePainter(folder).PaintAll();
    // Emptied, so that a leak check of the tool sees only what the painters themselves leave.
    cairo_debug_reset_static_data();
    return failed == 0 ? 0 : 1;
}
