#pragma once

#include "core/foundation/TString.h"

#include <vector>

namespace Velt {

// One row of a score table.
struct ScoreRow {
    int rank = 0; // competition rank: equal scores share one, the next skips (1, 2, 2, 4)
    int score = 0;
    TString name;     // player name
    TString gameData; // the caller's text
    TString version;  // the game's version when the score was added
    bool stored = true;
    bool submitted = false;
    TString guid; // 32 lower-case hexadecimal digits
};

// The score table of one game mode, best first, at most kMaxRows rows. Plain data with
// the ranking rules; no threads, no files.
class TScoreTable {
public:
    static constexpr int kMaxRows = 500;

    TScoreTable() = default;
    explicit TScoreTable(const TString& gameMode) : m_gameMode(gameMode) {}

    const TString& GetGameMode() const { return m_gameMode; }
    const std::vector<ScoreRow>& GetRows() const { return m_rows; }
    int GetRowCount() const { return int(m_rows.size()); }

    // Appends a row as read from a file, its rank as written; rows past kMaxRows are
    // dropped.
    void AppendLoadedRow(const ScoreRow& row);

    // Adds a new score: with replaceOwn and a row of the same player (exact name), a score
    // not above that row's changes nothing, a higher one takes that row's place and its
    // GUID. The row goes after every row scoring at least as much; a full table drops its
    // last row for it, or refuses it when it would come last. Then every rank is
    // recomputed, also when a full table refused the row. Returns whether the row went in.
    bool Add(ScoreRow entry, bool replaceOwn);

    // Competition ranks in table order.
    void Rerank();

private:
    TString m_gameMode;
    std::vector<ScoreRow> m_rows;
};

} // namespace Velt
