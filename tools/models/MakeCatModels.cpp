// Writes the sample cat into a folder: cat_base.dae (the model, scene "MaxScene"),
// cat_idle.dae and cat_walk.dae (one clip each, named "animation").
#include "tools/models/TCatModelWriter.h"
#include "tools/models/WriteWholeFile.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vg_make_models <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    const VeltTools::TCatModelWriter writer;
    if (!VeltTools::WriteWholeFile(folder + "/cat_base.dae", writer.ModelDocument())
        || !VeltTools::WriteWholeFile(folder + "/cat_idle.dae", writer.IdleDocument())
        || !VeltTools::WriteWholeFile(folder + "/cat_walk.dae", writer.WalkDocument())) {
        std::fprintf(stderr, "vg_make_models: cannot write into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
