#pragma once

#include "game/framework/app/WordList.h"

#include <cstdint>

// One level's record of the saved game, kept by value (the game object holds one per
// level, index 0 first). It is stored as six words: the two flags as "1" or "0", then the
// four numbers as decimal text. No field is limited to a range; a level never played is
// all false and 0.
struct LevelData {
    bool completed = false;
    bool expertCompleted = false;
    std::int32_t bestCash = 0;
    std::int32_t goal = 0;
    std::int32_t expertGoal = 0;
    std::int32_t runaways = 0;

    // Appends the record's six words at the back of the list.
    void Save(WordList& words) const;
    // Sets all six fields from the front of the list, removing the words it takes. A word
    // converts as atoi does, clamped to the 32-bit range (0 when it does not begin with a
    // number); a flag is true for a non-zero number. A list that runs out reads 0 for the
    // missing words and never past its end; the shortage is logged.
    void Load(WordList& words);
};

bool operator==(const LevelData& a, const LevelData& b);
