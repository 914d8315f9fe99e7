#include "core/services/TPrefsStore.h"

#include "core/foundation/Log.h"
#include "core/foundation/OsServices.h"
#include "core/services/InstallKey.h"
#include "core/services/PrefsValues.h"
#include "core/services/TSqlStatement.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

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
// Beside the file: the mark of a session whose changes were not all saved, and the part of
// a set-aside file's name before its date.
const char kUnsavedMarkSuffix[] = ".unsaved";
const char kSetAsideSuffix[] = ".damaged-";
// Beside the file: the note naming the set-aside copy that the player has not been told of.
const char kSetAsideNoteSuffix[] = ".set-aside";
const char kJournalSuffix[] = "-journal";
// The owner key of the global section's values among the unsaved values: below every row id
// and every negative id of a profile whose row could not be inserted, so it never names a
// profile.
const std::int64_t kGlobalOwner = std::numeric_limits<std::int64_t>::min();
// The first line of the mark: why the changes were not saved.
const char kDiskFullMark[] = "disk full";
const char kNotWrittenMark[] = "not written";
// A save that was refused is tried again this long after the last try.
const double kRetryIntervalSeconds = 0.25;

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

int PrimaryCode(sqlite3* connection)
{
    return connection != nullptr ? sqlite3_errcode(connection) & 0xff : SQLITE_NOMEM;
}

// SQLite's verdict on a file that holds no database, or a damaged one.
bool IsDamagedFileCode(int code)
{
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

// Keys compare without the case of ASCII letters, as the tables' NOCASE keys do.
std::string KeyWithoutCase(const TString& key)
{
    return TString(key).MakeLower().c_str();
}

bool PathExists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(path, error);
}

void RemoveFile(const std::string& path)
{
    std::error_code error;
    std::filesystem::remove(path, error);
}

// The first line of a small text file beside the store; empty when it has none.
std::string FirstLineOf(const std::string& path)
{
    std::string line;
    std::ifstream file(path);
    std::getline(file, line);
    return line;
}

// Writes the lines in place of what the file held; false when they did not all reach it.
bool WriteLines(const std::string& path, const std::string& lines)
{
    std::ofstream file(path, std::ios::trunc);
    file << lines;
    file.close();
    return bool(file);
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
    bool opened = !nativePath.IsEmpty() && OpenDatabase(nativePath.c_str(), failure);
    if (!opened && m_writable && IsDamagedFileCode(m_openFailureCode) && SetAsideDamagedFile(failure))
        opened = OpenDatabase(nativePath.c_str(), failure);
    if (m_writable && !nativePath.IsEmpty())
        ReadSetAsideNote();
    if (opened) {
        m_fileBacked = true;
        if (m_writable)
            ReadUnsavedMark();
    } else {
        OpenMemoryDatabase(failure);
    }
    OpenInstallSection(cipher);
}

