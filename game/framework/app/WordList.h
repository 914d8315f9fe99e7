#pragma once

#include "core/foundation/TString.h"

#include <deque>

// The game keeps its own data as word lists: words separated by white space, with no other
// syntax. A word is a maximal run of bytes that are neither white space (the "C" locale's
// isspace set) nor above 127; bytes from 128 to 255 separate words and are dropped. Readers
// append at the back of a list, writers consume it from the front. Main thread only.
using WordList = std::deque<Velt::TString>;

// True for the bytes that end a word: white space and every byte above 127.
bool IsWordSeparator(unsigned char byte);

// Appends the words of the bytes to the list, in order.
void AppendWords(const char* bytes, int count, WordList& words);

// Removes the front word into word; false, word empty, when the list is empty.
bool TakeWord(WordList& words, Velt::TString& word);
// Removes the front word and reads it as atoi and atof do; 0 when the list is empty.
int TakeInt(WordList& words);
float TakeFloat(WordList& words);

// Empties the list, then appends the words of the file (any engine path). A file that
// cannot be opened leaves the list empty.
void ReadWordsFromFile(const Velt::TString& path, WordList& words);

// ReadWordsFromFile that also tells why the file is not sound text: kFileMissing, "it is
// empty" or "it holds bytes that are not text" (control bytes other than white space; its
// words are read all the same); null when it is.
const char* ReadWordsFromTextFile(const Velt::TString& path, WordList& words);
extern const char* const kFileMissing;

// Writes every word followed by the separator and empties the list. A path that begins
// neither with "user:" nor with "common:" is taken inside "common:". A file that cannot be
// opened is not written and the list stays as it was.
void WriteWordsToFile(WordList& words, const Velt::TString& path, const Velt::TString& separator);

// Empties the list, then appends the words of the current player's preference value
// under the key (the profile that "curuser" names, profile 0 when none is stored). Empty
// without a game application.
void LoadUserWords(const Velt::TString& key, WordList& words);

// Stores the words, each followed by the separator and one space, as the current player's
// preference value under the key, committed at once; the list is empty afterwards. Without
// a game application nothing is stored and the list is left as it was.
void SaveUserWords(WordList& words, const Velt::TString& key, const Velt::TString& separator);

// Whether the current player (as LoadUserWords picks the player) has a preference value under
// the key, an empty one included; false without a game application.
bool HasUserValue(const Velt::TString& key);

// Copies the current player's preference value under fromKey to toKey byte for byte, as it
// is stored (see TPrefsDB::CopyValue), and commits. False, nothing stored, when fromKey holds
// no value or there is no game application.
bool CopyUserValue(const Velt::TString& fromKey, const Velt::TString& toKey);
