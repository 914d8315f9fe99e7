/*
 * Writes a level's results as six words at the back of a list and reads them back from the front.
 * Records can thus follow one another in one list, provided that they are loaded in the order they
 * were saved. The words carry no names, so their position alone gives them meaning.
 */
#include "game/framework/app/LevelData.h"

#include "core/foundation/Log.h"
#include "game/framework/app/GameText.h"

using namespace Velt;

namespace {

// Has to change together with the words that Save appends and Load takes.
constexpr int kWordsPerRecord = 6;

// The number of the front word, which is removed; 0 for an empty list.
int TakeNumber(WordList& words)
{
    if (words.empty()) {
        return 0;
    }
    const int value = words.front().ToInt(0);
    words.pop_front();
    return value;
}

} // namespace

void LevelData::Save(WordList& words) const
{
    // This order is the saved format: Load must take the fields in the same sequence.
    words.emplace_back(completed ? "1" : "0");
    words.emplace_back(expertCompleted ? "1" : "0");
    words.push_back(IntToString(bestCash));
    words.push_back(IntToString(goal));
    words.push_back(IntToString(expertGoal));
    words.push_back(IntToString(runaways));
}

void LevelData::Load(WordList& words)
{
    // A short list is only logged, and loading goes on. With four words left, the message says 2
    // and expertGoal and runaways become 0.
    if (words.size() < std::size_t(kWordsPerRecord)) {
        LogMessage(
            TString::Format("LevelData::Load: the saved game ends %d words short of a level record; the "
                            "missing values read 0",
                kWordsPerRecord - int(words.size())));
    }
    completed = TakeNumber(words) != 0;
    expertCompleted = TakeNumber(words) != 0;
    bestCash = TakeNumber(words);
    goal = TakeNumber(words);
    expertGoal = TakeNumber(words);
    runaways = TakeNumber(words);
}

bool operator==(const LevelData& a, const LevelData& b)
{
    return a.completed == b.completed && a.expertCompleted == b.expertCompleted && a.bestCash == b.bestCash
        && a.goal == b.goal && a.expertGoal == b.expertGoal && a.runaways == b.runaways;
}
