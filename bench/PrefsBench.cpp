// The preferences database against raw SQLite on the same machine and disk: 10,000 reads of
// the current profile's values (served from the current-profile cache, so no SQL runs for
// them) against 10,000 prepared SELECTs, and 1,000 writes that each commit against 1,000
// raw INSERT + COMMIT pairs. Each benchmark reports the counter "ratio": its time over the
// raw counterpart's, the counterpart timed in the same run right after the loop, both by the
// thread's CPU clock (the time the disk takes to sync is not counted on either side).
#include "BenchCommon.h"

#include "core/foundation/TSettings.h"
#include "core/foundation/files/FileLayer.h"
#include "core/services/TPrefsDB.h"
#include "testing/TempFolder.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

using namespace Velt;

namespace {

const int kReads = 10000;
const int kWrites = 1000;
const int kKeys = 20;

std::vector<TString> Keys()
{
    std::vector<TString> keys;
    for (int i = 0; i < kKeys; ++i)
        keys.push_back(TString::Printf("setting%d", i));
    return keys;
}

// A user folder with a preferences file whose profile 0 is current and holds kKeys values.
class PrefsSetup {
public:
    PrefsSetup()
    {
        ClearFileRegistry();
        SetVirtualFolders((m_folder.Path() + "/").c_str(), "", "");
        SetSetting("encryptionkey", "BENCHKEY1");
        m_prefs = std::make_unique<TPrefsDB>(true);
        m_prefs->SetInt("curuser", 0, TPrefsDB::kGlobalPrefs, false);
        for (const TString& key : Keys())
            m_prefs->SetString(key, "a value of a typical length", 0, false);
        m_prefs->SetString("name", "Ann", 0, true);
    }
    ~PrefsSetup()
    {
        m_prefs.reset();
        ClearFileRegistry();
        SetVirtualFolders("", "", "");
    }
    TPrefsDB& Prefs() { return *m_prefs; }

private:
    VeltTest::TempFolder m_folder;
    std::unique_ptr<TPrefsDB> m_prefs;
};

// The same rows in a bare SQLite file, read and written with prepared statements.
class RawSqlite {
public:
    RawSqlite()
    {
        sqlite3_open((m_folder.Path() + "/raw.db").c_str(), &m_connection);
        sqlite3_exec(m_connection,
            "CREATE TABLE v(user_id INTEGER, key TEXT COLLATE NOCASE, value BLOB, PRIMARY KEY(user_id, key))"
            " WITHOUT ROWID; BEGIN",
            nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(
            m_connection, "SELECT value FROM v WHERE user_id = 0 AND key = ?1", -1, &m_select, nullptr);
        sqlite3_prepare_v2(m_connection, "INSERT OR REPLACE INTO v(user_id, key, value) VALUES (0, ?1, ?2)",
            -1, &m_insert, nullptr);
        for (const TString& key : Keys())
            Write(key, "a value of a typical length", false);
        Commit();
    }
    ~RawSqlite()
    {
        sqlite3_finalize(m_select);
        sqlite3_finalize(m_insert);
        sqlite3_exec(m_connection, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(m_connection);
    }
    int Read(const TString& key)
    {
        sqlite3_bind_text(m_select, 1, key.c_str(), key.ByteLength(), SQLITE_STATIC);
        int bytes = 0;
        if (sqlite3_step(m_select) == SQLITE_ROW)
            bytes = sqlite3_column_bytes(m_select, 0);
        sqlite3_reset(m_select);
        return bytes;
    }
    void Write(const TString& key, const char* value, bool commit)
    {
        sqlite3_bind_text(m_insert, 1, key.c_str(), key.ByteLength(), SQLITE_STATIC);
        sqlite3_bind_blob(m_insert, 2, value, int(std::char_traits<char>::length(value)), SQLITE_STATIC);
        sqlite3_step(m_insert);
        sqlite3_reset(m_insert);
        if (commit)
            Commit();
    }

private:
    void Commit() { sqlite3_exec(m_connection, "COMMIT; BEGIN", nullptr, nullptr, nullptr); }

    VeltTest::TempFolder m_folder;
    sqlite3* m_connection = nullptr;
    sqlite3_stmt* m_select = nullptr;
    sqlite3_stmt* m_insert = nullptr;
};

void BM_PrefsCachedReads(benchmark::State& state)
{
    PrefsSetup setup;
    const std::vector<TString> keys = Keys();
    auto prefsReads = [&] {
        for (int i = 0; i < kReads; ++i)
            benchmark::DoNotOptimize(
                setup.Prefs().GetString(keys[std::size_t(i % kKeys)], "", TPrefsDB::kCurrentUser));
    };
    double ours = 0;
    for (auto _ : state)
        ours += CpuSecondsOf(prefsReads);
    RawSqlite raw;
    const double reference = CpuSecondsOf([&] {
        for (int i = 0; i < kReads; ++i)
            benchmark::DoNotOptimize(raw.Read(keys[std::size_t(i % kKeys)]));
    });
    state.counters["ratio"] = ours / double(state.iterations()) / reference;
    state.SetItemsProcessed(int64_t(state.iterations()) * kReads);
}
BENCHMARK(BM_PrefsCachedReads)->Unit(benchmark::kMillisecond);

void BM_PrefsWritesWithCommit(benchmark::State& state)
{
    PrefsSetup setup;
    const std::vector<TString> keys = Keys();
    double ours = 0;
    for (auto _ : state) {
        ours += CpuSecondsOf([&] {
            for (int i = 0; i < kWrites; ++i)
                setup.Prefs().SetString(
                    keys[std::size_t(i % kKeys)], "another value", TPrefsDB::kCurrentUser, true);
        });
    }
    RawSqlite raw;
    const double reference = CpuSecondsOf([&] {
        for (int i = 0; i < kWrites; ++i)
            raw.Write(keys[std::size_t(i % kKeys)], "another value", true);
    });
    state.counters["ratio"] = ours / double(state.iterations()) / reference;
    state.SetItemsProcessed(int64_t(state.iterations()) * kWrites);
}
BENCHMARK(BM_PrefsWritesWithCommit)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
