// Draws the standard widgets' sample pictures (buttons, check boxes, slider rail and knob),
// the screens' backdrops, the particle sparkles, the credits pictures and the trophy pop-up's
// frame into the asset folder given as the only argument, under "buttons/", "slider/",
// "backgrounds/", "particles/", "credits/", "trophies/" and "misc/".
#include "tools/widgets/TBackdropPainter.h"
#include "tools/widgets/TCreditsPainter.h"
#include "tools/widgets/TParticlePainter.h"
#include "tools/widgets/TWidgetPainter.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vg_make_widgets <asset folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    for (const char* sub :
        {"/buttons", "/slider", "/backgrounds", "/particles", "/credits", "/trophies", "/misc"}) {
        mkdir((folder + sub).c_str(), 0755);
    }
    int failed = VgArt::TWidgetPainter(folder).PaintAll() + VgArt::TBackdropPainter(folder).PaintAll();
    failed += VgArt::TParticlePainter(folder).PaintAll();
    failed += VgArt::TCreditsPainter(folder).PaintAll();
    // The text of the pictures filled Cairo's and fontconfig's caches: emptied, so that a leak
    // check of the tool sees only what the painters themselves leave.
    cairo_debug_reset_static_data();
    FcFini();
    return failed == 0 ? 0 : 1;
}
