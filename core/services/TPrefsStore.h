#pragma once

#include "core/foundation/TString.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace Velt {

class TDataCipher;
class TSqlStatement;
struct TInstallKeys;

// The storage of the preferences database: an SQLite file with
// - "metaglobals": {key, value} rows, the only key "lastkey" (plain text plus NUL);
// - "install": one row per install key, each owning a global section and a list of
//   profiles; the sections of an installation's former keys (its folder's key from before it
//   had an "install.txt", the key of its text with the line break an editor added) become or
//   join its section, and an installation whose "install.txt" went missing goes on with the
//   section of the last start (InstallKey.h), so that no player it had is hidden;
// - "globals": the {key, value} rows of each installation's global section;
// - "users": the profiles of each installation, in creation order (a profile is known by
//   its index in that order: 0, 1, 2 ...);
// - "uservalues": the {key, value} rows of each profile.
// Keys are compared ignoring the case of ASCII letters (one key per section whatever its
// case; a write stores the key as last written) and indexed, so a lookup is an ordered
// search. Values are bytes as the caller gives them.
//
// Every change since the last commit is one open transaction: Commit (or the destructor
// of a writable store) makes all of it durable at once, so a process killed at any moment
// leaves the file with either the old or the new state. A store opened non-writable rolls
// everything back at the end and never changes the file. Statements are prepared once and
// take values through bound parameters only.
//
// Failure: a damaged file (SQLite finds no database in it, or a damaged one) is set aside by
// a writable store:
// renamed to "<file>.damaged-<date>" beside it (a number added when that name is taken; never
// deleted, a journal beside it moved along), logged, and a new store is started at the path,
// so that progress is saved from then on; GetSetAsidePath names the kept file. Until
// ForgetSetAside says the player was told, a note "<file>.set-aside" beside it (written before
// the rename) names the kept file to every later writable store, however early a run ends. A
// file that
// cannot be opened, created, written or set aside (a read-only file or folder), or that is a
// database of something else, is reported with one "ERROR:" log line and left untouched;
// the store then keeps its data in memory for the run, starting from a copy of what the file
// holds when it can be read (else every read starts with its default).
//
// A later failure (a full disk fails every change, as its journal cannot be written) is
// logged once while its reason stays. SQLite may roll back the whole open transaction on such
// a failure, so every change since the last commit that worked is kept, made again in a new
// transaction as soon as one can hold it, and read back meanwhile; no statement runs outside
// a transaction. A commit that was refused is tried again by RetryRefusedSave, which the
// caller calls as often as it likes (every frame) with its own clock. The next commit that
// works saves all of them, and only then "is saved again" is logged. As soon as a commit is
// refused with changes of the players among those unsaved, the mark "<file>.unsaved" is left
// beside the file (holding why), so that a run killed before it could save them is still
// told; the commit that saves them takes the mark away again. The next writable store reads
// the mark and tells it through GetLastSessionLoss until ForgetLastSessionLoss says the player
// was told, which removes it. GetSaveProblem tells whether changes reach the file just now.
// Main thread only.
class TPrefsStore {
public:
    // Opens the database at nativePath (an empty path keeps it in memory, reported) and makes
    // the tables when new; computes the install keys (InstallKey.h) from the stored
    // "lastkey", opens the section of the install key (see "install" above), adding it when
    // it is new, stores its key as the new "lastkey", and commits when writable and the
    // sections changed.
    TPrefsStore(const TString& nativePath, bool writable, TDataCipher& cipher);

    // Why the last session's changes could not all be saved, as its mark told.
    enum class TSessionLoss { kNone, kDiskFull, kNotWritten };
    ~TPrefsStore();
    TPrefsStore(const TPrefsStore&) = delete;
    TPrefsStore& operator=(const TPrefsStore&) = delete;

    const TString& GetInstallKey() const { return m_installKey; }
    // False when the store fell back to memory.
    bool IsFileBacked() const { return m_fileBacked; }
    // Why changes do not reach the file just now, as logged; empty while they do.
    const TString& GetSaveProblem() const { return m_saveProblem; }
    // The path the damaged file was kept under at the start, empty when none was set aside.
    const TString& GetSetAsidePath() const { return m_setAsidePath; }
    // Whether the last writable store ended with changes of the players unsaved, and why.
    TSessionLoss GetLastSessionLoss() const { return m_lastSessionLoss; }
    // The player was told of the set-aside file or of the last session's loss: later starts
    // no longer tell it (the note or the mark goes; a mark of this run's own stays).
    void ForgetSetAside();
    void ForgetLastSessionLoss();

    // The stored bytes of key in the global section; false when it is not stored.
    bool ReadGlobal(const TString& key, std::vector<std::uint8_t>& value);
    void WriteGlobal(const TString& key, const std::vector<std::uint8_t>& value);

    // The same for a profile; reading a profile at or past the count gives false. Writing
    // to a profile at or past the count first appends empty profiles up to it.
    bool ReadProfile(int index, const TString& key, std::vector<std::uint8_t>& value);
    void WriteProfile(int index, const TString& key, const std::vector<std::uint8_t>& value);

    int GetProfileCount() const { return int(m_profileIds.size()); }
    // Removes the profile and its values; later profiles move down one index. An index out
    // of range changes nothing. Commits when writable.
    void RemoveProfile(int index);

