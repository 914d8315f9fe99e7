/*
 * Keeps one player's progress in a record in memory, exchanges it with the stored saved game, and
 * turns play counters into trophy grades. The difficulty is part of the saved game's key, so it
 * has to be known before anything is loaded or saved. Loading and saving both put unreadable
 * stored text aside before it can be overwritten. A counter change runs the trophy table at once,
 * and each award moves counters itself, so the evaluation re-enters itself. The level, money and
 * upgrade operations change only the record; their results last beyond the run only once a save is
 * called.
 */
#include "game/framework/root/GameProgress.h"

#include "core/foundation/Log.h"
#include "core/services/TPrefsDB.h"
#include "game/framework/app/GameApplication.h"
#include "game/framework/app/GameText.h"
#include "game/framework/app/WordList.h"
#include "game/framework/effects/TrophyShow.h"
#include "game/framework/root/SavedGame.h"
#include "game/framework/root/TrophyTable.h"

#include <algorithm>
#include <cstdint>
#include <limits>

using namespace Velt;

VG_DEFINE_ROOT_CLASS(GameProgress);

namespace {

// A saved game that cannot be read is copied to its key followed by this and a number.
const char* const kUnreadableSuffix = ".unreadable";

// Indexed by the record's Difficulty, so the order matters and the count below has to match the
// number of labels.
const char* const kDifficultyPathLabels[] = {"easy_path", "normal_path", "hard_path", "expert_path"};
constexpr int kDifficultyCount = 4;

// The counters that count the grades given: bronze, silver, gold of trophies 0..13, and of
// every trophy.
constexpr int kFirstBasicTrophyGradeCounter = 15;
constexpr int kLastBasicTrophy = 13;
constexpr int kFirstTrophyGradeCounter = 25;

// Callers test an index here before casting it to size_t, where a negative one would turn into a
// huge offset.
bool IsInRange(int index, int count)
{
    return index >= 0 && index < count;
}

// base + delta within the int range; below 0 it is 0.
std::int32_t AddNotBelowZero(std::int32_t base, int delta)
{
    // The sum is made in 64 bits because 2147483647 + 1 would overflow an int; here it becomes
    // 2147483648 and is then held at the maximum. Likewise 50 and -80 give -30, stored as 0.
    const std::int64_t sum = std::int64_t(base) + delta;
    if (sum < 0) {
        return 0;
    }
    return sum > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                          : std::int32_t(sum);
}

// The upgrades that a level opens to the player (kNone fills an unused place); the given
// one (a wall or floor of the shop) arrives bought. Every upgrade appears at exactly one
// level but 0 and 6, which levels 1 and 2 both offer.
constexpr int kNone = -1;

struct UpgradeOffer {
    int level;
    int offered[2];
    int given;
};

const UpgradeOffer kUpgradeOffers[] = {
    {1, {0, 6}, kNone},
    {2, {0, 6}, kNone},
    {4, {2, 3}, kNone},
    {6, {4, kNone}, kNone},
    {8, {5, 1}, kNone},
    {10, {7, 8}, kNone},
    {12, {9, kNone}, 10},
    {16, {12, kNone}, 11},
    {17, {13, kNone}, kNone},
    {18, {14, kNone}, kNone},
    {20, {15, kNone}, kNone},
    {24, {17, 16}, kNone},
    {26, {18, kNone}, kNone},
    {28, {19, kNone}, 20},
    {32, {21, 23}, kNone},
    {33, {24, 25}, 22},
    {36, {26, kNone}, kNone},
    {37, {28, kNone}, kNone},
    {40, {29, kNone}, kNone},
    {41, {30, kNone}, kNone},
    {42, {27, kNone}, kNone},
    {44, {31, kNone}, kNone},
    {45, {32, kNone}, kNone},
};

} // namespace

GameProgress::GameProgress(AwardListener awardListener) : m_awardListener(std::move(awardListener))
{
    // The defaults come first because LoadSettings leaves the record untouched for a new player or
    // an unreadable save. The difficulty comes before the load because it selects the saved game's
    // key.
    ResetGameState();
    ReadDifficulty();
    LoadSettings();
}

