#include "platform/main/TLargePageRestart.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include <fcntl.h>
#include <link.h>
#include <sys/auxv.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace Velt {

namespace TLargePageRestartLocal {

constexpr const char* kTunablesName = "GLIBC_TUNABLES";
constexpr const char* kPreloadName = "LD_PRELOAD";
constexpr const char* kLargePagesTunable = "glibc.malloc.hugetlb";
constexpr const char* kRunningProgram = "/proc/self/exe";
// The kernel names a process started through kRunningProgram after its last part.
constexpr const char* kNameOfRestart = "exe";
// valgrind's own objects, which it preloads into the program it runs.
constexpr const char* kValgrindPreload = "vgpreload";
// The kernel keeps 15 bytes of a process's name.
constexpr std::size_t kNameBytes = 16;

bool KernelGivesLargePages()
{
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    const std::string text((std::istreambuf_iterator<char>(setting)), std::istreambuf_iterator<char>());
    return !text.empty() && text.find("[never]") == std::string::npos;
}

bool ReadExactly(int file, void* bytes, std::size_t count, off_t offset)
{
    return pread(file, bytes, count, offset) == static_cast<ssize_t>(count);
}

// The running file's program headers, as its file holds them, are the ones the program was
// loaded with: the dynamic loader or an emulator started by hand has headers of its own.
// Comparing contents rather than file identities holds on every file system, for a program
// file deleted or replaced since it started too.
bool RunsProgramFile()
{
    const auto* loaded = reinterpret_cast<const ElfW(Phdr)*>(getauxval(AT_PHDR));
    const std::size_t count = getauxval(AT_PHNUM);
    if (loaded == nullptr || count == 0) {
        return false;
    }
    const int file = open(kRunningProgram, O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return false;
    }
    ElfW(Ehdr) header{};
    std::vector<ElfW(Phdr)> onFile(count);
    const bool same = ReadExactly(file, &header, sizeof(header), 0)
        && std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 && header.e_phnum == count
        && header.e_phentsize == sizeof(ElfW(Phdr))
        && ReadExactly(file, onFile.data(), count * sizeof(ElfW(Phdr)), off_t(header.e_phoff))
        && std::memcmp(onFile.data(), loaded, count * sizeof(ElfW(Phdr))) == 0;
    close(file);
    return same;
}

std::string CurrentName()
{
    char name[kNameBytes] = {};
    prctl(PR_GET_NAME, name, 0, 0, 0);
    return name;
}

// Only a restarted process, which the kernel named kNameOfRestart, takes the name back, so
// that a mark found in a stray environment renames nothing.
void TakeBackName(const char* firstName)
{
    if (firstName[0] != '\0' && CurrentName() == kNameOfRestart) {
        prctl(PR_SET_NAME, firstName, 0, 0, 0);
    }
}

} // namespace TLargePageRestartLocal

TLargePageRestart::TFacts TLargePageRestart::ReadFacts(char** argv)
{
    using namespace TLargePageRestartLocal;
    TFacts facts;
    facts.secure = getauxval(AT_SECURE) != 0;
    facts.runsProgramFile = RunsProgramFile();
    facts.kernelGivesLargePages = KernelGivesLargePages();
    facts.hasArguments = argv != nullptr && argv[0] != nullptr;
    facts.tunables = std::getenv(kTunablesName);
    facts.preload = std::getenv(kPreloadName);
    facts.restartMark = std::getenv(kMarkName);
    return facts;
}

std::string TLargePageRestart::RestartTunables(const TFacts& facts)
{
    using namespace TLargePageRestartLocal;
    const bool underValgrind = facts.preload != nullptr && std::strstr(facts.preload, kValgrindPreload) != nullptr;
    if (facts.restartMark != nullptr || facts.secure || !facts.runsProgramFile || underValgrind
        || !facts.kernelGivesLargePages || !facts.hasArguments) {
        return std::string();
    }
    return TunablesWithLargePages(facts.tunables);
}

std::string TLargePageRestart::TunablesWithLargePages(const char* current)
{
    using namespace TLargePageRestartLocal;
    const std::string existing = current != nullptr ? current : "";
    if (existing.find(kLargePagesTunable) != std::string::npos) {
        return std::string();
    }
    const std::string added = std::string(kLargePagesTunable) + "=1";
    return existing.empty() ? added : existing + ":" + added;
}

void TLargePageRestart::RestartOnce(char** argv)
{
    using namespace TLargePageRestartLocal;
    const TFacts facts = ReadFacts(argv);
    if (facts.restartMark != nullptr) {
        TakeBackName(facts.restartMark);
        unsetenv(kMarkName);
        return;
    }
    const std::string tunables = RestartTunables(facts);
    if (tunables.empty()) {
        return;
    }
    if (setenv(kTunablesName, tunables.c_str(), 1) != 0 || setenv(kMarkName, CurrentName().c_str(), 1) != 0) {
        return;
    }
    execv(kRunningProgram, argv);
    // The new start failed; this start goes on with the heap as the library made it. The
    // tunables stay, so that a program this one starts does not try again.
    unsetenv(kMarkName);
}

} // namespace Velt
