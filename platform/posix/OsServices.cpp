// The POSIX (Linux) back end of the operating-system services declared in
// core/foundation/OsServices.h.
#include "core/foundation/OsServices.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <pwd.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace Velt::Os {

namespace {

constexpr int kIdleNice = 19;
constexpr int kBelowNormalNice = 5;
constexpr int kNormalNice = 0;
constexpr int kAboveNormalNice = -5;

// A lower nice value gets more processor time. Going below the current value normally needs a
// privilege, so a request for above normal can fail in setpriority. A value outside the
// enumeration is treated as normal.
int NiceValue(ThreadPriority priority)
{
    switch (priority) {
    case ThreadPriority::kIdle:
        return kIdleNice;
    case ThreadPriority::kBelowNormal:
        return kBelowNormalNice;
    case ThreadPriority::kAboveNormal:
        return kAboveNormalNice;
    case ThreadPriority::kNormal:
        break;
    }
    return kNormalNice;
}

// The home folder of the account the process runs as; empty when the account database has
// no entry for it.
std::string AccountHomeFolder()
{
    // sysconf answers -1 when it has no size to suggest, and even a positive answer is just a
    // starting size; the loop doubles the buffer for as long as the entry does not fit.
    long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? std::size_t(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    int failure;
    while ((failure = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE)
        buffer.resize(buffer.size() * 2);
    if (failure != 0 || found == nullptr || found->pw_dir == nullptr)
        return std::string();
    // The entry's strings lie inside the local buffer, so the folder must be copied out before the
    // function returns.
    return std::string(found->pw_dir);
}

} // namespace

ModuleHandle OpenModule(const std::string& path, std::string* error)
{
    // RTLD_NOW resolves the module's functions at once, so a missing one fails here with a reason
    // and not at some later call. RTLD_LOCAL keeps its symbols from being used to resolve those of
    // modules loaded later.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr && error != nullptr) {
        // Reading the message also clears it, so it is fetched once and kept.
        const char* reason = dlerror();
        *error = reason != nullptr ? reason : "unknown error";
    }
    return static_cast<ModuleHandle>(module);
}

void* FindModuleSymbol(ModuleHandle module, const char* name)
{
    // On glibc a null handle means the default search order, so without this check a failed load
    // could still find a symbol of that name elsewhere in the process.
    if (module == nullptr || name == nullptr)
        return nullptr;
    return dlsym(module, name);
}

void CloseModule(ModuleHandle module)
{
    if (module != nullptr)
        dlclose(module);
}

MappedFile MapFile(const std::string& path)
{
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return MappedFile();
    struct stat info;
    // mmap refuses a length of zero, so an empty file gives the same empty result as a missing
    // one. Folders and devices are turned away as well.
    const bool mappable = fstat(file, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
    void* mapped = MAP_FAILED;
    if (mappable)
        mapped = mmap(nullptr, std::size_t(info.st_size), PROT_READ, MAP_PRIVATE, file, 0);
    // The mapping keeps the file reachable on its own.
    close(file);
    if (mapped == MAP_FAILED)
        return MappedFile();
    return MappedFile{static_cast<const unsigned char*>(mapped), std::size_t(info.st_size)};
}

void UnmapFile(const MappedFile& mapping)
{
    // An empty mapping, as returned for a failure, may be passed in and does nothing.
    if (mapping.bytes != nullptr)
        munmap(const_cast<unsigned char*>(mapping.bytes), mapping.size);
}

namespace {

std::string SystemReason(const char* step)
{
    // errno is taken before any string is built, since an allocation may change it. Callers
    // likewise have to ask for the reason directly after the step that failed.
    const int code = errno;
    return std::string(step) + ": " + std::strerror(code);
}

bool WriteAll(int file, const unsigned char* bytes, std::size_t size)
{
    std::size_t written = 0;
    while (written < size) {
        // write may take fewer bytes than offered, so the loop carries on from where it stopped.
        // An interrupted call is repeated; any other error ends the attempt with errno still set
        // for the caller's message.
        const ssize_t done = write(file, bytes + written, size - written);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        written += std::size_t(done);
    }
    return true;
}

// Flushes the folder entry of a rename; a folder that cannot be opened or flushed (some
// file systems refuse) leaves the rename as the system keeps it.
void FlushFolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    // "a.txt" gives ".", "/a.txt" gives "/" and "/x/a.txt" gives "/x".
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const int handle = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle >= 0) {
        fsync(handle);
        close(handle);
    }
}

// mkostemp's temporaries: the file's name, ".", then six letters or digits.
bool IsTemporaryOf(const std::string& fileName, const char* entry)
{
    const std::size_t suffixBytes = 6;
    // For "save.dat" an entry must have 8 + 1 + 6 = 15 characters, as "save.dat.aB3xY9" has. The
    // length is compared first, which keeps the later reads inside the entry.
    if (std::strlen(entry) != fileName.size() + 1 + suffixBytes
        || fileName.compare(0, fileName.size(), entry, fileName.size()) != 0 || entry[fileName.size()] != '.')
        return false;
    const char* suffix = entry + fileName.size() + 1;
    for (std::size_t i = 0; i < suffixBytes; ++i) {
        const char c = suffix[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// A replacement killed before its rename leaves its temporary for good; the next one of the
// same file deletes such leftovers (regular files only) so they do not pile up.
void RemoveStaleTemporaries(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    const std::string fileName = slash == std::string::npos ? path : path.substr(slash + 1);
    // For a file directly under the root the folder text is empty. It is opened as "/", while the
    // empty text still joins to a correct path such as "/a.txt.aB3xY9" below.
    DIR* entries = opendir(folder.empty() ? "/" : folder.c_str());
    if (entries == nullptr)
        return;
    // Names are gathered first and deleted after the folder is closed, so the listing does not
    // change while it is being read.
    std::vector<std::string> stale;
    while (const dirent* entry = readdir(entries)) {
        if (IsTemporaryOf(fileName, entry->d_name))
            stale.push_back(folder + "/" + entry->d_name);
    }
    closedir(entries);
    for (const std::string& leftover : stale) {
        struct stat info;
        // lstat looks at the entry itself, so a symbolic link with a matching name is left alone.
        if (lstat(leftover.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            unlink(leftover.c_str());
    }
}

} // namespace

// The new contents go to a temporary file in the same folder, are flushed, and then take the old
// name in one rename, so a reader finds either the old contents or the new. The temporary must be
// beside the target because rename cannot cross file systems. Any failure before the rename leaves
// the old file as it was.
bool ReplaceFileContents(const std::string& path, const void* bytes, std::size_t size, std::string* error)
{
    // This has to come before the new temporary is created, whose name would match the same
    // pattern.
    RemoveStaleTemporaries(path);
    std::string pattern = path + ".XXXXXX";
    // mkostemp writes the chosen letters into the pattern itself, which from here on holds the
    // temporary's real name for the rename or the unlink.
    const int file = mkostemp(pattern.data(), O_CLOEXEC);
    if (file < 0) {
        if (error != nullptr)
            *error = SystemReason("cannot create a temporary file beside it");
        return false;
    }
    struct stat old;
    // mkostemp creates a file that only its owner can read and write, so the permissions of the
    // file being replaced are carried over. Without an old file the owner-only mode stays.
    if (stat(path.c_str(), &old) == 0)
        fchmod(file, old.st_mode & 07777);
    bool done = WriteAll(file, static_cast<const unsigned char*>(bytes), size);
    std::string reason = done ? std::string() : SystemReason("cannot write");
    // The data is flushed before the rename; otherwise a power loss could leave the new name on a
    // file whose contents never reached the disk.
    if (done && fsync(file) != 0) {
        done = false;
        reason = SystemReason("cannot flush to disk");
    }
    // The close comes first in the condition so that the file is closed after an earlier failure
    // too, while that failure's reason is kept.
    if (close(file) != 0 && done) {
        done = false;
        reason = SystemReason("cannot close");
    }
    if (done && rename(pattern.c_str(), path.c_str()) != 0) {
        done = false;
        reason = SystemReason("cannot rename over it");
    }
    if (!done) {
        unlink(pattern.c_str());
        if (error != nullptr)
            *error = reason;
        return false;
    }
    FlushFolderOf(path);
    return true;
}

bool FillRandomBytes(void* bytes, std::size_t size)
{
    unsigned char* next = static_cast<unsigned char*>(bytes);
    std::size_t filled = 0;
    while (filled < size) {
        // getrandom can deliver fewer bytes than asked for, so the rest is requested again. With
        // no flags it waits until the kernel's generator is ready.
        const ssize_t got = getrandom(next + filled, size - filled, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        filled += std::size_t(got);
    }
    return true;
}

bool FirstHardwareAddress(unsigned char address[6])
{
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
        return false;
    bool found = false;
    // The search stops at the first link-level interface that is not loopback and has a six-byte
    // address that is not all zero. When there is none, the caller's array is left untouched.
    for (const ifaddrs* entry = interfaces; entry != nullptr && !found; entry = entry->ifa_next) {
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_PACKET
            || (entry->ifa_flags & IFF_LOOPBACK))
            continue;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        if (link->sll_halen != 6)
            continue;
        unsigned any = 0;
        for (int i = 0; i < 6; ++i)
            any |= link->sll_addr[i];
        if (any != 0) {
            std::memcpy(address, link->sll_addr, 6);
            found = true;
        }
    }
    freeifaddrs(interfaces);
    return found;
}

std::string ExecutablePath()
{
    std::vector<char> buffer(PATH_MAX);
    ssize_t length;
    // readlink cuts silently: a result that fills the buffer may have been cut.
    while ((length = readlink("/proc/self/exe", buffer.data(), buffer.size())) == ssize_t(buffer.size()))
        buffer.resize(buffer.size() * 2);
    if (length <= 0)
        return std::string();
    // readlink adds no closing zero, so the string is built from the returned length.
    return std::string(buffer.data(), std::size_t(length));
}

std::string HomeFolder()
{
    // HOME wins over the account database, so a user can redirect the folder; an empty value
    // counts as unset.
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0')
        return std::string(home);
    return AccountHomeFolder();
}

bool CanAccess(const std::string& path, bool read, bool write)
{
    // F_OK is 0, so with neither flag set the call asks just whether the path exists. access
    // judges by the real user and group, not the effective ones.
    int mode = F_OK;
    if (read)
        mode |= R_OK;
    if (write)
        mode |= W_OK;
    return access(path.c_str(), mode) == 0;
}

std::tm LocalTime(std::time_t moment)
{
    std::tm calendar{};
    if (localtime_r(&moment, &calendar) == nullptr)
        return std::tm{};
    return calendar;
}

bool SetCurrentThreadPriority(ThreadPriority priority)
{
    // Linux keeps a nice value per thread, addressed by the thread's id.
    return setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), NiceValue(priority)) == 0;
}

namespace {

double SecondsOfClock(clockid_t clock)
{
    timespec now{};
    if (clock_gettime(clock, &now) != 0) {
        return 0.0;
    }
    // 2 seconds and 500,000,000 nanoseconds give 2.5.
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

} // namespace

double ThreadCpuSeconds()
{
    return SecondsOfClock(CLOCK_THREAD_CPUTIME_ID);
}

double CoarseSteadySeconds()
{
#ifdef CLOCK_MONOTONIC_COARSE
    // The coarse clock is cheaper to read but advances only with the kernel's tick, so short spans
    // can measure as zero. Both clocks count from the same start.
    return SecondsOfClock(CLOCK_MONOTONIC_COARSE);
#else
    return SecondsOfClock(CLOCK_MONOTONIC);
#endif
}

void WriteToStandardError(const char* bytes, std::size_t size)
{
    while (size > 0) {
        // The bytes go straight to the descriptor, past the buffers of the C and C++ streams.
        const ssize_t written = ::write(STDERR_FILENO, bytes, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // An error has nowhere to be reported and ends the output; stopping at zero as well keeps
        // the loop from spinning without progress.
        if (written <= 0) {
            return;
        }
        bytes += written;
        size -= std::size_t(written);
    }
}

} // namespace Velt::Os
