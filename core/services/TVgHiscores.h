#pragma once

#include "core/foundation/TString.h"

#include <memory>

namespace Velt {

// The local store of high scores, medals and user records in "user:hiscore.dat"
// (THiscoreFile.h), encrypted with the data cipher keyed from the setting "encryptionkey".
// It loads the file at construction and starts the optional local score-server module of
// the program's folder (TScoreServerModule.h); with the save flag it writes the whole file
// after every added score and awarded medal (never at destruction). The game tells it the
// current player and game mode. A damaged file loads as empty (logged) and is replaced only
// by the next successful save. Main thread only.
class TVgHiscores {
public:
    enum ContextKind { kPlayerName = 1, kGameMode = 2 };

    explicit TVgHiscores(bool save);
    ~TVgHiscores();
    TVgHiscores(const TVgHiscores&) = delete;
    TVgHiscores& operator=(const TVgHiscores&) = delete;

    // kPlayerName or kGameMode; other kinds are ignored.
    void SetContextString(int kind, const TString& text);

    // Adds a score of the current player to the current game mode's table (TScoreTable.h
    // for the rules, replaceOwn included) under a new GUID, then saves.
    void AddScore(int score, bool replaceOwn, const TString& gameData);
    // Records a medal for the current player, then saves; nothing when it is held already:
    // same name and type text, and for type 1 also the same game mode. Type 0 is stored as
    // "game", every other type as "type".
    void AwardMedal(const TString& name, int type, const TString& gameData);

    // The current player's medals (0 without a list) and how many are not submitted.
    int GetMedalCount() const;
    int GetUnsubmittedMedalCount() const;
    // Fills the outputs given (null ones are skipped) of the medal at index; type 0 for
    // "game", else 1. False when the player has no list or the index is out of range.
    bool GetMedal(int index, TString* name, int* type, TString* mode, TString* gameData) const;

    class Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace Velt
