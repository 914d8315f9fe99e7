// Opens any bytes as the preferences file "user:prefsdb.dat" of a writable database, reads
// every profile's name, writes one value and closes it. A file the store cannot read must be
// set aside whole (its kept copy holds every input byte) and a new one started, which then
// reads back what was written; nothing may crash.
#include "core/foundation/TSettings.h"
#include "core/foundation/files/FileLayer.h"
#include "core/services/TPrefsDB.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const int kMaxProfilesRead = 8;

// A folder of this process's own under the system's temporary folder, emptied for each input.
const fs::path& UserFolder()
{
    static const fs::path folder = [] {
        const fs::path made
            = fs::temp_directory_path() / ("vg_fuzz_prefs_file." + std::to_string(::getpid()));
        fs::create_directories(made);
        // Kept as plain bytes: the path object may be gone when the exit handlers run.
        static char removeAtExit[4096];
        std::snprintf(removeAtExit, sizeof removeAtExit, "%s", made.c_str());
        std::atexit([] {
            std::error_code error;
            fs::remove_all(fs::path(removeAtExit), error);
        });
        return made;
    }();
    return folder;
}

std::string FileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The copy the store kept of a file it set aside, empty when there is none.
fs::path KeptCopy()
{
    for (const fs::directory_entry& entry : fs::directory_iterator(UserFolder())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("prefsdb.dat.damaged-", 0) == 0 && name.find("-journal") == std::string::npos)
            return entry.path();
    }
    return fs::path();
}

void EmptyUserFolder()
{
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(UserFolder(), error))
        fs::remove_all(entry.path(), error);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    EmptyUserFolder();
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::ofstream(UserFolder() / "prefsdb.dat", std::ios::binary) << input;
    Velt::SetVirtualFolders((UserFolder().string() + "/").c_str(), "", "");
    Velt::SetSetting("encryptionkey", "FUZZKEY42");
    bool setAside = false;
    {
        Velt::TPrefsDB prefs(true);
        for (int index = 0; index < prefs.GetUserCount() && index < kMaxProfilesRead; ++index)
            prefs.GetString("name", "", index);
        prefs.SetString("fuzzed", "yes", Velt::TPrefsDB::kGlobalPrefs, true);
        setAside = !prefs.GetSetAsidePath().IsEmpty();
        if (prefs.GetSaveProblem().IsEmpty()
            && prefs.GetString("fuzzed", "", Velt::TPrefsDB::kGlobalPrefs) != "yes")
            std::abort();
    }
    const fs::path kept = KeptCopy();
    if (setAside != !kept.empty() || (setAside && FileBytes(kept) != input))
        std::abort();
    Velt::SetVirtualFolders("", "", "");
    EmptyUserFolder();
    return 0;
}
