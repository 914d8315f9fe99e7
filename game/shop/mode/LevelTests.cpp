/*
 * Holds a level's goal tests as plain texts and judges them against the running level. Load sorts
 * the section's entries into four groups; an evaluation splits a text into its three words again,
 * picks the current value for the statistic and compares the two under the hard-mode rules. Update
 * turns passing results into latches that the win and bonus queries consult first, while
 * GetTimeLimit and ReadCountValue give callers the numbers behind a test.
 */
#include "game/shop/mode/LevelTests.h"

#include "game/framework/app/GameText.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/mode/LevelWordReader.h"
#include "game/shop/mode/ShopRecord.h"

#include <algorithm>
#include <climits>

using namespace Velt;

VG_DEFINE_ROOT_CLASS(LevelTests);

namespace {

const char* const kTestsKeyword = "Level_Tests";
// Closes both a single entry and the whole section; LevelWordReader also answers it when the words
// run out, so both loops in Load end.
const char* const kTestsEnd = "end";
const char* const kTimeStatistic = "time";
const char* const kCashStatistic = "cashearned";

// Hard mode gives the player more time and asks for more of everything counted.
constexpr float kHardModeExtraSeconds = 30.0f;
constexpr float kHardModeFactor = 1.2f;

struct GoalTestParts {
    TString statistic;
    TString comparison;
    TString value;
};

GoalTestParts SplitGoalTest(const TString& text)
{
    GoalTestParts parts;
    TString rest;
    // Each call takes one word and leaves the remainder in rest: "cashearned >= 500" becomes
    // "cashearned", ">=" and "500". Words after the third are ignored.
    parts.statistic = SplitFirstWord(text, rest);
    parts.comparison = SplitFirstWord(rest, rest);
    parts.value = SplitFirstWord(rest, rest);
    return parts;
}

float RunningLevelClock()
{
    const GameMode1* mode = GameMode1::GetRunning();
    return mode != nullptr ? mode->GetLevelTime() : 0.0f;
}

int CountValueOf(const GoalTestParts& parts, bool hardMode)
{
    const int written = parts.value.ToInt();
    return hardMode ? LevelTests::HardModeCount(written) : written;
}

// False for a word that is none of the six operators.
template <typename Number>
bool CompareByOperator(const TString& comparison, Number current, Number value)
{
    if (comparison == "==") {
        return current == value;
    }
    if (comparison == "<") {
        return current < value;
    }
    if (comparison == ">") {
        return current > value;
    }
    if (comparison == "<=") {
        return current <= value;
    }
    if (comparison == ">=") {
        return current >= value;
    }
    if (comparison == "!=") {
        return current != value;
    }
    return false;
}

} // namespace

LevelTests::LevelTests() = default;

LevelTests::~LevelTests() = default;

std::vector<TString>* LevelTests::GroupOfEntry(const TString& entryWord)
{
    if (entryWord == "testend") {
        return &m_endTests;
    }
    if (entryWord == "testlose") {
        return &m_loseTests;
    }
    if (entryWord == "testwin") {
        return &m_winTests;
    }
    if (entryWord == "testbonus") {
        return &m_bonusTests;
    }
    return nullptr;
}

void LevelTests::Load(LevelWordReader& words)
{
    Clear();
    for (TString entry = words.NextWord(); entry != kTestsEnd; entry = words.NextWord()) {
        std::vector<TString>* group = GroupOfEntry(entry);
        if (group == nullptr) {
            continue;
        }
        TString text;
        for (TString word = words.NextWord(); word != kTestsEnd; word = words.NextWord()) {
            // Words are joined with single spaces, the form SplitGoalTest takes apart again.
            if (!text.IsEmpty()) {
                text += " ";
            }
            text += word;
        }
        if (!text.IsEmpty()) {
            group->push_back(text);
        }
    }
}

// Writes the tests as they were given, without the hard-mode changes, and leaves out the latches.
void LevelTests::Save(WordList& out) const
{
    const auto saveGroup = [&out](const char* entryWord, const std::vector<TString>& tests) {
        for (const TString& text : tests) {
            out.push_back(entryWord);
            out.push_back(text);
            out.push_back(kTestsEnd);
        }
    };
    out.push_back(kTestsKeyword);
    saveGroup("testend", m_endTests);
    saveGroup("testlose", m_loseTests);
    saveGroup("testwin", m_winTests);
    saveGroup("testbonus", m_bonusTests);
    out.push_back(kTestsEnd);
}

