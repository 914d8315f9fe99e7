// Draws the start menu's pictures into the game's asset folder given as the only argument: the
// backdrop and the shop owner under "main_menu/", the menu's buttons and the player choice
// dialog's name tags under "buttons/".
#include "tools/widgets/TMenuButtonPainter.h"
#include "tools/widgets/TMenuPainter.h"
#include "tools/widgets/TPellaPainter.h"

#include <cairo.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vg_make_menu_art <asset folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    for (const char* sub : {"", "/main_menu", "/main_menu/conveyer", "/buttons"})
        mkdir((folder + sub).c_str(), 0755);
    int failed = VgArt::TMenuPainter(folder).PaintAll();
    failed += VgArt::TPellaPainter(folder).PaintAll();
    failed += VgArt::TMenuButtonPainter(folder).PaintAll();
    // Emptied, so that a leak check of the tool sees only what the painters themselves leave.
    cairo_debug_reset_static_data();
    return failed == 0 ? 0 : 1;
}
