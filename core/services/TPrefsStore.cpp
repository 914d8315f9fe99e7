#include "core/services/TPrefsStore.h"

#include "core/foundation/Log.h"
#include "core/services/InstallKey.h"
#include "core/services/PrefsValues.h"
#include "core/services/TSqlStatement.h"

#include <sqlite3.h>

namespace Velt {

namespace {

const char kLastKey[] = "lastkey";
// The global value naming the current profile by its index.
const char kCurrentProfileKey[] = "curuser";
const char kMemoryDatabase[] = ":memory:";
// Another process holding the file (a second copy of the game) gets this long to let go.
const int kBusyTimeoutMs = 2000;
// No row of "install" has this id.
const std::int64_t kNoInstall = -1;

const char kSchema[] = "CREATE TABLE IF NOT EXISTS metaglobals("
                       " key TEXT NOT NULL COLLATE NOCASE PRIMARY KEY, value BLOB NOT NULL);"
                       "CREATE TABLE IF NOT EXISTS install("
                       " id INTEGER PRIMARY KEY, key TEXT NOT NULL COLLATE NOCASE UNIQUE);"
                       "CREATE TABLE IF NOT EXISTS globals("
                       " install_id INTEGER NOT NULL, key TEXT NOT NULL COLLATE NOCASE, value BLOB NOT NULL,"
                       " PRIMARY KEY (install_id, key)) WITHOUT ROWID;"
                       "CREATE TABLE IF NOT EXISTS users("
                       " id INTEGER PRIMARY KEY AUTOINCREMENT, install_id INTEGER NOT NULL);"
                       "CREATE INDEX IF NOT EXISTS users_by_install ON users(install_id, id);"
                       "CREATE TABLE IF NOT EXISTS uservalues("
                       " user_id INTEGER NOT NULL, key TEXT NOT NULL COLLATE NOCASE, value BLOB NOT NULL,"
                       " PRIMARY KEY (user_id, key)) WITHOUT ROWID;";

TString ConnectionError(sqlite3* connection)
{
    return TString(connection != nullptr ? sqlite3_errmsg(connection) : "out of memory");
}

} // namespace

struct TPrefsStore::Statements {
    TSqlStatement begin, commit, rollback;
    TSqlStatement getMeta, putMeta;
    TSqlStatement findInstall, addInstall, renameInstall;
    TSqlStatement getGlobal, putGlobal;
    TSqlStatement listUsers, addUser, deleteUser;
    TSqlStatement getUserValue, putUserValue, deleteUserValues;
    TSqlStatement moveUserValues, copyMissingGlobals, deleteGlobals, deleteInstall;

    bool Prepare(sqlite3* c)
    {
        return begin.Prepare(c, "BEGIN") && commit.Prepare(c, "COMMIT") && rollback.Prepare(c, "ROLLBACK")
            && getMeta.Prepare(c, "SELECT value FROM metaglobals WHERE key = ?1")
            && putMeta.Prepare(c, "INSERT OR REPLACE INTO metaglobals(key, value) VALUES (?1, ?2)")
            && findInstall.Prepare(c, "SELECT id FROM install WHERE key = ?1")
            && addInstall.Prepare(c, "INSERT INTO install(key) VALUES (?1)")
            && renameInstall.Prepare(c, "UPDATE install SET key = ?1 WHERE id = ?2")
            && getGlobal.Prepare(c, "SELECT value FROM globals WHERE install_id = ?1 AND key = ?2")
            && putGlobal.Prepare(
                c, "INSERT OR REPLACE INTO globals(install_id, key, value) VALUES (?1, ?2, ?3)")
            && listUsers.Prepare(c, "SELECT id FROM users WHERE install_id = ?1 ORDER BY id")
            && addUser.Prepare(c, "INSERT INTO users(install_id) VALUES (?1)")
            && deleteUser.Prepare(c, "DELETE FROM users WHERE id = ?1")
            && getUserValue.Prepare(c, "SELECT value FROM uservalues WHERE user_id = ?1 AND key = ?2")
            && putUserValue.Prepare(
                c, "INSERT OR REPLACE INTO uservalues(user_id, key, value) VALUES (?1, ?2, ?3)")
            && deleteUserValues.Prepare(c, "DELETE FROM uservalues WHERE user_id = ?1")
            && moveUserValues.Prepare(c, "UPDATE uservalues SET user_id = ?1 WHERE user_id = ?2")
            && copyMissingGlobals.Prepare(c,
                "INSERT OR IGNORE INTO globals(install_id, key, value)"
                " SELECT ?1, key, value FROM globals WHERE install_id = ?2 AND key <> ?3")
            && deleteGlobals.Prepare(c, "DELETE FROM globals WHERE install_id = ?1")
            && deleteInstall.Prepare(c, "DELETE FROM install WHERE id = ?1");
    }
};

TPrefsStore::TPrefsStore(const TString& nativePath, bool writable, TDataCipher& cipher)
    : m_writable(writable), m_path(nativePath)
{
    TString failure = "has no path";
    if (!nativePath.IsEmpty() && OpenDatabase(nativePath.c_str(), failure)) {
        m_fileBacked = true;
    } else {
        OpenMemoryDatabase(failure);
    }
    OpenInstallSection(cipher);
}

TPrefsStore::~TPrefsStore()
{
    if (m_writable) {
        Commit();
    } else if (m_statements) {
        m_statements->rollback.Run();
    }
    CloseDatabase();
}

bool TPrefsStore::OpenDatabase(const char* path, TString& failure)
{
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(path, &m_connection, flags, nullptr) != SQLITE_OK) {
        failure = ConnectionError(m_connection);
        CloseDatabase();
        return false;
    }
    sqlite3_busy_timeout(m_connection, kBusyTimeoutMs);
    // A file the process may not write is opened read-only by SQLite; its changes could
    // never be saved.
    if (sqlite3_db_readonly(m_connection, "main") == 1) {
        failure = "the file is not writable";
        CloseDatabase();
        return false;
    }
    if (!StartSession(failure) || (m_writable && !ProbeWriting(failure))) {
        CloseDatabase();
        return false;
    }
    return true;
}

