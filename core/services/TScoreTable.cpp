/*
 * Keeps rows ordered by falling score by inserting each new one at its place, then derives the
 * ranks from that order in a single pass.
 */
#include "core/services/TScoreTable.h"

#include <algorithm>

namespace Velt {

void TScoreTable::AppendLoadedRow(const ScoreRow& row)
{
    if (GetRowCount() < kMaxRows)
        m_rows.push_back(row);
}

bool TScoreTable::Add(ScoreRow entry, bool replaceOwn)
{
    if (replaceOwn) {
        const auto own = std::find_if(
            m_rows.begin(), m_rows.end(), [&entry](const ScoreRow& row) { return row.name == entry.name; });
        if (own != m_rows.end()) {
            if (entry.score <= own->score)
                return false;
            entry.guid = own->guid; // the replaced entry keeps its identity
            // Removing the old row first frees a slot, so a better score of the same player is not
            // refused by a full table.
            m_rows.erase(own);
        }
    }
    // The strict comparison puts a newcomer behind its equals: 80 added to 90, 80, 70 lands third.
    const auto place = std::find_if(
        m_rows.begin(), m_rows.end(), [&entry](const ScoreRow& row) { return row.score < entry.score; });
    if (place == m_rows.end() && GetRowCount() >= kMaxRows) {
        // Loaded ranks are taken as written; a refused score still leaves them recomputed.
        Rerank();
        return false;
    }
    m_rows.insert(place, entry);
    if (GetRowCount() > kMaxRows)
        m_rows.pop_back();
    Rerank();
    return true;
}

void TScoreTable::Rerank()
{
    bool first = true;
    int previousScore = 0;
    int currentRank = 0;
    int ties = 0;
    for (ScoreRow& row : m_rows) {
        if (first || row.score != previousScore) {
            // Scores 90, 80, 80, 70 give 1, then 1+0+1 = 2, then a shared 2 with one tie counted,
            // then 2+1+1 = 4.
            row.rank = currentRank + ties + 1;
            currentRank = row.rank;
            previousScore = row.score;
            ties = 0;
            first = false;
        } else {
            row.rank = currentRank;
            ++ties;
        }
    }
}

} // namespace Velt
