#pragma once

#include "core/foundation/TString.h"

#include <set>

namespace Velt {

// Asset names: a virtual path, optionally followed by a sub-object of a container file in
// angle brackets ("<MaxScene>") and by options from the first "?" on. The options are the
// pieces between the separators "," and "?" ("?noqueue", "slow,proxyload", "?group=0");
// each asset type decides what its options mean.
//
// An option set is ordered by the engine string's ordering and holds no duplicates, so
// two names that differ only in the order or repetition of their options rebuild to the
// same text. None of these functions fails.
using TAssetOptionSet = std::set<TString>;

// The text before the first "?"; the whole name without one. A sub-object part stays.
TString GetAssetBaseName(const TString& name);
// Adds every piece of the name's options part to the set, empty pieces included; a
// separator at the very end adds nothing.
void ParseAssetOptions(const TString& name, TAssetOptionSet& options);
// "" for an empty set, otherwise "?" and the members in set order joined by ",".
TString FormatAssetOptions(const TAssetOptionSet& options);
// options is a list without the leading "?" ("slow,proxyload"). The base name followed
// by the canonical options of the union (or of the difference).
TString AddAssetOptions(const TString& name, const TString& options);
TString RemoveAssetOptions(const TString& name, const TString& options);
// True when option occurs anywhere in the text from the first "?" on, inside a longer piece
// too ("noqueue" is found in "?xnoqueuey"); false for a name without a "?".
bool HasOptionAfterQuestionMark(const TString& name, const char* option);
// The text between the last "<" and the last ">"; empty when the name has no "<" (or
// no ">" after it).
TString GetContainedAssetName(const TString& name);

} // namespace Velt