    // Makes every change since the last commit durable; nothing when not writable.
    void Commit();
    // Commits again when the last commit was refused and at least a quarter of a second of
    // nowSeconds (any clock of the caller's that does not go back) passed since the last try.
    void RetryRefusedSave(double nowSeconds);

private:
    struct Statements;

    // A change since the last commit that worked, made again when SQLite rolled it back.
    struct TUnsavedChange {
        std::function<void()> redo;
        bool playerData;
    };

    bool OpenDatabase(const char* path, TString& failure);
    bool StartSession(TString& failure);
    bool HoldsWholeDatabase(TString& failure);
    // Renames the damaged file (and its journal) to a free "<file>.damaged-<date>" name.
    bool SetAsideDamagedFile(const TString& failure);
    TString FreeSetAsidePath() const;
    TString UnsavedMarkPath() const;
    std::string SetAsideNotePath() const;
    void ReadSetAsideNote();
    void ReadUnsavedMark();
    static std::string LossMarkLines(TSessionLoss loss, const TString& why);
    // Leaves this run's mark; false when its lines did not all reach the disk.
    bool WriteUnsavedMark();
    // A commit was refused: it is tried again, and unsaved changes of the players are marked.
    void MarkRefusedSave();
    // This run's changes are saved: its mark goes, or gives way to the last session's again.
    void ClearOwnMark();
    void Remember(std::function<void()> redo, bool playerData);
    bool TransactionWasRolledBack() const;
    // Whether a change may run its statements: inside the transaction, made again first when
    // a failure rolled it back.
    bool ReadyToChange();
    // A new transaction with every unsaved change made again, from the profiles and
    // section as the last commit that worked left them.
    void RedoUnsavedChanges();
    void MarkSaved();
    bool ProbeWriting(TString& failure);
    void CloseDatabase();
    // A database in memory, filled from the file when it can be read; fileFailure says why
    // the file itself cannot be used.
    void OpenMemoryDatabase(const TString& fileFailure);
    bool CopyFileIntoMemory();
    void NoteSaveProblem(const TString& problem);
    bool BeginTransaction();
    void OpenInstallSection(TDataCipher& cipher);
    bool ReadMeta(const TString& key, std::vector<std::uint8_t>& value);
    void WriteMeta(const TString& key, const std::vector<std::uint8_t>& value);
    std::int64_t FindInstall(const TString& key);
    // The section of the install key (InstallKey.h), the last start's when the key has none,
    // with the sections of the former keys joined to it; added when there is none. changed:
    // the file's sections changed.
    std::int64_t OpenSection(const TInstallKeys& keys, bool& changed);
    bool RenameInstall(std::int64_t section);
    void MergeInstall(std::int64_t from, std::int64_t into);
    void LoadProfiles();
    void AppendProfile();
    // Removes the profile from the list, and its rows when ready (inside the transaction).
    void RemoveProfileNow(int index, bool ready);
    bool ReadFrom(
        TSqlStatement& statement, std::int64_t owner, const TString& key, std::vector<std::uint8_t>& value);
    void WriteTo(TSqlStatement& statement, std::int64_t owner, const TString& key,
        const std::vector<std::uint8_t>& value);
    void Check(bool done, const char* what);
    bool HasUnsavedPlayerData() const;
    // The values written since the last commit that worked, so that reads find them while a
    // full disk keeps them out of the database.
    void KeepUnsaved(std::int64_t owner, const TString& key, const std::vector<std::uint8_t>& value);
    bool FindUnsaved(std::int64_t owner, const TString& key, std::vector<std::uint8_t>& value) const;
    void ForgetUnsavedOf(std::int64_t owner);

    bool m_writable;
    TString m_path;
    sqlite3* m_connection = nullptr;
    std::unique_ptr<Statements> m_statements;
    bool m_fileBacked = false;
    TString m_saveProblem;
    TString m_installKey;
    std::int64_t m_installId = 0;
    std::vector<std::int64_t> m_profileIds;
    // What the last commit that worked left, and every change since, in order.
    std::int64_t m_savedInstallId = 0;
    std::vector<std::int64_t> m_savedProfileIds;
    std::vector<TUnsavedChange> m_unsavedChanges;
    // By owner (a profile's row id; the negative id a profile gets when its row could not be
    // inserted; or kGlobalOwner for the global section) and key in lower case.
    std::map<std::pair<std::int64_t, std::string>, std::vector<std::uint8_t>> m_unsavedValues;
    // The id of the next profile whose row cannot be inserted: -1, -2 and so on, apart from
    // the row ids, which SQLite keeps positive.
    std::int64_t m_nextStandIn = -1;
    bool m_redoing = false;
    // Counts the redos, so that a step that failed can tell its own result was redone.
    int m_redoCount = 0;
    int m_lastFailureCode = 0;
    TString m_failureReason;
    // Why the file could not be opened, as SQLite's primary result code.
    int m_openFailureCode = 0;
    TString m_setAsidePath;
    TSessionLoss m_lastSessionLoss = TSessionLoss::kNone;
    // The last commit was refused, and the mark of this run's unsaved changes is on the disk.
    bool m_saveRefused = false;
    bool m_markedUnsaved = false;
    double m_lastRetrySeconds = -1e300;
};

} // namespace Velt
