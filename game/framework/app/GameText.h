#pragma once

#include "core/foundation/TString.h"
#include "game/framework/app/WordList.h"

#include <initializer_list>

namespace Velt {
class TFile;
}

// Small text utilities of the game: number texts, the "[1]" number marks, words, names, tokens of a
// file, player-visible texts by label and the cash text. Main thread (the string table is
// the platform's).

// "%d", "%f" (six decimals) and "%u".
Velt::TString IntToString(int value);
Velt::TString FloatToString(float value);
Velt::TString ToString(unsigned int value);

// Replaces the first occurrence of pattern; false, text unchanged, when there is none.
bool ReplaceFirst(Velt::TString& text, const Velt::TString& pattern, const Velt::TString& replacement);
// The first word of the text (after leading white space, up to the next white space);
// rest is what follows the white space after it. White space is the isspace set. rest
// may be the text itself, to take words one by one.
Velt::TString SplitFirstWord(const Velt::TString& text, Velt::TString& rest);
// The words of the text by the word-list rules (white space and bytes above 127 separate).
WordList SplitWords(const Velt::TString& text);
// The name with its ASCII capitals made small, then its first character made a capital
// (LetterCase: a letter beyond ASCII gets its own capital with its accent; a digit or a mark
// stays as it is). Letters beyond ASCII after the first keep their case. The empty name
// stays empty.
Velt::TString CapitalizeFirst(const Velt::TString& name);
// The name without the white space at either end (the isspace set and the no-break space);
// a name of white space only becomes empty, which every caller takes as no name.
Velt::TString TrimmedName(const Velt::TString& name);
// The next token of the file up to a byte of the delimiter set (consumed, not part of the
// token) or the end of the file. An empty set stands for "\r\n". The empty text when the
// file is already at its end.
Velt::TString ReadFileToken(Velt::TFile* file, const Velt::TString& delimiters);

// The string table's text of the label (five empty arguments); a missing label gives
// "???<label>???" so that it shows on screen instead of failing.
Velt::TString GetLocalizedString(const Velt::TString& label);
// GetLocalizedString of the label with "[1]", "[2]" and so on replaced, each first one, by
// the values in turn.
Velt::TString GetLocalizedStringWith(const Velt::TString& label, std::initializer_list<Velt::TString> values);
// The text of "_cashstr_" with its first "[1]" replaced by the amount ("-" and the digits
// for a negative one); the amount alone when the text has no "[1]".
Velt::TString FormatCash(int amount);
