// Draws the shop's furniture (stations, robot stations, work clouds, counters, shadows and the
// job timer), the belt conveyor with its roundabout and speed buttons, the dance floor with
// its tiles, the coffee table with its pot, the potted catnip plant, and its groomers (every pose and animation of the
// four people in both uniforms, with the hearts and the coffee cup over their heads) into the
// game's asset folder given as the only argument, under "stations/", "counter/", "shadows/",
// "timer/", "coffee/", "flowers/", "employees/", "speech/", "tutorials/", "buttons/" and
// "disco_floor/".
#include "tools/widgets/TCoffeePainter.h"
#include "tools/widgets/TConveyorPainter.h"
#include "tools/widgets/TDanceFloorPainter.h"
#include "tools/widgets/TFlowerPotPainter.h"
#include "tools/widgets/TStaffPainter.h"
#include "tools/widgets/TStationPainter.h"

#include <cairo.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vg_make_staff_art <asset folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    for (const char* sub : {"", "/stations", "/counter", "/counter/conveyor_anim", "/counter/round_anim", "/shadows",
             "/timer", "/coffee", "/flowers", "/speech", "/tutorials", "/employees", "/buttons",
             "/disco_floor"}) {
        mkdir((folder + sub).c_str(), 0755);
    }
    for (const char* person : {"hero", "mivo", "mivo_white", "dornel"}) {
        const std::string personFolder = folder + "/employees/" + person;
        mkdir(personFolder.c_str(), 0755);
        mkdir((personFolder + "/type2").c_str(), 0755);
    }
    const int failed = VgArt::TStationPainter(folder).PaintAll() + VgArt::TStaffPainter(folder).PaintAll()
        + VgArt::TCoffeePainter(folder).PaintAll() + VgArt::TConveyorPainter(folder).PaintAll()
        + VgArt::TDanceFloorPainter(folder).PaintAll() + VgArt::TFlowerPotPainter(folder).PaintAll();
    // Emptied, so that a leak check of the tool sees only what the painters themselves leave.
    cairo_debug_reset_static_data();
    return failed == 0 ? 0 : 1;
}
