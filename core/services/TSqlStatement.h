#pragma once

#include "core/foundation/TString.h"

#include <cstdint>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Velt {

// One prepared SQLite statement, finalised by the destructor. Values reach the statement
// only through bound parameters (numbered from 1), never through the SQL text. Owned by one
// connection and used on its thread; the connection must outlive it.
class TSqlStatement {
public:
    TSqlStatement() = default;
    ~TSqlStatement();
    TSqlStatement(const TSqlStatement&) = delete;
    TSqlStatement& operator=(const TSqlStatement&) = delete;

    // Compiles sql for the connection; false (the statement stays empty) when it does not
    // compile, e.g. because the file is not a database.
    bool Prepare(sqlite3* connection, const char* sql);
    bool IsPrepared() const { return m_statement != nullptr; }

    // Binding resets the statement first when it ran before.
    void BindText(int index, const TString& text);
    void BindBytes(int index, const std::vector<std::uint8_t>& bytes);
    void BindInt64(int index, std::int64_t value);

    // Runs one step: true while a row is there to read; false at the end or on an error
    // (then LastError says which). An empty statement gives false.
    bool StepRow();
    // Runs the statement to its end and resets it; true when that ended without an error.
    bool Run();
    // Ends a run early and drops the bindings, releasing what the run held.
    void Reset();
    // The result code of the last step (SQLite's codes; 0 before any step).
    int LastError() const { return m_lastCode; }

    std::int64_t ColumnInt64(int column) const;
    std::vector<std::uint8_t> ColumnBytes(int column) const;

private:
    void ResetIfRun();

    sqlite3_stmt* m_statement = nullptr;
    bool m_hasRun = false;
    int m_lastCode = 0;
};

} // namespace Velt
