/*
 * Spawns a child process and leaves a detached thread to wait for it, without holding up the
 * caller.
 */
#include "platform/ProcessLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace Velt {

bool StartDetachedProgram(const std::vector<TString>& arguments)
{
    if (arguments.empty() || arguments[0].IsEmpty()) {
        return false;
    }
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const TString& argument : arguments) {
        // These pointers lead into the caller's strings, which must stay unchanged until the spawn
        // returns.
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return false;
    }
    // Without a waitpid the ended child would remain a zombie.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    return true;
}

} // namespace Velt
