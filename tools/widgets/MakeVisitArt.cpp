// Draws what a customer's visit shows into the game's asset folder given as the only
// argument: the customers under "customers/", the level board "hud/board.png", and under
// "cats/misc/" the fleas, drops and hair around a pet waiting for its service and the skin
// of a pet wrapped in its towel.
#include "tools/widgets/TBoardPainter.h"
#include "tools/widgets/TCustomerPainter.h"
#include "tools/widgets/TPetLookPainter.h"

#include <cairo.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vg_make_visit_art <asset folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    for (const char* sub : {"", "/hud", "/cats", "/cats/misc", "/customers", "/customers/dog_catcher"}) {
        mkdir((folder + sub).c_str(), 0755);
    }
    for (int customer = 1; customer <= 9; ++customer) {
        mkdir((folder + "/customers/customer_" + std::to_string(customer)).c_str(), 0755);
    }
    const int failed = VgArt::TCustomerPainter(folder).PaintAll() + VgArt::TBoardPainter(folder).PaintAll()
        + VgArt::TPetLookPainter(folder).PaintAll();
    cairo_debug_reset_static_data();
    return failed == 0 ? 0 : 1;
}