TPrefsStore::~TPrefsStore()
{
    if (m_writable) {
        Commit();
        if (m_fileBacked && HasUnsavedPlayerData())
            LogMessage(TString::Format(
                "ERROR: Preferences file \"%s\" ends with changes of the players not saved (%s)", m_path.c_str(),
                WriteUnsavedMark() ? "marked for the next start" : "the mark cannot be written either"));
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
        m_openFailureCode = PrimaryCode(m_connection);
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
    if (!StartSession(failure) || !HoldsWholeDatabase(failure) || (m_writable && !ProbeWriting(failure))) {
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
    if (!ready) {
        failure = ConnectionError(m_connection);
        m_openFailureCode = PrimaryCode(m_connection);
    }
    return ready;
}

bool TPrefsStore::HoldsWholeDatabase(TString& failure)
{
    // A file cut short may still hold the pages of its schema: the damage would show only at
    // some later read, so every page is looked at once here (the file is small).
    TSqlStatement check;
    if (!check.Prepare(m_connection, "PRAGMA quick_check(1)") || !check.StepRow()) {
        failure = ConnectionError(m_connection);
        m_openFailureCode = PrimaryCode(m_connection);
        return false;
    }
    const std::vector<std::uint8_t> verdict = check.ColumnBytes(0);
    const std::string text(verdict.begin(), verdict.end());
    if (text == "ok")
        return true;
    failure = TString::Format("its database is damaged: %s", text.c_str());
    m_openFailureCode = SQLITE_CORRUPT;
    return false;
}

bool TPrefsStore::SetAsideDamagedFile(const TString& failure)
{
    const TString kept = FreeSetAsidePath();
    // The note goes first, so that the player is told of the copy even when the run ends
    // before the notice shows, however early.
    const std::string note = SetAsideNotePath();
    WriteLines(note, std::string(kept.c_str()) + "\n");
    std::error_code error;
    std::filesystem::rename(m_path.c_str(), kept.c_str(), error);
    if (error) {
        RemoveFile(note);
        return false;
    }
    // A journal left beside the damaged file belongs to it, not to the new one.
    const std::string journal = std::string(m_path.c_str()) + kJournalSuffix;
    if (PathExists(journal))
        std::filesystem::rename(journal, std::string(kept.c_str()) + kJournalSuffix, error);
    m_setAsidePath = kept;
    m_openFailureCode = 0;
    LogMessage(TString::Format("ERROR: Preferences file \"%s\" cannot be read (%s); it is kept as \"%s\" "
                               "and a new one is started",
        m_path.c_str(), failure.c_str(), kept.c_str()));
    return true;
}

TString TPrefsStore::FreeSetAsidePath() const
{
    const std::tm today = Os::LocalTime(std::time(nullptr));
    const TString dated = TString::Format("%s%s%04d-%02d-%02d", m_path.c_str(), kSetAsideSuffix,
        today.tm_year + 1900, today.tm_mon + 1, today.tm_mday);
    TString path = dated;
    for (int copy = 2; PathExists(path.c_str()); ++copy)
        path = TString::Format("%s-%d", dated.c_str(), copy);
    return path;
}

TString TPrefsStore::UnsavedMarkPath() const
{
    return TString::Format("%s%s", m_path.c_str(), kUnsavedMarkSuffix);
}

std::string TPrefsStore::SetAsideNotePath() const
{
    return std::string(m_path.c_str()) + kSetAsideNoteSuffix;
}

void TPrefsStore::ReadSetAsideNote()
{
    const std::string note = SetAsideNotePath();
    if (!PathExists(note))
        return;
    const std::string kept = FirstLineOf(note);
    // A note whose copy is gone (the player moved or removed it) has nothing left to tell.
    if (kept.empty() || !PathExists(kept)) {
        RemoveFile(note);
        return;
    }
    m_setAsidePath = kept.c_str();
}

void TPrefsStore::ForgetSetAside()
{
    if (m_setAsidePath.IsEmpty())
        return;
    m_setAsidePath = TString();
    RemoveFile(SetAsideNotePath());
}

void TPrefsStore::ReadUnsavedMark()
{
    const std::string path = UnsavedMarkPath().c_str();
    if (!PathExists(path))
        return;
    const std::string reason = FirstLineOf(path);
    // A mark that could be made but not filled (the disk was full) still tells the loss.
    m_lastSessionLoss = reason == kNotWrittenMark ? TSessionLoss::kNotWritten : TSessionLoss::kDiskFull;
    LogMessage(
        TString::Format("Warning: the last session's changes of the preferences file \"%s\" were not all "
                        "saved (%s)",
            m_path.c_str(), reason.empty() ? "no reason kept" : reason.c_str()));
}

void TPrefsStore::ForgetLastSessionLoss()
{
    if (m_lastSessionLoss == TSessionLoss::kNone)
        return;
    m_lastSessionLoss = TSessionLoss::kNone;
    // A mark of this session's own stays for the next start.
    if (!m_markedUnsaved)
        RemoveFile(UnsavedMarkPath().c_str());
}

std::string TPrefsStore::LossMarkLines(TSessionLoss loss, const TString& why)
{
    return std::string(loss == TSessionLoss::kNotWritten ? kNotWrittenMark : kDiskFullMark) + "\n" + why.c_str()
        + "\n";
}

bool TPrefsStore::WriteUnsavedMark()
{
    const TSessionLoss loss
        = m_lastFailureCode == SQLITE_FULL ? TSessionLoss::kDiskFull : TSessionLoss::kNotWritten;
    m_markedUnsaved = true;
    // Made even when it cannot be filled: an empty mark still tells the loss.
    return WriteLines(UnsavedMarkPath().c_str(), LossMarkLines(loss, m_saveProblem));
}

void TPrefsStore::MarkRefusedSave()
{
    m_saveRefused = true;
    if (!m_markedUnsaved && m_fileBacked && HasUnsavedPlayerData())
        WriteUnsavedMark();
}

void TPrefsStore::ClearOwnMark()
{
    if (!m_markedUnsaved)
        return;
    m_markedUnsaved = false;
    // The last session's loss, not told yet, keeps its mark.
    if (m_lastSessionLoss != TSessionLoss::kNone)
        WriteLines(UnsavedMarkPath().c_str(), LossMarkLines(m_lastSessionLoss, TString()));
    else
        RemoveFile(UnsavedMarkPath().c_str());
}

void TPrefsStore::RetryRefusedSave(double nowSeconds)
{
    if (!m_saveRefused || nowSeconds - m_lastRetrySeconds < kRetryIntervalSeconds)
        return;
    m_lastRetrySeconds = nowSeconds;
    Commit();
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
    if (done)
        return;
    m_lastFailureCode = PrimaryCode(m_connection);
    // While the reason stays (a full disk fails every step), it is logged once.
    const TString reason = ConnectionError(m_connection);
    if (m_saveProblem.IsEmpty() || reason != m_failureReason) {
        m_failureReason = reason;
        NoteSaveProblem(TString::Format("cannot be saved: %s failed (%s)", what, reason.c_str()));
    }
    // A full disk or an I/O error may roll back everything since the last commit; the
    // changes are made again at once, so that the next commit that works saves them all.
    if (!m_redoing && TransactionWasRolledBack())
        RedoUnsavedChanges();
}

bool TPrefsStore::ReadyToChange()
{
    if (!m_redoing && TransactionWasRolledBack())
        RedoUnsavedChanges();
    // No statement runs outside the transaction: one would be saved on its own. When even
    // the redo failed, the change waits among the unsaved ones for the next commit.
    return !TransactionWasRolledBack();
}

bool TPrefsStore::HasUnsavedPlayerData() const
{
    for (const TUnsavedChange& change : m_unsavedChanges) {
        if (change.playerData)
            return true;
    }
    return false;
}

void TPrefsStore::Remember(std::function<void()> redo, bool playerData)
{
    if (m_writable && !m_redoing)
        m_unsavedChanges.push_back({std::move(redo), playerData});
}

bool TPrefsStore::TransactionWasRolledBack() const
{
    return m_connection != nullptr && sqlite3_get_autocommit(m_connection) != 0;
}

void TPrefsStore::RedoUnsavedChanges()
{
    ++m_redoCount;
    m_installId = m_savedInstallId;
    m_profileIds = m_savedProfileIds;
    // The redone writes keep their values again, under the profiles as made now.
    m_unsavedValues.clear();
    m_redoing = true;
    if (BeginTransaction()) {
        for (const TUnsavedChange& change : m_unsavedChanges)
            change.redo();
    } else {
        Check(false, "starting a transaction");
    }
    m_redoing = false;
    // A redo that was rolled back itself is made again at the next commit.
}

void TPrefsStore::KeepUnsaved(std::int64_t owner, const TString& key, const std::vector<std::uint8_t>& value)
{
    if (m_writable)
        m_unsavedValues[{owner, KeyWithoutCase(key)}] = value;
}

bool TPrefsStore::FindUnsaved(std::int64_t owner, const TString& key, std::vector<std::uint8_t>& value) const
{
    const auto found = m_unsavedValues.find({owner, KeyWithoutCase(key)});
    if (found == m_unsavedValues.end())
        return false;
    value = found->second;
    return true;
}

void TPrefsStore::ForgetUnsavedOf(std::int64_t owner)
{
    for (auto entry = m_unsavedValues.begin(); entry != m_unsavedValues.end();) {
        entry = entry->first.first == owner ? m_unsavedValues.erase(entry) : std::next(entry);
    }
}

void TPrefsStore::MarkSaved()
{
    m_unsavedValues.clear();
    m_unsavedChanges.clear();
    m_savedInstallId = m_installId;
    m_savedProfileIds = m_profileIds;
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
    Remember(
        [this, keys] {
            bool redone = false;
            m_installId = OpenSection(keys, redone);
            LoadProfiles();
        },
        false);
    m_installId = OpenSection(keys, changed);
    LoadProfiles();
    WriteMeta(kLastKey, PlainPrefsValue(m_installKey));
    if (changed)
        Commit();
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
    Remember([this, key, value] { WriteMeta(key, value); }, false);
    if (!ReadyToChange())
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
    if (TransactionWasRolledBack()) {
        m_profileIds.push_back(m_nextStandIn--);
        return;
    }
    TSqlStatement& add = m_statements->addUser;
    add.BindInt64(1, m_installId);
    const int redoCount = m_redoCount;
    const bool done = add.Run();
    const std::int64_t id = done ? sqlite3_last_insert_rowid(m_connection) : m_nextStandIn--;
    Check(done, "adding a profile");
    // A redo inserted the profiles again, this one among them. Otherwise the profile is listed
    // under its row id, or under a negative id of its own when the insert failed, so that
    // profile indexes keep matching the caller's and its values are read from the unsaved ones.
    if (m_redoCount == redoCount)
        m_profileIds.push_back(id);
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
    if (!ReadyToChange())
        return;
    statement.BindInt64(1, owner);
    statement.BindText(2, key);
    statement.BindBytes(3, value);
    Check(statement.Run(), "storing a value");
}

bool TPrefsStore::ReadGlobal(const TString& key, std::vector<std::uint8_t>& value)
{
    return m_statements
        && (FindUnsaved(kGlobalOwner, key, value)
            || ReadFrom(m_statements->getGlobal, m_installId, key, value));
}

void TPrefsStore::WriteGlobal(const TString& key, const std::vector<std::uint8_t>& value)
{
    if (!m_statements)
        return;
    Remember([this, key, value] { WriteGlobal(key, value); }, true);
    KeepUnsaved(kGlobalOwner, key, value);
    WriteTo(m_statements->putGlobal, m_installId, key, value);
}

bool TPrefsStore::ReadProfile(int index, const TString& key, std::vector<std::uint8_t>& value)
{
    if (!m_statements || index < 0 || index >= GetProfileCount())
        return false;
    const std::int64_t id = m_profileIds[std::size_t(index)];
    return FindUnsaved(id, key, value) || ReadFrom(m_statements->getUserValue, id, key, value);
}

void TPrefsStore::WriteProfile(int index, const TString& key, const std::vector<std::uint8_t>& value)
{
    if (!m_statements || index < 0)
        return;
    Remember([this, index, key, value] { WriteProfile(index, key, value); }, true);
    // A redo, if one is due, makes its profiles before any is added here.
    ReadyToChange();
    while (index >= GetProfileCount())
        AppendProfile();
    KeepUnsaved(m_profileIds[std::size_t(index)], key, value);
    WriteTo(m_statements->putUserValue, m_profileIds[std::size_t(index)], key, value);
}

void TPrefsStore::RemoveProfile(int index)
{
    if (index < 0 || index >= GetProfileCount())
        return;
    Remember([this, index] { RemoveProfile(index); }, true);
    const int redoCount = m_redoCount;
    const bool ready = ReadyToChange();
    // A redo made this removal with the other unsaved changes.
    const bool removed = m_redoCount != redoCount;
    if (!removed) {
        RemoveProfileNow(index, ready);
    }
    if (!m_redoing)
        Commit();
}

void TPrefsStore::RemoveProfileNow(int index, bool ready)
{
    const int redoCount = m_redoCount;
    const std::int64_t id = m_profileIds[std::size_t(index)];
    m_profileIds.erase(m_profileIds.begin() + index);
    ForgetUnsavedOf(id);
    if (m_statements && ready) {
        m_statements->deleteUserValues.BindInt64(1, id);
        Check(m_statements->deleteUserValues.Run(), "removing a profile's values");
        // After a redo the removal is made already.
        if (m_redoCount == redoCount) {
            m_statements->deleteUser.BindInt64(1, id);
            Check(m_statements->deleteUser.Run(), "removing a profile");
        }
    }
}

void TPrefsStore::Commit()
{
    if (!m_writable || !m_statements)
        return;
    // A commit runs only in the transaction that holds every unsaved change; while they
    // cannot all be made again (the disk is still full), they wait.
    if (!ReadyToChange()) {
        MarkRefusedSave();
        return;
    }
    const bool saved = m_statements->commit.Run();
    if (!saved) {
        // A commit that fails with its transaction still open (a busy file) tries it again
        // next time; one rolled back is redone by Check.
        Check(false, "saving");
        MarkRefusedSave();
        return;
    }
    MarkSaved();
    m_saveRefused = false;
    ClearOwnMark();
    m_failureReason = TString();
    if (m_fileBacked && !m_saveProblem.IsEmpty()) {
        m_saveProblem = TString();
        LogMessage(TString::Format("Preferences file \"%s\" is saved again", m_path.c_str()));
    }
    Check(BeginTransaction(), "starting a transaction");
}

} // namespace Velt
