#pragma once

#include "core/foundation/TString.h"
#include "core/services/TScoreTable.h"

#include <map>
#include <vector>

namespace Velt {

// One medal of a player, in award order.
struct MedalRecord {
    TString name;
    TString type; // "game" for type 0, "type" for every other type
    TString mode; // the game mode it was awarded in
    TString gameData;
    bool submitted = false;
};

// A user record of the score file: only read and written back, never changed.
struct UserRecord {
    TString player; // the key of the record
    TString name;
    TString pass;
};

// Everything the score file holds. Maps are ordered by the engine string's ordering, which
// is the order the file is written in.
struct HiscoreData {
    std::map<TString, TScoreTable> tables;              // by game mode
    std::map<TString, std::vector<MedalRecord>> medals; // by player name
    std::map<TString, UserRecord> users;                // by player

    bool IsEmpty() const { return tables.empty() && medals.empty() && users.empty(); }
};

} // namespace Velt
