#pragma once

#include "core/foundation/TString.h"
#include "game/framework/app/WordList.h"

// How the pets' level-file readers take words: a section or record ends at its "end", and a
// list that runs out counts as that "end", so a truncated file ends the reading where it
// stops instead of reading on from an empty list. Main thread only.

// Removes and answers the front word; "end" when the list is empty.
Velt::TString TakePetWord(WordList& words);
// The front word read as a whole number or a float (0 for a word that is no number, and for
// an empty list).
int TakePetInt(WordList& words);
float TakePetFloat(WordList& words);
