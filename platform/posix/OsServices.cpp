// The POSIX (Linux) back end of the operating-system services declared in
// core/foundation/OsServices.h.
#include "core/foundation/OsServices.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

namespace Velt::Os {

namespace {

constexpr int kIdleNice = 19;
constexpr int kBelowNormalNice = 5;
constexpr int kNormalNice = 0;
constexpr int kAboveNormalNice = -5;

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
    long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? std::size_t(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    int failure;
    while ((failure = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE)
        buffer.resize(buffer.size() * 2);
    if (failure != 0 || found == nullptr || found->pw_dir == nullptr)
        return std::string();
    return std::string(found->pw_dir);
}

} // namespace

ModuleHandle OpenModule(const std::string& path, std::string* error)
{
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr && error != nullptr) {
        const char* reason = dlerror();
        *error = reason != nullptr ? reason : "unknown error";
    }
    return static_cast<ModuleHandle>(module);
}

void* FindModuleSymbol(ModuleHandle module, const char* name)
{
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
    if (mapping.bytes != nullptr)
        munmap(const_cast<unsigned char*>(mapping.bytes), mapping.size);
}

bool FillRandomBytes(void* bytes, std::size_t size)
{
    unsigned char* next = static_cast<unsigned char*>(bytes);
    std::size_t filled = 0;
    while (filled < size) {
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

std::string ExecutablePath()
{
    std::vector<char> buffer(PATH_MAX);
    ssize_t length;
    // readlink cuts silently: a result that fills the buffer may have been cut.
    while ((length = readlink("/proc/self/exe", buffer.data(), buffer.size())) == ssize_t(buffer.size()))
        buffer.resize(buffer.size() * 2);
    if (length <= 0)
        return std::string();
    return std::string(buffer.data(), std::size_t(length));
}

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0')
        return std::string(home);
    return AccountHomeFolder();
}

bool CanAccess(const std::string& path, bool read, bool write)
{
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

} // namespace Velt::Os
