#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TString.h"

#include <set>
#include <vector>

class GameProgress;

// What the player is told once per run in the game's message dialog ("scripts/ok.lua"):
// - that progress cannot be saved just now, while the preferences database has a save
//   problem (a read-only or full user folder), once per run however often it changes;
// - that a saved game that could not be read was set aside, naming the kept copy, once per
//   copy and run.
// TakeNextDialog hands out the Lua call that shows the next notice; whoever shows screens
// asks for it while nothing else waits for an answer. Main thread only.
class PlayerNotices final {
public:
    VG_DECLARE_ROOT_CLASS(PlayerNotices);

    // The DisplayDialog call of the next notice not told yet (it counts as told from now),
    // empty when there is none. saveProblem is the preferences database's (empty while
    // saving works); the progress gives the kept copies that its loads found.
    Velt::TString TakeNextDialog(const Velt::TString& saveProblem, GameProgress& progress);

    // The call that shows the message with the title's label and the body's text (shown as
    // it is, not looked up), quoted for Lua whatever bytes the text holds.
    static Velt::TString MessageDialogCall(const char* titleLabel, const Velt::TString& bodyText);

private:
    bool m_toldSaveProblem = false;
    // Every copy handed out or waiting, and those waiting in the order the loads found them.
    std::set<Velt::TString> m_toldKeptCopies;
    std::vector<Velt::TString> m_keptCopiesToTell;
};