bool TPrefsStore::StartSession(TString& failure)
{
    m_statements = std::make_unique<Statements>();
    // The schema is made inside the first transaction, so that a store that never commits
    // leaves even a new file as it was.
    const bool ready = m_statements->begin.Prepare(m_connection, "BEGIN") && m_statements->begin.Run()
        && sqlite3_exec(m_connection, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK
        && m_statements->Prepare(m_connection);
    if (!ready)
        failure = ConnectionError(m_connection);
    return ready;
}

bool TPrefsStore::ProbeWriting(TString& failure)
{
    // Writing the header's user version back as it is changes nothing, yet needs what every
    // later change needs (the write lock, a journal beside the file): a folder that may not
    // be written fails here rather than at the first value stored. A full disk shows only at
    // a commit.
    TSqlStatement version;
    if (!version.Prepare(m_connection, "PRAGMA user_version") || !version.StepRow()) {
        failure = ConnectionError(m_connection);
        return false;
    }
    const TString rewrite = TString::Format("PRAGMA user_version = %d", int(version.ColumnInt64(0)));
    version.Reset();
    if (sqlite3_exec(m_connection, rewrite.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        failure = TString::Format("writing it fails: %s", ConnectionError(m_connection).c_str());
        return false;
    }
    return true;
}

void TPrefsStore::CloseDatabase()
{
    m_statements.reset();
    sqlite3_close_v2(m_connection);
    m_connection = nullptr;
}

bool TPrefsStore::CopyFileIntoMemory()
{
    sqlite3* file = nullptr;
    bool copied = false;
    if (!m_path.IsEmpty()
        && sqlite3_open_v2(m_path.c_str(), &file, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(m_connection, "main", file, "main");
        copied = backup != nullptr && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        copied = sqlite3_backup_finish(backup) == SQLITE_OK && copied;
    }
    sqlite3_close_v2(file);
    return copied;
}

void TPrefsStore::OpenMemoryDatabase(const TString& fileFailure)
{
    TString failure;
    // What the file holds is read when it can be, so a player keeps everything saved so far.
    const bool connected
        = sqlite3_open_v2(kMemoryDatabase, &m_connection, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    bool copied = connected && CopyFileIntoMemory();
    bool ready = connected && StartSession(failure);
    if (copied && !ready) {
        // The file is a database, but not one of preferences.
        CloseDatabase();
        copied = false;
        ready = sqlite3_open_v2(kMemoryDatabase, &m_connection, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
            && StartSession(failure);
    }
    NoteSaveProblem(TString::Format("cannot be used (%s); %s", fileFailure.c_str(),
        copied ? "its preferences are read, and changes are kept in memory and not saved"
               : "preferences are kept in memory and not saved"));
    if (!ready) {
        // Only a lack of memory gets here; every operation then finds no statement.
        LogMessage(TString::Format("ERROR: Preferences cannot be kept in memory either (%s)",
            ConnectionError(m_connection).c_str()));
        CloseDatabase();
    }
}

bool TPrefsStore::BeginTransaction()
{
    return m_statements && m_statements->begin.Run();
}

void TPrefsStore::Check(bool done, const char* what)
{
    if (!done)
        NoteSaveProblem(
            TString::Format("cannot be saved: %s failed (%s)", what, ConnectionError(m_connection).c_str()));
}

void TPrefsStore::NoteSaveProblem(const TString& problem)
{
    if (problem == m_saveProblem)
        return;
    m_saveProblem = problem;
    LogMessage(TString::Format("ERROR: Preferences file \"%s\" %s", m_path.c_str(), problem.c_str()));
}

void TPrefsStore::OpenInstallSection(TDataCipher& cipher)
{
    std::vector<std::uint8_t> lastKey;
    const bool hasLastKey = ReadMeta(kLastKey, lastKey);
    const TInstallKeys keys = ComputeInstallKeys(cipher, PlainPrefsText(lastKey), hasLastKey);
    m_installKey = keys.key;
    bool changed = false;
    m_installId = OpenSection(keys, changed);
    WriteMeta(kLastKey, PlainPrefsValue(m_installKey));
    if (changed)
        Commit();
    LoadProfiles();
}

bool TPrefsStore::ReadMeta(const TString& key, std::vector<std::uint8_t>& value)
{
    if (!m_statements)
        return false;
    TSqlStatement& get = m_statements->getMeta;
    get.BindText(1, key);
    const bool found = get.StepRow();
    if (found)
        value = get.ColumnBytes(0);
    get.Reset();
    return found;
}

void TPrefsStore::WriteMeta(const TString& key, const std::vector<std::uint8_t>& value)
{
    if (!m_statements)
        return;
    TSqlStatement& put = m_statements->putMeta;
    put.BindText(1, key);
    put.BindBytes(2, value);
    Check(put.Run(), "storing a meta value");
}

std::int64_t TPrefsStore::FindInstall(const TString& key)
{
    TSqlStatement& find = m_statements->findInstall;
    find.BindText(1, key);
    const std::int64_t id = find.StepRow() ? find.ColumnInt64(0) : kNoInstall;
    find.Reset();
    return id;
}

std::int64_t TPrefsStore::OpenSection(const TInstallKeys& keys, bool& changed)
{
    changed = false;
    if (!m_statements)
        return 0;
    std::int64_t section = FindInstall(m_installKey);
    if (section == kNoInstall && !keys.lastStartKey.IsEmpty()) {
        section = FindInstall(keys.lastStartKey);
        if (section != kNoInstall)
            m_installKey = keys.lastStartKey;
    }
    // Sections this installation's players were saved under before keep them reachable: the
    // first becomes the installation's section when it has none, the others join it.
    for (const TString& formerKey : keys.formerKeys) {
        const std::int64_t former = FindInstall(formerKey);
        if (former == kNoInstall || former == section)
            continue;
        if (section == kNoInstall && RenameInstall(former)) {
            section = former;
        } else if (section != kNoInstall) {
            MergeInstall(former, section);
        }
        changed = true;
    }
    if (section != kNoInstall)
        return section;
    TSqlStatement& add = m_statements->addInstall;
    add.BindText(1, m_installKey);
    changed = add.Run();
    Check(changed, "adding the installation");
    return sqlite3_last_insert_rowid(m_connection);
}

bool TPrefsStore::RenameInstall(std::int64_t section)
{
    TSqlStatement& rename = m_statements->renameInstall;
    rename.BindText(1, m_installKey);
    rename.BindInt64(2, section);
    const bool done = rename.Run();
    Check(done, "moving the installation's section");
    return done;
}

// The joining section's profiles come after the section's own, in their order, so that the
// indexes of the section's own profiles (and its current one) stay; of its global values
// those the section lacks are kept, but not its current profile, whose index changed.
void TPrefsStore::MergeInstall(std::int64_t from, std::int64_t into)
{
    std::vector<std::int64_t> joining;
    TSqlStatement& list = m_statements->listUsers;
    list.BindInt64(1, from);
    while (list.StepRow())
        joining.push_back(list.ColumnInt64(0));
    list.Reset();
    for (const std::int64_t profile : joining) {
        TSqlStatement& add = m_statements->addUser;
        add.BindInt64(1, into);
        Check(add.Run(), "moving a profile");
        TSqlStatement& move = m_statements->moveUserValues;
        move.BindInt64(1, sqlite3_last_insert_rowid(m_connection));
        move.BindInt64(2, profile);
        Check(move.Run(), "moving a profile's values");
        m_statements->deleteUser.BindInt64(1, profile);
        Check(m_statements->deleteUser.Run(), "moving a profile");
    }
    TSqlStatement& copy = m_statements->copyMissingGlobals;
    copy.BindInt64(1, into);
    copy.BindInt64(2, from);
    copy.BindText(3, kCurrentProfileKey);
    Check(copy.Run(), "moving the installation's values");
    m_statements->deleteGlobals.BindInt64(1, from);
    Check(m_statements->deleteGlobals.Run(), "moving the installation's values");
    m_statements->deleteInstall.BindInt64(1, from);
    Check(m_statements->deleteInstall.Run(), "moving the installation's section");
}

void TPrefsStore::LoadProfiles()
{
    m_profileIds.clear();
    if (!m_statements)
        return;
    TSqlStatement& list = m_statements->listUsers;
    list.BindInt64(1, m_installId);
    while (list.StepRow())
        m_profileIds.push_back(list.ColumnInt64(0));
    list.Reset();
}

void TPrefsStore::AppendProfile()
{
    if (!m_statements)
        return;
    TSqlStatement& add = m_statements->addUser;
    add.BindInt64(1, m_installId);
    const bool done = add.Run();
    Check(done, "adding a profile");
    // The profile is counted even when the row could not be stored, so indexes stay as the
    // caller expects for this run.
    m_profileIds.push_back(done ? sqlite3_last_insert_rowid(m_connection) : -1);
}

bool TPrefsStore::ReadFrom(
    TSqlStatement& statement, std::int64_t owner, const TString& key, std::vector<std::uint8_t>& value)
{
    statement.BindInt64(1, owner);
    statement.BindText(2, key);
    const bool found = statement.StepRow();
    if (found)
        value = statement.ColumnBytes(0);
    statement.Reset();
    return found;
}

void TPrefsStore::WriteTo(
    TSqlStatement& statement, std::int64_t owner, const TString& key, const std::vector<std::uint8_t>& value)
{
    statement.BindInt64(1, owner);
    statement.BindText(2, key);
    statement.BindBytes(3, value);
    Check(statement.Run(), "storing a value");
}

bool TPrefsStore::ReadGlobal(const TString& key, std::vector<std::uint8_t>& value)
{
    return m_statements && ReadFrom(m_statements->getGlobal, m_installId, key, value);
}

void TPrefsStore::WriteGlobal(const TString& key, const std::vector<std::uint8_t>& value)
{
    if (m_statements)
        WriteTo(m_statements->putGlobal, m_installId, key, value);
}

bool TPrefsStore::ReadProfile(int index, const TString& key, std::vector<std::uint8_t>& value)
{
    if (!m_statements || index < 0 || index >= GetProfileCount())
        return false;
    return ReadFrom(m_statements->getUserValue, m_profileIds[std::size_t(index)], key, value);
}

void TPrefsStore::WriteProfile(int index, const TString& key, const std::vector<std::uint8_t>& value)
{
    if (!m_statements || index < 0)
        return;
    while (index >= GetProfileCount())
        AppendProfile();
    WriteTo(m_statements->putUserValue, m_profileIds[std::size_t(index)], key, value);
}

void TPrefsStore::RemoveProfile(int index)
{
    if (index < 0 || index >= GetProfileCount())
        return;
    const std::int64_t id = m_profileIds[std::size_t(index)];
    m_profileIds.erase(m_profileIds.begin() + index);
    if (m_statements) {
        m_statements->deleteUserValues.BindInt64(1, id);
        Check(m_statements->deleteUserValues.Run(), "removing a profile's values");
        m_statements->deleteUser.BindInt64(1, id);
        Check(m_statements->deleteUser.Run(), "removing a profile");
    }
    Commit();
}

void TPrefsStore::Commit()
{
    if (!m_writable || !m_statements)
        return;
    const bool saved = m_statements->commit.Run();
    Check(saved, "saving");
    if (saved && m_fileBacked && !m_saveProblem.IsEmpty()) {
        m_saveProblem = TString();
        LogMessage(TString::Format("Preferences file \"%s\" is saved again", m_path.c_str()));
    }
    // A failed commit may leave its transaction open, to be tried again at the next commit.
    if (sqlite3_get_autocommit(m_connection) != 0)
        Check(BeginTransaction(), "starting a transaction");
}

} // namespace Velt