GameProgress::~GameProgress() = default;

GameProgress::AwardListener GameProgress::QueueOnTrophyPopup()
{
    // The pop-up is looked up at each award instead of being captured, so the listener may be made
    // before the pop-up exists and may outlive it.
    return [](int trophy, int grade) {
        if (TrophyShow* popup = TrophyShow::GetInstance()) {
            popup->QueueTrophy(trophy, grade);
        }
    };
}

void GameProgress::ResetGameState()
{
    // Starting from a fresh record resets any field not copied below, so a new field that must
    // survive a reset needs its own line here. The difficulty survives so that a following
    // LoadSettings still looks under the same difficulty's key.
    ProgressRecord fresh;
    fresh.Difficulty = m_record.Difficulty;
    fresh.LevelStartMode = m_record.LevelStartMode;
    fresh.StoryScript = m_record.StoryScript;
    fresh.StoryValue = m_record.StoryValue;
    m_record = fresh;
}

void GameProgress::ReadDifficulty()
{
    GameApplication* application = GameApplication::GetInstance();
    if (application == nullptr) {
        return;
    }
    TPrefsDB& prefs = application->GetPrefs();
    // Without a "curuser" value the user becomes kGlobalPrefs, so the next read takes the global
    // "diff_mode". The number is stored unchecked; MakeDifficultyPath copes with one outside 0..3.
    const int user = prefs.GetInt("curuser", TPrefsDB::kGlobalPrefs, TPrefsDB::kGlobalPrefs);
    m_record.Difficulty = prefs.GetInt("diff_mode", 0, user);
}

TString GameProgress::GetSavedGameKey() const
{
    // The key contains the localized text of the path label, so a changed text in the string table
    // makes the game look for the saved game under another key.
    return MakeDifficultyPath("", "gamesettings");
}

void GameProgress::LoadSettings()
{
    const TString key = GetSavedGameKey();
    WordList words;
    LoadUserWords(key, words);
    // The words are judged before ReadSavedGame gets the record, so a broken save does not reach
    // the progress in memory.
    const char* problem = WhySavedGameIsUnreadable(words);
    if (problem == nullptr) {
        ReadSavedGame(words, m_record);
        return;
    }
    // A missing entry fails the readability test just as a damaged one does; only this check tells
    // a new player from a lost save.
    if (!HasUserValue(key)) {
        return; // a new player
    }
    LogMessage(TString::Format("Warning: the saved game \"%s\" of the current player cannot be read (%s); "
                               "the progress keeps its values",
        key, problem));
    const TString kept = KeepAsideWhenUnreadable(words);
    // Repeated loads of the same broken text answer the same copy name, which is listed once until
    // TakeKeptCopiesToTell empties the list.
    if (!kept.IsEmpty()
        && std::find(m_keptCopiesToTell.begin(), m_keptCopiesToTell.end(), kept)
            == m_keptCopiesToTell.end()) {
        m_keptCopiesToTell.push_back(kept);
    }
}

void GameProgress::SaveSettings()
{
    WordList stored;
    LoadUserWords(GetSavedGameKey(), stored);
    // Has to run before SaveUserWords replaces the stored text. The copy's name is only logged
    // here; just LoadSettings lists it for telling the player.
    KeepAsideWhenUnreadable(stored);
    // The level is adjusted in a copy, so the running game keeps its own Current_Level.
    ProgressRecord saved = m_record;
    saved.Current_Level = StoryLevelToSave();
    WordList words;
    WriteSavedGame(saved, words);
    SaveUserWords(words, GetSavedGameKey(), "\n");
}

