/*
 * Turns pack files into registry entries and holds the mappings through which their data is read.
 * LoadPackFiles picks and orders the packs of a folder, and LoadPackFile reads each directory
 * through an ordinary TFile before it stores the mapping in the pack table. A pack's position in
 * that table is the index written into its entry names, so slots are replaced in place but never
 * removed or reordered. FindPackMapping leads from such an index back to the mapping. The table
 * has its own mutex, taken after the registry mutex.
 */
#include "core/foundation/files/PackFiles.h"

#include "core/foundation/Log.h"
#include "core/foundation/TMutex.h"
#include "core/foundation/TMutexLock.h"
#include "core/foundation/files/FileRegistry.h"
#include "core/foundation/files/TDirectoryIterator.h"
#include "core/foundation/files/TFile.h"
#include "core/foundation/files/TFileMapHandler.h"
#include "core/foundation/files/TFlatFileMap.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace Velt {

namespace {

// Offsets and sizes travel through the pack entry names as signed 32-bit text.
const uint64_t kLargestPackValue = 0x7FFFFFFF;

TMutex* PackTableMutex()
{
    static TMutex* mutex = new TMutex;
    return mutex;
}

// Hold PackTableMutex while using the returned reference: a push_back may move the elements.
std::vector<TFileMapHandler>& PackTable()
{
    static std::vector<TFileMapHandler>* table = new std::vector<TFileMapHandler>;
    return *table;
}

// Builds the value byte by byte, so the host's byte order does not matter: 10 02 00 00 (hex) gives
// 0x210, that is 528. On a short read value stays unchanged.
bool ReadUInt32(TFile& file, uint32_t& value)
{
    unsigned char bytes[4];
    if (file.Read(bytes, 4) != 4)
        return false;
    value
        = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
    return true;
}

struct TPackEntry {
    TString name;
    uint32_t offset = 0;
    uint32_t size = 0;
};

// Entries have no fixed length: a 9-byte name makes one of 1 + 9 + 8 = 18 bytes. The next entry
// can be found only after this one was read whole.
bool ReadPackEntry(TFile& file, TPackEntry& entry)
{
    unsigned char nameLength = 0;
    if (file.Read(&nameLength, 1) != 1)
        return false;
    // A length byte is at most 255, so every name fits. The bytes carry no terminator, hence the
    // explicit length below.
    char name[256];
    if (file.Read(name, nameLength) != nameLength)
        return false;
    entry.name = TString(name, nameLength);
    return ReadUInt32(file, entry.offset) && ReadUInt32(file, entry.size);
}

// Compares the path text exactly, so another spelling of the same path counts as a new pack. The
// caller holds the table mutex.
int FindPackIndex(const TString& packPath)
{
    std::vector<TFileMapHandler>& table = PackTable();
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].GetPath() == packPath)
            return int(i);
    }
    return -1;
}

void ReadPackDirectory(TFile& pack, int packIndex, const TString& packPath, TFileRegistry& registry)
{
    uint32_t count = 0;
    if (!ReadUInt32(pack, count) || int32_t(count) <= 0)
        return;
    uint64_t fileSize = uint64_t(pack.GetSize());
    for (int32_t i = 0; i < int32_t(count); ++i) {
        TPackEntry entry;
        if (!ReadPackEntry(pack, entry)) {
            LogMessage(TString::Format(
                "LoadPackFile: the directory of %s ends after %d of %d entries", packPath, i, int(count)));
            return;
        }
        // Added in 64 bits because a 32-bit sum could wrap: 0xFFFFFFF0 + 0x20 would become 0x10
        // and pass the test.
        uint64_t end = uint64_t(entry.offset) + entry.size;
        if (end > fileSize || entry.offset > kLargestPackValue || entry.size > kLargestPackValue) {
            LogMessage(
                TString::Format("LoadPackFile: skipping %s in %s, its data lies past the end of the file",
                    entry.name, packPath));
            continue;
        }
        TString key = entry.name;
        key.MakeLower();
        registry.Set(key,
            TFileTarget{
                TFileTarget::kPackEntry, TFlatFileMap::MakeEntryName(packIndex, entry.offset, entry.size)});
    }
}

} // namespace

void LoadPackFiles(const TString& folder, TFileRegistry& registry)
{
    std::vector<TString> packNames;
    TDirectoryIterator files(folder);
    TString name;
    while (files.Next(name, nullptr)) {
        if (std::strstr(name.c_str(), ".vgp") != nullptr)
            packNames.push_back(name);
    }
    // The listing comes in file-system order, which may differ between machines.
    std::sort(packNames.begin(), packNames.end());
    for (const TString& packName : packNames)
        LoadPackFile(registry, "::assets/" + packName);
}

void LoadPackFile(TFileRegistry& registry, const TString& packPath)
{
    // The registry mutex first: opening the pack resolves its name under it.
    TMutexLock registryLock(GetFileRegistryMutex(), TMutex::kWaitForever);
    TMutexLock tableLock(PackTableMutex(), TMutex::kWaitForever);
    std::vector<TFileMapHandler>& table = PackTable();

    int packIndex = FindPackIndex(packPath);
    if (packIndex >= 0) {
        // The table lets go of the old mapping; entries still open keep their own share.
        table[size_t(packIndex)] = TFileMapHandler(packPath);
    }

    TFile pack;
    if (!pack.Open(packPath, kFileRead))
        return;
    char magic[4];
    if (pack.Read(magic, 4) != 4 || std::memcmp(magic, "VGPK", 4) != 0)
        return;
    // The index must be known before the directory is read, since the entry names contain it. The
    // held table mutex keeps it valid until the slot is filled below.
    if (packIndex < 0)
        packIndex = int(table.size());
    ReadPackDirectory(pack, packIndex, packPath, registry);

    TFileMapHandler handler;
    if (!handler.Open(packPath))
        LogMessage(TString::Format("Failed to open flat file %s", packPath));
    // Stored even when mapping failed: the entries registered above already carry this index, and
    // the next new pack would otherwise take it over.
    if (packIndex == int(table.size()))
        table.push_back(handler);
    else
        table[size_t(packIndex)] = handler;
}

bool FindPackMapping(int index, std::shared_ptr<TFileMapData>& mapping)
{
    TMutexLock lock(PackTableMutex(), TMutex::kWaitForever);
    std::vector<TFileMapHandler>& table = PackTable();
    if (index < 0 || size_t(index) >= table.size())
        return false;
    mapping = table[size_t(index)].GetMapping();
    return true;
}

} // namespace Velt
