/*
 * Drops the ids a set-user-ID or set-group-ID start gave the process: GiveUp reads all six ids,
 * returns early if they are already the real ones, then sets groups before user and reads them
 * again to check the result.
 */
#include "platform/main/TInstalledIds.h"

#include <grp.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace Velt {

namespace {

// Call it straight after the failed step, before another call can change errno.
std::string SystemReason(const char* step)
{
    return std::string(step) + ": " + std::error_code(errno, std::generic_category()).message();
}

struct TProcessIds {
    uid_t realUser = 0, effectiveUser = 0, savedUser = 0;
    gid_t realGroup = 0, effectiveGroup = 0, savedGroup = 0;

    bool Read()
    {
        return getresuid(&realUser, &effectiveUser, &savedUser) == 0
            && getresgid(&realGroup, &effectiveGroup, &savedGroup) == 0;
    }

    // The saved ids count too, since a process may switch back to them.
    bool AreRealOnly() const
    {
        return effectiveUser == realUser && savedUser == realUser && effectiveGroup == realGroup
            && savedGroup == realGroup;
    }
};

} // namespace

bool TInstalledIds::GiveUp(std::string& problem)
{
    TProcessIds ids;
    if (!ids.Read()) {
        problem = SystemReason("cannot read the process's user and group");
        return false;
    }
    if (ids.AreRealOnly()) {
        return true;
    }
    // The group goes before the user: once the user is given up, the group could no longer be.
    if (ids.effectiveUser == 0 && setgroups(0, nullptr) != 0) {
        problem = SystemReason("cannot clear the supplementary groups");
        return false;
    }
    // Setting all three ids replaces the saved one as well, which leaves no installed group to
    // return to.
    if (setresgid(ids.realGroup, ids.realGroup, ids.realGroup) != 0) {
        problem = SystemReason("cannot give up the installed group");
        return false;
    }
    if (setresuid(ids.realUser, ids.realUser, ids.realUser) != 0) {
        problem = SystemReason("cannot give up the installed user");
        return false;
    }
    // The outcome is judged by what the system now reports, not by the return values alone.
    TProcessIds after;
    if (!after.Read() || !after.AreRealOnly() || after.realUser != ids.realUser
        || after.realGroup != ids.realGroup) {
        problem = "the installed user or group is still in force after giving them up";
        return false;
    }
    return true;
}

} // namespace Velt
