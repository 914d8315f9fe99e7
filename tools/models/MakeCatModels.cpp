// Writes the sample cat into a folder: cat_base.dae (the model, scene "MaxScene"),
// cat_idle.dae and cat_walk.dae (one clip each, named "animation").
#include "tools/models/TCatModelWriter.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

bool WriteFile(const std::string& path, const std::string& text)
{
    // Written beside the target and renamed over it: a reader never sees half a document.
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.good())
            return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vg_make_models <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    const VeltTools::TCatModelWriter writer;
    if (!WriteFile(folder + "/cat_base.dae", writer.ModelDocument())
        || !WriteFile(folder + "/cat_idle.dae", writer.IdleDocument())
        || !WriteFile(folder + "/cat_walk.dae", writer.WalkDocument())) {
        std::fprintf(stderr, "vg_make_models: cannot write into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
