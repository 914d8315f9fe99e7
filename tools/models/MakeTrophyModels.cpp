// Writes the game's trophies into a folder: model_1.dae to model_24.dae, each a cup on a
// plinth in the scene "MaxScene".
#include "tools/models/TTrophyModelWriter.h"
#include "tools/models/WriteWholeFile.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vg_make_trophies <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    const VeltTools::TTrophyModelWriter writer;
    for (int number = 1; number <= VeltTools::TTrophyModelWriter::kTrophyCount; ++number) {
        const std::string path = folder + "/model_" + std::to_string(number) + ".dae";
        if (!VeltTools::WriteWholeFile(path, writer.Document(number))) {
            std::fprintf(stderr, "vg_make_trophies: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
