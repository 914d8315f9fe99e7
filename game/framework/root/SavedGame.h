#pragma once

#include "game/framework/app/WordList.h"

struct ProgressRecord;

// The saved game: the saved fields of a progress record as one word list, in this order:
// "Settings_Version" "9", "Current_Level" n, "Money_Available" n, the four option flags
// ("ShowTutorials", "ShowHighlight", "UseHardMode", "UseClick", each "true" or "false"),
// "LevelData" with six words per level record, "Upgrades", "Trophies" and "IntMetrics" with
// their numbers, "FloatMetrics" with the float counter written as "%g" in the "C" locale,
// and "end": 406 words. Main thread only.

// Appends the words of the record at the back of the list.
void WriteSavedGame(const ProgressRecord& record, WordList& words);

// Reads a saved game from the front of the list into the record, taking the words it reads.
// A list that does not begin with "Settings_Version" "9" (exact case) changes nothing and
// answers false. After those two words keywords may come in any order; a repeated one
// overwrites, a missing one leaves its fields as they were, and a word that is no keyword
// is dropped. Numbers read as atoi does (0 when the word does not begin with one), a flag
// is true only for the word "true", a level record's flags for any non-zero number.
// Reading stops at "end" or where the words run out; a list that ends early, even inside a
// section, keeps every value read before that point and leaves the rest as they were (the
// missing fields of a level record cut short read 0). Answers true when the version matched.
bool ReadSavedGame(WordList& words, ProgressRecord& record);

// Why ReadSavedGame refuses the list, for the log ("it is empty", ...); null when it reads it.
const char* WhySavedGameIsUnreadable(const WordList& words);
