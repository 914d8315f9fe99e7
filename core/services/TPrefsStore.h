#pragma once

#include "core/foundation/TString.h"

#include <cstdint>
#include <memory>
#include <vector>

struct sqlite3;

namespace Velt {

class TDataCipher;
class TSqlStatement;

// The storage of the preferences database: an SQLite file with
// - "metaglobals": {key, value} rows, the only key "lastkey" (plain text plus NUL);
// - "install": one row per install key, each owning a global section and a list of
//   profiles;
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
// Failure: a file that cannot be opened, created or written, or that is not a preferences
// database, is reported with one "ERROR:" log line and left untouched; the store then
// keeps its data in memory for the run (every read starts with its default). A later
// failure (e.g. a full disk at a commit) is logged once. Main thread only.
class TPrefsStore {
public:
    // Opens the database at nativePath (an empty path keeps it in memory, reported) and makes
    // the tables when new; computes the install key (InstallKey.h) from the stored
    // "lastkey", stores it as the new "lastkey", and opens the section of that install key,
    // adding it (and committing when writable) when it is new.
    TPrefsStore(const TString& nativePath, bool writable, TDataCipher& cipher);
    ~TPrefsStore();
    TPrefsStore(const TPrefsStore&) = delete;
    TPrefsStore& operator=(const TPrefsStore&) = delete;

    const TString& GetInstallKey() const { return m_installKey; }
    // False when the store fell back to memory.
    bool IsFileBacked() const { return m_fileBacked; }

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

private:
    struct Statements;

    bool OpenDatabase(const char* path, TString& failure);
    void CloseDatabase();
    void OpenMemoryDatabase();
    bool BeginTransaction();
    void OpenInstallSection(TDataCipher& cipher);
    bool ReadMeta(const TString& key, std::vector<std::uint8_t>& value);
    void WriteMeta(const TString& key, const std::vector<std::uint8_t>& value);
    std::int64_t FindOrAddInstall(bool& added);
    void LoadProfiles();
    void AppendProfile();
    bool ReadFrom(
        TSqlStatement& statement, std::int64_t owner, const TString& key, std::vector<std::uint8_t>& value);
    void WriteTo(TSqlStatement& statement, std::int64_t owner, const TString& key,
        const std::vector<std::uint8_t>& value);
    void Check(bool done, const char* what);

    bool m_writable;
    TString m_path;
    sqlite3* m_connection = nullptr;
    std::unique_ptr<Statements> m_statements;
    bool m_fileBacked = false;
    bool m_failureLogged = false;
    TString m_installKey;
    std::int64_t m_installId = 0;
    std::vector<std::int64_t> m_profileIds;
};

} // namespace Velt
