/*
 * Registers a copy of SQLite's default file layer whose open step wraps each system file in a
 * LayerFile. Calls on an open file go through the method table here to the system's file, except
 * that a write first asks the FullDiskVfs in force whether to refuse it. The constructor makes the
 * copy the default and the destructor puts the system's layer back, so connections opened in
 * between must be closed before the object goes.
 */
#include "testing/sqlite/FullDiskVfs.h"

#include <sqlite3.h>

#include <atomic>
#include <cstdlib>

namespace VeltTest {

namespace {

const char kVfsName[] = "vg_full_disk";

// The layer in force; SQLite's entry points reach it through here.
std::atomic<FullDiskVfs*> g_layer{nullptr};

// A file of this layer: its path and the system's file right behind it.
struct LayerFile {
    // Must stay the first member: SQLite passes sqlite3_file pointers, which are cast back to
    // LayerFile.
    sqlite3_file base;
    const char* path;
    sqlite3_file* system;
};

sqlite3_file* SystemFile(sqlite3_file* file)
{
    return reinterpret_cast<LayerFile*>(file)->system;
}

// Calls the system file's own method with the arguments.
template <typename Method, typename... Arguments>
int Forward(sqlite3_file* file, Method sqlite3_io_methods::*method, Arguments... arguments)
{
    sqlite3_file* system = SystemFile(file);
    // The system's method gets its own file, not the wrapper, whose layout it does not know.
    return (system->pMethods->*method)(system, arguments...);
}

int Close(sqlite3_file* file)
{
    return SystemFile(file)->pMethods != nullptr ? Forward(file, &sqlite3_io_methods::xClose) : SQLITE_OK;
}

int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    return Forward(file, &sqlite3_io_methods::xRead, buffer, amount, offset);
}

int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    FullDiskVfs* layer = g_layer.load();
    const char* path = reinterpret_cast<LayerFile*>(file)->path;
    // The path is null for a file SQLite opens without a name, such as a temporary one; the
    // predicate then sees "".
    if (layer != nullptr && layer->RefusesWrite(path != nullptr ? path : ""))
        return SQLITE_FULL;
    // Reached without a layer as well, so writes then simply pass through.
    return Forward(file, &sqlite3_io_methods::xWrite, buffer, amount, offset);
}

int Truncate(sqlite3_file* file, sqlite3_int64 size)
{
    return Forward(file, &sqlite3_io_methods::xTruncate, size);
}

int Sync(sqlite3_file* file, int flags)
{
    return Forward(file, &sqlite3_io_methods::xSync, flags);
}

int FileSize(sqlite3_file* file, sqlite3_int64* size)
{
    return Forward(file, &sqlite3_io_methods::xFileSize, size);
}

int Lock(sqlite3_file* file, int level)
{
    return Forward(file, &sqlite3_io_methods::xLock, level);
}

int Unlock(sqlite3_file* file, int level)
{
    return Forward(file, &sqlite3_io_methods::xUnlock, level);
}

int CheckReservedLock(sqlite3_file* file, int* reserved)
{
    return Forward(file, &sqlite3_io_methods::xCheckReservedLock, reserved);
}

int FileControl(sqlite3_file* file, int operation, void* argument)
{
    return Forward(file, &sqlite3_io_methods::xFileControl, operation, argument);
}

int SectorSize(sqlite3_file* file)
{
    return Forward(file, &sqlite3_io_methods::xSectorSize);
}

int DeviceCharacteristics(sqlite3_file* file)
{
    return Forward(file, &sqlite3_io_methods::xDeviceCharacteristics);
}

// Version 1: no shared memory and no memory mapping, so every write comes through Write.
const sqlite3_io_methods kMethods
    = {1, Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock, CheckReservedLock, FileControl,
        SectorSize, DeviceCharacteristics, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* layerFile = reinterpret_cast<LayerFile*>(file);
    // SQLite calls xClose only on a file whose pMethods is set, so it stays null until the
    // system's open has succeeded.
    layerFile->base.pMethods = nullptr;
    layerFile->path = name;
    // Points just past this struct, into the extra room that szOsFile reserves.
    layerFile->system = reinterpret_cast<sqlite3_file*>(layerFile + 1);
    sqlite3_vfs* system = static_cast<FullDiskVfs*>(vfs->pAppData)->GetSystemVfs();
    // The system's open gets its own sqlite3_vfs, because pAppData in the copy points to this
    // object.
    const int result = system->xOpen(system, name, layerFile->system, flags, outFlags);
    if (result == SQLITE_OK)
        layerFile->base.pMethods = &kMethods;
    return result;
}

} // namespace

FullDiskVfs::FullDiskVfs(FullPredicate isFull) : m_isFull(std::move(isFull))
{
    m_system = sqlite3_vfs_find(nullptr);
    // Without a default layer nothing is registered, and m_own stays null, which the destructor
    // checks.
    if (m_system == nullptr)
        return;
    m_own = new sqlite3_vfs(*m_system);
    m_own->pNext = nullptr;
    m_own->zName = kVfsName;
    m_own->pAppData = this;
    // SQLite allocates this many bytes per file: with 24 for LayerFile, the system's file starts
    // at byte 24.
    m_own->szOsFile = int(sizeof(LayerFile)) + m_system->szOsFile;
    m_own->xOpen = Open;
    // Set before registering, so a file opened through the new default finds its layer at the
    // first write.
    g_layer.store(this);
    sqlite3_vfs_register(m_own, 1);
}

FullDiskVfs::~FullDiskVfs()
{
    if (m_own == nullptr)
        return;
    sqlite3_vfs_unregister(m_own);
    // Registering again with 1 makes the system's layer the default, whichever one SQLite chose on
    // the removal.
    sqlite3_vfs_register(m_system, 1);
    g_layer.store(nullptr);
    delete m_own;
}

bool FullDiskVfs::RefusesWrite(const char* path)
{
    // A predicate takes precedence: SetFull has no effect while one is set.
    const bool full = m_isFull ? m_isFull(path) : m_full.load();
    if (full)
        ++m_refusedWrites;
    return full;
}

} // namespace VeltTest
