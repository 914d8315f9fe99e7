#pragma once

#include <cstddef>
#include <ctime>
#include <string>

// The operating-system services that the standard library does not offer. Foundation code
// reaches the system only through these functions (and the standard library); the build
// links the back end that implements them for the target system. Paths are native UTF-8
// texts. Every function may be called from any thread unless its comment says otherwise.
namespace Velt::Os {

// ---- Shared modules ----------------------------------------------------------------------

// A loaded shared module. Opaque: only the functions below look inside.
struct TLoadedModule;
using ModuleHandle = TLoadedModule*;

// Loads the shared module at path, binding all its symbols at once and keeping them out of
// the global symbol scope. Loading a module that is already loaded returns it again and
// counts one more reference. Null when it cannot be loaded (missing file, not a module,
// unresolved symbol); then *error, when error is not null, receives the loader's reason.
ModuleHandle OpenModule(const std::string& path, std::string* error = nullptr);

// The address of the module's export name; null when the module lacks it or is null.
void* FindModuleSymbol(ModuleHandle module, const char* name);

// Drops one reference to the module; the last one unloads it, after which no address taken
// from it may be used. A null module is ignored.
void CloseModule(ModuleHandle module);

// ---- Read-only file mapping --------------------------------------------------------------

// A file mapped whole into memory: its bytes and their count, or null and 0.
struct MappedFile {
    const unsigned char* bytes = nullptr;
    std::size_t size = 0;
};

// Maps the whole regular file at path read-only. The mapping does not depend on the path
// afterwards (the file may be renamed or removed). An empty mapping (null, 0) when the file
// is missing, unreadable, not a regular file or empty, or when the system refuses to map it.
MappedFile MapFile(const std::string& path);

// Releases a mapping made by MapFile; an empty one is ignored.
void UnmapFile(const MappedFile& mapping);

// ---- Whole-file replacement --------------------------------------------------------------

// Replaces the file at path with size bytes so that a crash, a kill or a full disk at any
// moment leaves path holding either its old content or the whole new one: the bytes go to a
// new file in the same folder, are flushed to the disk, and that file is renamed over path
// (the folder is flushed too). The file keeps the permissions of the one it replaces; a new
// one is readable and writable by its owner only. False when any step fails: path is then
// untouched, no temporary file is left, and *error, when error is not null, receives the
// failing step and the system's reason. Temporaries that an earlier replacement of the same
// path left behind (killed before its rename) are deleted first.
bool ReplaceFileContents(
    const std::string& path, const void* bytes, std::size_t size, std::string* error = nullptr);

// ---- System facts ------------------------------------------------------------------------

// Fills size bytes at bytes from the system's cryptographically secure random source,
// waiting for it to be seeded. False when the system gives no random bytes; the buffer's
// content is then undefined.
bool FillRandomBytes(void* bytes, std::size_t size);

// The six-byte hardware address of the first network interface, in the system's order, that
// is not a loopback interface and has a non-zero address. False when there is none.
bool FirstHardwareAddress(unsigned char address[6]);

// The absolute path of the running program's file; empty when the system does not tell.
std::string ExecutablePath();

// The user's home folder: the environment variable HOME when it is set and not empty, else
// the folder that the user account names; empty when neither is known.
std::string HomeFolder();

// True when path exists and the process may read it (when read is set) and write it (when
// write is set), as the system's permission check answers for the process's real user.
// False otherwise, also when the check itself fails.
bool CanAccess(const std::string& path, bool read, bool write);

// The local calendar time of a moment, under the system's time-zone rules. Unlike
// std::localtime it shares no buffer, so any thread may call it. All fields 0 when the
// moment cannot be converted.
std::tm LocalTime(std::time_t moment);

// ---- Threads -----------------------------------------------------------------------------

enum class ThreadPriority { kIdle, kBelowNormal, kNormal, kAboveNormal };

// Sets the scheduling priority of the calling thread alone. False when the system refuses
// it (raising a thread above normal usually needs a privilege); the thread then keeps the
// priority it had.
bool SetCurrentThreadPriority(ThreadPriority priority);

// ---- Clocks ------------------------------------------------------------------------------

// The processor time the calling thread has used, in seconds. A system call on most
// systems: dearer to read than a steady clock.
double ThreadCpuSeconds();

// A steady clock that is cheap to read (a few nanoseconds) and only a few milliseconds
// fine, in seconds from an unspecified start.
double CoarseSteadySeconds();

// ---- Standard error ----------------------------------------------------------------------

// Writes the bytes to standard error as they are, straight to the system without a stream's
// buffer, and takes no memory: it can still speak when the memory has run out. A write the
// system cuts short is carried on; a failed one is dropped.
void WriteToStandardError(const char* bytes, std::size_t size);

} // namespace Velt::Os
