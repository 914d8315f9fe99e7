#pragma once

#include <array>

struct ProgressRecord;

// The 24 trophies and what each of their three grades asks of the play counters: most
// grades ask an integer counter to reach a value; trophy 10 asks the float counter (the
// best hide-and-seek time) to fall to 60, 30 and 10 seconds, and trophy 19's gold asks the
// sum of run-aways (counter 22) to be 0 or below. Stateless; any thread.
class TrophyTable {
public:
    static constexpr int kTrophyCount = 24;
    // The trophy whose grades follow the float counter; it is judged only while that
    // counter is above 0 (0 stands for no time yet).
    static constexpr int kFloatTrophy = 10;

    // True when the test of grade (1 bronze, 2 silver, 3 gold) of the trophy holds for the
    // record's counters; false for a trophy or grade outside the table.
    static bool Holds(int trophy, int grade, const ProgressRecord& record);
    // The order of evaluation: 0 to 19, 21, 22, 23, then 20, which rewards the grades of all
    // the others and so comes last to see the awards of the same pass.
    static const std::array<int, kTrophyCount>& EvaluationOrder();
};