void GameProgress::SaveOptions()
{
    const TString key = GetSavedGameKey();
    WordList stored;
    LoadUserWords(key, stored);
    ProgressRecord saved;
    // The order of the tests matters: the last one also fills saved with the stored progress,
    // which the lines below then alter.
    if (!HasUserValue(key) || WhySavedGameIsUnreadable(stored) != nullptr || !ReadSavedGame(stored, saved)) {
        SaveSettings();
        return;
    }
    // Only these four flags come from the live record. With 300 money stored and 500 in play, the
    // save still says 300 afterwards.
    saved.ShowTutorials = m_record.ShowTutorials;
    saved.ShowHighlight = m_record.ShowHighlight;
    saved.UseHardMode = m_record.UseHardMode;
    saved.UseClick = m_record.UseClick;
    WordList words;
    WriteSavedGame(saved, words);
    SaveUserWords(words, key, "\n");
}

int GameProgress::StoryLevelToSave() const
{
    const int level = m_record.Current_Level;
    const bool storyDayToPlayAgain = m_record.LevelStartMode == ProgressRecord::kStartAgain && !m_record.IsReplay;
    // Level 7, waiting to be played again and never completed, is saved as 6. The range test is
    // needed because GetLevelData answers an empty record for a level outside the table, which
    // would pass for one not completed.
    if (storyDayToPlayAgain && IsInRange(level, ProgressRecord::kLevelCount) && !GetLevelData(level).completed) {
        return level - 1;
    }
    return level;
}

std::vector<TString> GameProgress::TakeKeptCopiesToTell()
{
    std::vector<TString> kept;
    kept.swap(m_keptCopiesToTell);
    return kept;
}

TString GameProgress::KeepAsideWhenUnreadable(const WordList& stored)
{
    const TString key = GetSavedGameKey();
    if (WhySavedGameIsUnreadable(stored) == nullptr || !HasUserValue(key)) {
        return TString();
    }
    // Ends at the first free number or at a copy with the same words. If copy 1 holds other text
    // and 2 is free, the save goes to 2; the next call with the same text finds it there and adds
    // nothing.
    for (int copy = 1;; ++copy) {
        const TString aside = TString::Format("%s%s%d", key, kUnreadableSuffix, copy);
        if (!HasUserValue(aside)) {
            CopyUserValue(key, aside);
            LogMessage(
                TString::Format("Warning: the unreadable saved game \"%s\" is kept as \"%s\"", key, aside));
            return aside;
        }
        WordList kept;
        LoadUserWords(aside, kept);
        if (kept == stored) {
            return aside; // kept there before
        }
    }
}

TString GameProgress::MakeDifficultyPath(const TString& prefix, const TString& name) const
{
    if (!IsInRange(m_record.Difficulty, kDifficultyCount)) {
        return TString::Format("%s%s", prefix, name);
    }
    const TString folder = GetLocalizedString(kDifficultyPathLabels[m_record.Difficulty]);
    // Nothing is put between the three parts, so any separator has to come from the parts
    // themselves.
    return TString::Format("%s%s%s", prefix, folder, name);
}

LevelData GameProgress::GetLevelData(int level) const
{
    // The caller gets a copy; changes to it reach the record only through SetLevelData.
    return IsInRange(level, ProgressRecord::kLevelCount) ? m_record.LevelData[std::size_t(level)]
                                                         : LevelData{};
}

void GameProgress::SetLevelData(int level, const LevelData& data)
{
    if (IsInRange(level, ProgressRecord::kLevelCount)) {
        m_record.LevelData[std::size_t(level)] = data;
    }
}

int GameProgress::GetPlayLevel() const
{
    return m_record.IsReplay ? m_record.PlayLevel : m_record.Current_Level;
}

void GameProgress::AdvanceLevel()
{
    // Moves the story level even while a replay is set, in which case GetPlayLevel keeps answering
    // PlayLevel.
    if (m_record.Current_Level < std::numeric_limits<std::int32_t>::max()) {
        ++m_record.Current_Level;
    }
}

void GameProgress::SetReplayLevel(int level)
{
    // Current_Level stays as it is, so the story's place is not lost during a replay.
    m_record.IsReplay = true;
    m_record.PlayLevel = level;
}

