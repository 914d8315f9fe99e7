// Any bytes as a pack file: load its directory, then open and read every entry.
#include "core/foundation/TMutex.h"
#include "core/foundation/TMutexLock.h"
#include "core/foundation/files/FileLayer.h"
#include "core/foundation/files/FileRegistry.h"
#include "core/foundation/files/PackFiles.h"
#include "testing/ScopedWorkingFolder.h"
#include "testing/TempFolder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace Velt;

namespace {

// A temporary working folder for the whole run, removed at its end.
bool MoveIntoScratchFolder()
{
    // Statics are destroyed in reverse order of construction, so the working-folder guard goes
    // before the temporary folder it points into.
    static const VeltTest::TempFolder folder;
    static const VeltTest::ScopedWorkingFolder working(folder.Path());
    if (!CreateNativeFolder("assets"))
        std::abort();
    return true;
}

void ReadWholeEntry(TFile* file)
{
    char buffer[64];
    long size = file->GetSize();
    long total = 0;
    int read;
    // Entries longer than the buffer take several reads, at least three for 150 bytes; a read that
    // fails early leaves the total short and aborts below.
    while ((read = file->Read(buffer, sizeof buffer)) > 0)
        total += read;
    if (total != size || !file->IsEof())
        std::abort();
    file->UngetByte();
    file->Seek(-7, kSeekEnd);
    file->Read(buffer, 3);
    // A seek past the end must stop at the end: for a 150-byte entry, seeking to 160 has to leave
    // Tell at 150.
    file->Seek(size + 10, kSeekSet);
    if (file->Tell() != size)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = MoveIntoScratchFolder();
    (void)ready;

    std::FILE* pack = std::fopen("assets/fuzz.vgp", "wb");
    if (pack == nullptr)
        std::abort();
    std::fwrite(data, 1, size, pack);
    // Closing flushes the buffered bytes, so the load below sees the whole input.
    std::fclose(pack);

    {
        TMutexLock lock(GetFileRegistryMutex(), TMutex::kWaitForever);
        LoadPackFile(GetFileRegistry(), "::assets/fuzz.vgp");
    }
    TString name;
    while (FindNextRegisteredFile("", name, true)) {
        TFile* file = OpenFile(name, kFileRead);
        if (file != nullptr)
            ReadWholeEntry(file);
        CloseFile(file);
    }
    // The registry outlives this call, so entries left in it would be walked again with the next
    // input.
    ClearFileRegistry();
    return 0;
}
