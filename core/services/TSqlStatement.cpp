/*
 * Wraps the bind, step and reset cycle of a prepared statement. m_hasRun records that a run has
 * begun, and m_lastCode how the latest step or compile ended; together they decide when a reset is
 * due before binding or stepping again.
 */
#include "core/services/TSqlStatement.h"

#include <sqlite3.h>

namespace Velt {

TSqlStatement::~TSqlStatement()
{
    sqlite3_finalize(m_statement);
}

bool TSqlStatement::Prepare(sqlite3* connection, const char* sql)
{
    sqlite3_finalize(m_statement);
    m_statement = nullptr;
    m_hasRun = false;
    m_lastCode = sqlite3_prepare_v3(connection, sql, -1, SQLITE_PREPARE_PERSISTENT, &m_statement, nullptr);
    // SQLite reports success with a null statement for text that holds no SQL, such as a lone
    // comment, so both are checked.
    return m_lastCode == SQLITE_OK && m_statement != nullptr;
}

void TSqlStatement::ResetIfRun()
{
    // SQLite refuses to bind to a statement in mid-run. The old bindings are cleared too, so after
    // a run each parameter has to be bound anew; one left out is NULL.
    if (m_hasRun) {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
        m_hasRun = false;
    }
}

void TSqlStatement::BindText(int index, const TString& text)
{
    ResetIfRun();
    sqlite3_bind_text(m_statement, index, text.c_str(), text.ByteLength(), SQLITE_TRANSIENT);
}

void TSqlStatement::BindBytes(int index, const std::vector<std::uint8_t>& bytes)
{
    ResetIfRun();
    // A zero-length blob, not NULL, for an empty value.
    sqlite3_bind_blob(m_statement, index, bytes.empty() ? "" : static_cast<const void*>(bytes.data()),
        int(bytes.size()), SQLITE_TRANSIENT);
}

void TSqlStatement::BindInt64(int index, std::int64_t value)
{
    ResetIfRun();
    sqlite3_bind_int64(m_statement, index, value);
}

bool TSqlStatement::StepRow()
{
    if (m_statement == nullptr)
        return false;
    // After a row the next step continues the same run; after the end or an error it starts over.
    if (m_hasRun && m_lastCode != SQLITE_ROW) {
        sqlite3_reset(m_statement); // run again with the same bindings
    }
    m_hasRun = true;
    m_lastCode = sqlite3_step(m_statement);
    return m_lastCode == SQLITE_ROW;
}

bool TSqlStatement::Run()
{
    if (m_statement == nullptr)
        return false;
    while (StepRow()) {}
    // Taken from the last step before the reset; Reset leaves m_lastCode alone, so LastError still
    // tells why a run failed.
    const bool done = m_lastCode == SQLITE_DONE;
    Reset();
    return done;
}

void TSqlStatement::Reset()
{
    if (m_statement != nullptr) {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    m_hasRun = false;
}

std::int64_t TSqlStatement::ColumnInt64(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

std::vector<std::uint8_t> TSqlStatement::ColumnBytes(int column) const
{
    const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(m_statement, column));
    const int size = sqlite3_column_bytes(m_statement, column);
    // NULL and a zero-length blob both come back as an empty vector and cannot be told apart here.
    if (bytes == nullptr || size <= 0)
        return {};
    return std::vector<std::uint8_t>(bytes, bytes + size);
}

} // namespace Velt
