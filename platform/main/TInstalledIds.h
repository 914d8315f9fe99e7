#pragma once

#include <string>

namespace Velt {

// A program installed set-user-ID or set-group-ID (a "games" group, say) starts with the
// installed user or group as its effective and saved ids. The game needs neither: it writes
// only into the player's own folders, where, with those ids, a link the player made would
// lead its writes into files that only the installed group may write. GiveUp makes the real
// ids the effective and saved ones for good; call it first thing in main, before any file
// is opened or any thread starts.
class TInstalledIds {
public:
    // True when the process runs with its real user and group alone: there was nothing to
    // give up, or everything was given up and checked. Supplementary groups are cleared only
    // when the process is privileged (its effective user is root), the only case in which
    // the system lets it. False, with the reason in problem, when the system refused a step
    // or an installed id survived it: the program must then end.
    static bool GiveUp(std::string& problem);
};

} // namespace Velt