void LevelTests::Clear()
{
    m_endTests.clear();
    m_loseTests.clear();
    m_winTests.clear();
    m_bonusTests.clear();
    // A goal latched under earlier tests must not carry over to new ones.
    m_goalReached = false;
    m_expertGoalReached = false;
}

bool LevelTests::EvaluateTest(const TString& text) const
{
    const GoalTestParts parts = SplitGoalTest(text);
    const bool hardMode = ShopRecord::IsHardMode();
    if (parts.statistic == kTimeStatistic) {
        // A written 180 becomes 210 in hard mode.
        const float limit = parts.value.ToFloat() + (hardMode ? kHardModeExtraSeconds : 0.0f);
        return CompareByOperator(parts.comparison, RunningLevelClock(), limit);
    }
    const int current = parts.statistic == kCashStatistic ? ShopRecord::LevelCash() : 0;
    // In hard mode "cashearned >= 500" needs 600.
    return CompareByOperator(parts.comparison, current, CountValueOf(parts, hardMode));
}

int LevelTests::HardModeCount(int value)
{
    // Products beyond the int range stop at its ends, where the bare conversion would be
    // undefined.
    const float scaled = float(value) * kHardModeFactor;
    // 2147483648 is exact in float while INT_MAX is not, so the bound is tested as the first value
    // out of range. 2000000000 scales to about 2.4e9 and yields INT_MAX.
    if (scaled >= 2147483648.0f) {
        return INT_MAX;
    }
    if (scaled <= -2147483648.0f) {
        return INT_MIN;
    }
    // 7 scales to about 8.4 and yields 8.
    return int(scaled);
}

int LevelTests::ReadCountValue(const TString& text)
{
    // Uses the same conversion as EvaluateTest, so for a count test the number on the board
    // matches the one compared.
    return CountValueOf(SplitGoalTest(text), ShopRecord::IsHardMode());
}

bool LevelTests::AnyTestMet(const std::vector<TString>& tests) const
{
    return std::any_of(
        tests.begin(), tests.end(), [this](const TString& text) { return EvaluateTest(text); });
}

bool LevelTests::AllTestsMet(const std::vector<TString>& tests) const
{
    return std::all_of(
        tests.begin(), tests.end(), [this](const TString& text) { return EvaluateTest(text); });
}

bool LevelTests::AnyEndTestMet() const
{
    return AnyTestMet(m_endTests);
}

bool LevelTests::AnyLoseTestMet() const
{
    return AnyTestMet(m_loseTests);
}

bool LevelTests::AllWinTestsMet()
{
    // Only reads the latch; Update sets it. Until then the tests are judged afresh on each call,
    // so the answer can turn false again.
    return m_goalReached || AllTestsMet(m_winTests);
}

bool LevelTests::AllBonusTestsMet()
{
    return m_expertGoalReached || AllTestsMet(m_bonusTests);
}

void LevelTests::Update()
{
    // An empty group would count as met, so without both groups nothing is latched.
    if (m_winTests.empty() || m_bonusTests.empty()) {
        return;
    }
    // The expert goal is judged on this tick's bonus results, and only once the goal is reached.
    const bool winMet = AllWinTestsMet();
    const bool bonusMet = AllBonusTestsMet();
    m_goalReached = m_goalReached || winMet;
    // Uses the latch just updated, so both goals can be reached on one tick. A bonus that held
    // earlier but not now does not count.
    m_expertGoalReached = m_expertGoalReached || (m_goalReached && bonusMet);
}

float LevelTests::GetTimeLimit() const
{
    float limit = -1.0f;
    for (const std::vector<TString>* group : {&m_endTests, &m_loseTests, &m_winTests}) {
        for (const TString& text : *group) {
            const GoalTestParts parts = SplitGoalTest(text);
            if (parts.statistic != kTimeStatistic) {
                continue;
            }
            // The operator plays no part here: "time > 180" gives 180.
            limit = parts.value.ToFloat();
            if (limit >= 0.0f) {
                return limit;
            }
        }
    }
    return limit;
}
