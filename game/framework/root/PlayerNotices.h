#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TString.h"
#include "core/services/TPrefsStore.h"

#include <set>
#include <vector>

class GameProgress;

// What the player is told once per run in the game's message dialog ("scripts/ok.lua"), in
// this order:
// - that the saved players could not be read, naming the file the damaged preferences were
//   kept as beside the new one (its name: the path is too long for the dialog);
// - that the progress of the last session could not all be saved, and why when it was a full
//   disk;
// - that progress cannot be saved just now, while the preferences database has a save
//   problem (a read-only or full user folder), once per run however often it changes;
// - that a saved game that could not be read was set aside, naming the kept copy, once per
//   copy and run.
// TakeNextDialog hands out the Lua call that shows the next notice; whoever shows screens
// asks for it while nothing else waits for an answer. The first two stay due from run to run
// until handed out: the owner tells the preferences database once they are (HasToldSetAside,
// HasToldLastSession). Main thread only.
class PlayerNotices final {
public:
    VG_DECLARE_ROOT_CLASS(PlayerNotices);

    // What the preferences database tells (TPrefsDB): why changes do not reach its file just
    // now (empty while they do), the path its damaged file was kept under at the start (empty
    // when none), and how the last session ended.
    struct PrefsState {
        Velt::TString saveProblem;
        Velt::TString setAsidePath;
        Velt::TPrefsStore::TSessionLoss lastSessionLoss = Velt::TPrefsStore::TSessionLoss::kNone;
    };

    // The DisplayDialog call of the next notice not told yet (it counts as told from now),
    // empty when there is none. The progress gives the kept copies that its loads found.
    Velt::TString TakeNextDialog(const PrefsState& prefs, GameProgress& progress);
    // Whether the set-aside players or the last session's loss were handed out, so that the
    // preferences database stops keeping them due for later starts.
    bool HasToldSetAside() const { return m_toldSetAside; }
    bool HasToldLastSession() const { return m_toldLastSession; }

    // The call that shows the message with the title's label and the body's text (shown as
    // it is, not looked up), quoted for Lua whatever bytes the text holds.
    static Velt::TString MessageDialogCall(const char* titleLabel, const Velt::TString& bodyText);

private:
    // The notice of the start, if any, that is told next.
    Velt::TString TakeStartNotice(const PrefsState& prefs);

    bool m_toldSetAside = false;
    bool m_toldLastSession = false;
    bool m_toldSaveProblem = false;
    // Every copy handed out or waiting, and those waiting in the order the loads found them.
    std::set<Velt::TString> m_toldKeptCopies;
    std::vector<Velt::TString> m_keptCopiesToTell;
};
