#include "platform/main/TInstalledIds.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace Velt {
namespace {

// Ids that name no account: the children below only hold them.
constexpr gid_t kPlayersGroup = 40101;
constexpr gid_t kInstalledGroup = 40102;
constexpr gid_t kOtherGroup = 40103;
constexpr uid_t kPlayer = 40110;

// How a child process starts: as the kernel starts an installed program for a player.
struct TInstalledStart {
    const char* what;
    uid_t realUser, effectiveUser;
    gid_t realGroup, effectiveGroup;
    std::vector<gid_t> groups;
};

std::string DescribeIds(bool given, const std::string& problem)
{
    uid_t user[3] = {};
    gid_t group[3] = {};
    getresuid(&user[0], &user[1], &user[2]);
    getresgid(&group[0], &group[1], &group[2]);
    gid_t groups[16] = {};
    const int count = getgroups(16, groups);
    std::string text = std::string(given ? "given up" : "refused: " + problem) + "; users";
    for (uid_t id : user) {
        text += " " + std::to_string(id);
    }
    text += "; groups";
    for (gid_t id : group) {
        text += " " + std::to_string(id);
    }
    text += "; supplementary";
    for (int at = 0; at < count; ++at) {
        text += " " + std::to_string(groups[at]);
    }
    return text;
}

// Starts a child with the ids of start, has it give them up and answers what it then holds.
std::string IdsAfterGivingUp(const TInstalledStart& start)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return "no pipe";
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        // The group first: a child that is no longer root could not set it.
        const bool started = setgroups(start.groups.size(), start.groups.data()) == 0
            && setresgid(start.realGroup, start.effectiveGroup, start.effectiveGroup) == 0
            && setresuid(start.realUser, start.effectiveUser, start.effectiveUser) == 0;
        std::string problem;
        const std::string text
            = started ? DescribeIds(TInstalledIds::GiveUp(problem), problem) : std::string("cannot start");
        const ssize_t written = write(pipeEnds[1], text.data(), text.size());
        _exit(written == ssize_t(text.size()) ? 0 : 1);
    }
    close(pipeEnds[1]);
    std::string text;
    char buffer[256];
    for (ssize_t count; (count = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, size_t(count));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return text;
}

// What a child that gave its installed ids up holds: the user and the group as real,
// effective and saved ids alike, and its supplementary groups.
std::string GivenUp(uid_t user, gid_t group, const std::string& supplementary)
{
    const std::string u = std::to_string(user);
    const std::string g = std::to_string(group);
    return "given up; users " + u + " " + u + " " + u + "; groups " + g + " " + g + " " + g
        + "; supplementary" + supplementary;
}

TEST(TInstalledIdsTest, AnInstalledUserOrGroupIsGivenUpForTheRealOnes)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can start a child with the ids of an installed program";
    }
    const std::string other = " " + std::to_string(kOtherGroup);
    struct TCase {
        TInstalledStart start;
        std::string expected;
    };
    const TCase cases[] = {
        {{"set-group-ID, run by a player", kPlayer, kPlayer, kPlayersGroup, kInstalledGroup, {kOtherGroup}},
            GivenUp(kPlayer, kPlayersGroup, other)},
        {{"set-user-ID root, run by a player", kPlayer, 0, kPlayersGroup, kPlayersGroup, {kOtherGroup}},
            GivenUp(kPlayer, kPlayersGroup, "")},
        {{"set-group-ID, run by root", 0, 0, 0, kInstalledGroup, {kOtherGroup}}, GivenUp(0, 0, "")},
        {{"installed as neither", kPlayer, kPlayer, kPlayersGroup, kPlayersGroup, {kOtherGroup}},
            GivenUp(kPlayer, kPlayersGroup, other)},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(c.expected, IdsAfterGivingUp(c.start)) << c.start.what;
    }
}

} // namespace
} // namespace Velt
