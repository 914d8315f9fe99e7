#pragma once

#include <string>

namespace Velt {

// Starts the program again in place (same process, same arguments), once, with large pages
// for the heap added to the C library's tunables, which the library reads only when a
// program starts (TProcessHeap).
//
// The restart happens only where it takes effect and starts this same program again; never
// - in a secure program (set-user-ID, set-group-ID or with a file capability: the library
//   drops the tunables of such a program, so the new start could never see them);
// - when the process runs another file than the program (the dynamic loader or an emulator
//   started by hand) or runs under valgrind: starting "/proc/self/exe" again would start
//   that file, without the program it was asked to run;
// - when the tunables already say how the heap uses large pages (the caller's word: "=0"
//   keeps small pages), or the kernel hands out none;
// - in a start that is itself the restart: the mark it carries is a variable of its own,
//   which the library leaves alone where it drops the tunables.
// The restarted process takes back the name the first start had (/proc/PID/comm, which its
// threads inherit), as the kernel would otherwise name it "exe", and removes the mark, so
// that the programs it starts see the environment the first start had, large pages added.
class TLargePageRestart {
public:
    // What the choice rests on, as ReadFacts finds it in this process.
    struct TFacts {
        // The auxiliary vector's AT_SECURE.
        bool secure = false;
        // "/proc/self/exe" is the file the program's headers were loaded from (AT_PHDR).
        bool runsProgramFile = true;
        // The kernel's transparent large pages are not "[never]".
        bool kernelGivesLargePages = true;
        bool hasArguments = true;
        // The variables GLIBC_TUNABLES, LD_PRELOAD and kMarkName; null when unset.
        const char* tunables = nullptr;
        const char* preload = nullptr;
        const char* restartMark = nullptr;
    };

    // The mark of the restarted start; its value is the first start's name.
    static constexpr const char* kMarkName = "VELTGROVE_HEAP_RESTART_OF";

    // Restarts the program when RestartTunables says so, or, in the restarted process, takes
    // back the first start's name. Returns only when there is no restart (also when it fails:
    // the program then goes on with the heap as the library made it). Call it first thing in
    // main, before any other thread starts.
    static void RestartOnce(char** argv);

    static TFacts ReadFacts(char** argv);

    // The tunables to start again with; empty when there is no restart.
    static std::string RestartTunables(const TFacts& facts);

    // The tunables with large pages for the heap added: empty when current already says
    // how the heap uses large pages.
    static std::string TunablesWithLargePages(const char* current);
};

} // namespace Velt
