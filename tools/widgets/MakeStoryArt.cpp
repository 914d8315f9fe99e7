// Draws the story scenes' pictures into the game's asset folder given as the only argument:
// the backdrops, props, weather and particles under "comics/".
#include "tools/widgets/TStoryPainter.h"
#include "tools/widgets/TStoryWeatherPainter.h"

#include <cairo.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vg_make_story_art <asset folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    for (const char* sub : {"", "/comics", "/comics/rain", "/comics/comic_1", "/comics/comic_2", "/comics/comic_3",
             "/comics/comic_4"})
        mkdir((folder + sub).c_str(), 0755);
    int failed = VgArt::TStoryPainter(folder).PaintAll();
    failed += VgArt::TStoryWeatherPainter(folder).PaintAll();
    cairo_debug_reset_static_data();
    return failed == 0 ? 0 : 1;
}