void GameProgress::PlayLevelAgain(int level, bool replay)
{
    if (replay) {
        SetReplayLevel(level);
    } else {
        m_record.IsReplay = false;
        m_record.Current_Level = level;
    }
}

int GameProgress::AddMoney(int delta)
{
    // The answer is the new balance, not the amount moved: 80 - 80 and 50 - 80 both give 0, so it
    // cannot show whether the money sufficed.
    m_record.Money_Available = AddNotBelowZero(m_record.Money_Available, delta);
    return m_record.Money_Available;
}

int GameProgress::AddLevelCash(int delta)
{
    m_record.LevelCash = AddNotBelowZero(m_record.LevelCash, delta);
    return m_record.LevelCash;
}

int GameProgress::GetUpgradeState(int upgrade) const
{
    return IsInRange(upgrade, ProgressRecord::kUpgradeCount) ? m_record.Upgrades[std::size_t(upgrade)]
                                                             : ProgressRecord::kUpgradeNotOffered;
}

bool GameProgress::IsUpgradeAvailable(int upgrade) const
{
    return IsInRange(upgrade, ProgressRecord::kUpgradeCount)
        && GetUpgradeState(upgrade) == ProgressRecord::kUpgradeBuyable;
}

bool GameProgress::IsUpgradeBought(int upgrade) const
{
    return IsInRange(upgrade, ProgressRecord::kUpgradeCount)
        && GetUpgradeState(upgrade) == ProgressRecord::kUpgradeBought;
}

void GameProgress::SetUpgradeBought(int upgrade)
{
    // Neither the earlier state nor the money is looked at, which lets UnlockUpgradesForLevel give
    // an upgrade that was never offered.
    if (IsInRange(upgrade, ProgressRecord::kUpgradeCount)) {
        m_record.Upgrades[std::size_t(upgrade)] = ProgressRecord::kUpgradeBought;
    }
}

void GameProgress::UnlockUpgradesForLevel()
{
    // During a replay this is the replayed level, so that level's offers are applied again.
    const int level = GetPlayLevel();
    for (const UpgradeOffer& offer : kUpgradeOffers) {
        if (offer.level != level) {
            continue;
        }
        for (const int upgrade : offer.offered) {
            // Keeps a bought upgrade from falling back to buyable: if 0 was bought at level 1,
            // level 2 leaves it bought and opens only 6. Table entries index the record directly
            // below, so they must stay under kUpgradeCount.
            if (upgrade != kNone && GetUpgradeState(upgrade) != ProgressRecord::kUpgradeBought) {
                m_record.Upgrades[std::size_t(upgrade)] = ProgressRecord::kUpgradeBuyable;
            }
        }
        if (offer.given != kNone) {
            SetUpgradeBought(offer.given);
        }
    }
}

int GameProgress::GetUpgradeGivenAt(int level)
{
    for (const UpgradeOffer& offer : kUpgradeOffers) {
        if (offer.level == level && offer.given != kNone) {
            return offer.given;
        }
    }
    return kNoUpgrade;
}

void GameProgress::SetStoryRequest(const TString& script, int value)
{
    m_record.StoryScript = script;
    m_record.StoryValue = value;
}

GameProgress::StoryRequest GameProgress::GetStoryRequest() const
{
    return {m_record.StoryScript, m_record.StoryValue};
}

int GameProgress::GetTrophyState(int trophy) const
{
    return IsInRange(trophy, ProgressRecord::kTrophyCount) ? m_record.Trophies[std::size_t(trophy)] : 0;
}

void GameProgress::SetTrophyState(int trophy, int grade)
{
    // The + 1 lets gold itself through, as IsInRange excludes its upper bound. A stored 0 does not
    // last: the next evaluation that reaches the trophy makes it bronze, except while the float
    // trophy's metric is not positive.
    if (!IsInRange(trophy, ProgressRecord::kTrophyCount)
        || !IsInRange(grade, ProgressRecord::kTrophyGold + 1)) {
        return;
    }
    m_record.Trophies[std::size_t(trophy)] = grade;
    if (m_awardListener) {
        m_awardListener(trophy, grade);
    }
}

