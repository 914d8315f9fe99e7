#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TString.h"
#include "game/framework/app/WordList.h"
#include "game/framework/root/ProgressRecord.h"

#include <functional>
#include <vector>

// The progress of the current player on the current difficulty and its saved game: the
// record with its new-player defaults, the record's operations, and the trophies that the
// play counters earn. The game object owns one for the whole run.
//
// Construction sets the new-player defaults, reads the difficulty once from the current
// player's preference "diff_mode" (the player that the global "curuser" names; the global
// value when there is none; 0 without a game application) and loads that player's saved
// game. The record is saved only by SaveSettings; changing the player is ResetGameState
// followed by LoadSettings.
//
// A stored saved game that cannot be read (empty, another first word or version, a value
// that does not decrypt) is logged when it is loaded, and before anything overwrites it a
// byte-for-byte copy goes to the player's key "<saved game key>.unreadable<n>", n the first
// number free from 1 (not again while the same text is kept already), with one log line
// naming the copy. Each copy that a load found is remembered until TakeKeptCopiesToTell,
// so that the player can be told where the old progress went.
//
// Every counter change made here evaluates the trophy table at once; a caller that writes
// a counter directly through GetRecord calls CheckTrophies right after. Each award is
// handed to the award listener (trophy, grade) in award order; by default the listener
// queues it on the live trophy pop-up, and drops it when there is none.
//
// Indexes outside a table read the neutral value (an all-zero level record, upgrade state
// 3, grade 0, counter 0) and change nothing; nothing here fails. Main thread only; the
// evaluation re-enters itself through IncrementMetric.
class GameProgress final {
public:
    VG_DECLARE_ROOT_CLASS(GameProgress);

    using AwardListener = std::function<void(int trophy, int grade)>;

    struct StoryRequest {
        Velt::TString script;
        int value = 0;
    };

    explicit GameProgress(AwardListener awardListener = QueueOnTrophyPopup());
    ~GameProgress();
    GameProgress(const GameProgress&) = delete;
    GameProgress& operator=(const GameProgress&) = delete;

    // Queues each award on TrophyShow's live instance.
    static AwardListener QueueOnTrophyPopup();

    // ---- the record and its saved game ----
    // New-player defaults for every field but the difficulty, the level start mode and the
    // story request.
    void ResetGameState();
    // Reads the current player's saved game of the difficulty into the record; without
    // one, or with one that cannot be read, the record stays as it is.
    void LoadSettings();
    // Stores the record as the current player's saved game of the difficulty (player 0
    // when none is current) and commits the preferences; nothing without a game application.
    // A stored saved game that cannot be read is kept aside first. A story day waiting to be
    // played again (start mode 2, no replay) that was never passed is stored as not reached:
    // the saved game names the day before it, so that the next session offers it again; the
    // record itself keeps it.
    void SaveSettings();
    // Stores the record's four option flags (tutorials, highlights, hard mode, click mode) in
    // the current player's saved game of the difficulty and leaves the rest of it as stored,
    // so that an option set in the middle of a day keeps without saving the day's progress.
    // Without a readable stored saved game this is SaveSettings.
    void SaveOptions();
    // The names of the copies kept aside for saved games that loads could not read, each
    // once, since the last call.
    std::vector<Velt::TString> TakeKeptCopiesToTell();
    // prefix + the string-table text of the difficulty's path label ("easy_path",
    // "normal_path", "hard_path", "expert_path") + name; prefix + name for any other
    // difficulty.
    Velt::TString MakeDifficultyPath(const Velt::TString& prefix, const Velt::TString& name) const;

    LevelData GetLevelData(int level) const;
    void SetLevelData(int level, const LevelData& data);
    // PlayLevel while a replay runs, else Current_Level.
    int GetPlayLevel() const;
    void AdvanceLevel();
    void SetReplayLevel(int level);
    // Makes level the one played next: as a replay of it when replay, else as the story's
    // current level.
    void PlayLevelAgain(int level, bool replay);
    // Adds delta; a sum below 0 is stored as 0, one past the int range as its maximum.
    // Answers the stored value.
    int AddMoney(int delta);
    int AddLevelCash(int delta);

    int GetUpgradeState(int upgrade) const;
    bool IsUpgradeAvailable(int upgrade) const;
    bool IsUpgradeBought(int upgrade) const;
    void SetUpgradeBought(int upgrade);
    // Offers the upgrades that the level being played opens: each becomes buyable unless it
    // is bought already; the two wall and the two floor upgrades are given as bought at once.
    // Levels without offers, and any level outside 1..45, change nothing.
    void UnlockUpgradesForLevel();
    // The upgrade that UnlockUpgradesForLevel gives as bought at the 0-based play level (a
    // wall or a floor of the shop); kNoUpgrade for a level that gives none.
    static int GetUpgradeGivenAt(int level);
    static constexpr int kNoUpgrade = -1;

    void SetStoryRequest(const Velt::TString& script, int value);
    StoryRequest GetStoryRequest() const;

    // ---- trophies and play counters ----
    int GetTrophyState(int trophy) const;
    // Stores a grade 0..3 of trophy 0..23 and announces it; no evaluation, no counter moves.
    void SetTrophyState(int trophy, int grade);
    // Counter + 1 (held at the int maximum), then an evaluation; answers the counter after
    // it, which for a grade counter may have moved further.
    int IncrementMetric(int index);
    int SetMetric(int index, int value);
    int GetIntMetric(int index) const;
    float SetFloatMetric(float value);
    float GetFloatMetric() const;
    // Evaluates the trophy table: each trophy in TrophyTable's order may rise from its grade
    // through bronze, silver and gold in one pass; a grade 0 becomes bronze without a test.
    // An award moves the grade counters (15 + grade - 1 for trophies 0..13, 25 + grade - 1
    // for all), each with a full evaluation of its own before this one goes on.
    void CheckTrophies();

    int GetDifficulty() const { return m_record.Difficulty; }
    ProgressRecord& GetRecord() { return m_record; }
    const ProgressRecord& GetRecord() const { return m_record; }

private:
    void ReadDifficulty();
    void EvaluateTrophy(int trophy);
    void Award(int trophy, int grade);
    Velt::TString GetSavedGameKey() const;
    // Current_Level as the saved game keeps it; see SaveSettings.
    int StoryLevelToSave() const;
    // Copies the stored saved game aside when its words (stored) cannot be read; see the
    // class comment. The name of its copy (kept now or before); empty when it is readable.
    Velt::TString KeepAsideWhenUnreadable(const WordList& stored);

    ProgressRecord m_record;
    AwardListener m_awardListener;
    std::vector<Velt::TString> m_keptCopiesToTell;
};
