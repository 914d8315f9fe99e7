// The game on a disk that fills while it runs: SQLite's writes (the preferences) are refused
// as a full disk refuses them from the moment this run writes the capture "disk-full.png"
// into the folder of the file until it writes "disk-room.png" there (captures of earlier
// runs do not count). Otherwise the game itself, with its switches (game/main.cpp); the
// whole-program tests of a purchase on a full disk run it.

#include "game/SudsbyProgram.h"
#include "platform/main/TProcessHeap.h"
#include "testing/sqlite/FullDiskVfs.h"

#include <filesystem>
#include <system_error>

namespace FullDiskTestGame {

namespace fs = std::filesystem;

fs::file_time_type g_runStart;

bool IsDiskFull(const char* path)
{
    const fs::path folder = fs::path(path).parent_path();
    std::error_code error;
    const fs::file_time_type filled = fs::last_write_time(folder / "disk-full.png", error);
    if (error || filled < g_runStart) {
        return false;
    }
    const fs::file_time_type room = fs::last_write_time(folder / "disk-room.png", error);
    return error || room < filled;
}

} // namespace FullDiskTestGame

int main(int argc, char** argv)
{
    FullDiskTestGame::g_runStart = std::filesystem::file_time_type::clock::now();
    VeltTest::FullDiskVfs disk(FullDiskTestGame::IsDiskFull);
    Velt::TProcessHeap::PrepareForGame(argv);
    return RunSudsby(argc, argv);
}