int GameProgress::IncrementMetric(int index)
{
    if (!IsInRange(index, ProgressRecord::kIntMetricCount)) {
        return 0;
    }
    std::int32_t& counter = m_record.IntMetrics[std::size_t(index)];
    // At the maximum the counter stays put, but the evaluation below still runs.
    if (counter < std::numeric_limits<std::int32_t>::max()) {
        ++counter;
    }
    CheckTrophies();
    // Read again after the evaluation, since awards made there may have raised this same counter.
    return m_record.IntMetrics[std::size_t(index)];
}

int GameProgress::SetMetric(int index, int value)
{
    if (!IsInRange(index, ProgressRecord::kIntMetricCount)) {
        return 0;
    }
    // Stored as given, negative values included, unlike the money sums.
    m_record.IntMetrics[std::size_t(index)] = value;
    CheckTrophies();
    return m_record.IntMetrics[std::size_t(index)];
}

int GameProgress::GetIntMetric(int index) const
{
    return IsInRange(index, ProgressRecord::kIntMetricCount) ? m_record.IntMetrics[std::size_t(index)] : 0;
}

float GameProgress::SetFloatMetric(float value)
{
    m_record.FloatMetrics[0] = value;
    CheckTrophies();
    return m_record.FloatMetrics[0];
}

float GameProgress::GetFloatMetric() const
{
    return m_record.FloatMetrics[0];
}

void GameProgress::CheckTrophies()
{
    for (const int trophy : TrophyTable::EvaluationOrder()) {
        EvaluateTrophy(trophy);
    }
}

void GameProgress::EvaluateTrophy(int trophy)
{
    // Every step reads the grade afresh: a nested evaluation may have raised it meanwhile.
    const auto grade = [this, trophy] { return m_record.Trophies[std::size_t(trophy)]; };
    if (grade() == ProgressRecord::kTrophyGold) {
        return;
    }
    // Holds the float trophy back, even at grade 0, until its metric is positive; written as a
    // negated comparison, the test also turns NaN away.
    if (trophy == TrophyTable::kFloatTrophy && !(m_record.FloatMetrics[0] > 0.0f)) {
        return;
    }
    if (grade() == 0
        || (grade() == ProgressRecord::kTrophyLocked
            && TrophyTable::Holds(trophy, ProgressRecord::kTrophyBronze, m_record))) {
        Award(trophy, ProgressRecord::kTrophyBronze);
    }
    // Separate ifs instead of an else chain let one pass climb several grades. If the award above
    // already raised the trophy further through its nested evaluation, the fresh grade no longer
    // matches and the step is not awarded twice.
    if (grade() == ProgressRecord::kTrophyBronze
        && TrophyTable::Holds(trophy, ProgressRecord::kTrophySilver, m_record)) {
        Award(trophy, ProgressRecord::kTrophySilver);
    }
    if (grade() == ProgressRecord::kTrophySilver
        && TrophyTable::Holds(trophy, ProgressRecord::kTrophyGold, m_record)) {
        Award(trophy, ProgressRecord::kTrophyGold);
    }
}

void GameProgress::Award(int trophy, int grade)
{
    // The grade must be stored before any counter moves: the nested evaluation would otherwise see
    // the old grade and award it again without end. Since each award raises a grade and gold
    // stops, the recursion is finite.
    m_record.Trophies[std::size_t(trophy)] = grade;
    if (m_awardListener) {
        m_awardListener(trophy, grade);
    }
    // Gold (3) for trophy 5 moves counter 15 + 3 - 1 = 17 and then 27; silver (2) for trophy 20
    // moves only 26. The first increment runs a full evaluation before the overall counter has
    // moved.
    if (trophy <= kLastBasicTrophy) {
        IncrementMetric(kFirstBasicTrophyGradeCounter + grade - 1);
    }
    IncrementMetric(kFirstTrophyGradeCounter + grade - 1);
}
