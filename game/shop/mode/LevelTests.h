#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TString.h"
#include "game/framework/app/WordList.h"

#include <vector>

class LevelWordReader;

// The goal tests of the running level, read from the level file's "Level_Tests" section.
// A test is a text of three words: a statistic ("time", "cashearned", "messes"; any other
// word is the integer 0), an operator ("==", "<", ">", "<=", ">=", "!="; any other makes the
// test false) and a value. Four groups: end tests close the shop, lose tests fail the day,
// win tests make the goal, bonus tests the expert goal.
//
// Current values: "time" is the running game mode's level clock (0 without one),
// "cashearned" the game object's level cash (0 without one). In hard mode (the game
// object's record) a time value gains 30 seconds and an integer value is multiplied by 1.2
// in single precision and truncated toward zero (held inside the int range).
//
// Tests are parsed again at every evaluation. Update latches the goal the first time all
// win tests hold together, and the expert goal on or after that, for the rest of the day.
// Nothing is logged or thrown; malformed tests evaluate to false or compare against 0.
// Main thread only.
class LevelTests final {
public:
    VG_DECLARE_ROOT_CLASS(LevelTests);

    LevelTests();
    virtual ~LevelTests();

    // Reads the section after its keyword: entries "testend", "testlose", "testwin" or
    // "testbonus", each followed by its words up to "end", until the section's "end"; other
    // entry words are skipped and an entry without words adds nothing. Replaces every test
    // and clears the latches.
    void Load(LevelWordReader& words);
    // Appends "Level_Tests", every test as its entry word, its text (one element) and "end",
    // in the groups' order end, lose, win, bonus, then "end".
    void Save(WordList& out) const;
    // Empties the four groups and clears both latches.
    void Clear();

    void AddEndTest(const Velt::TString& text) { m_endTests.push_back(text); }
    void AddLoseTest(const Velt::TString& text) { m_loseTests.push_back(text); }
    void AddWinTest(const Velt::TString& text) { m_winTests.push_back(text); }
    void AddBonusTest(const Velt::TString& text) { m_bonusTests.push_back(text); }

    bool EvaluateTest(const Velt::TString& text) const;
    // The value of a count test (the third word) as an integer, multiplied by 1.2 and
    // truncated in hard mode: the number an integer statistic is compared with.
    static int ReadCountValue(const Velt::TString& text);
    // The count hard mode asks for in place of the value: times 1.2 in single precision,
    // truncated toward zero, held inside the int range.
    static int HardModeCount(int value);

    const std::vector<Velt::TString>& GetEndTests() const { return m_endTests; }
    const std::vector<Velt::TString>& GetWinTests() const { return m_winTests; }
    const std::vector<Velt::TString>& GetBonusTests() const { return m_bonusTests; }

    // True when some test of the group holds; false for an empty group.
    bool AnyEndTestMet() const;
    bool AnyLoseTestMet() const;
    // True at once while the goal is latched; otherwise true when every win test holds
    // (also when there is none).
    bool AllWinTestsMet();
    // The same for the bonus tests and the expert goal.
    bool AllBonusTestsMet();

    // Once per tick: latches the goals. Does nothing unless there are both win and bonus tests.
    void Update();

    // The value of the first "time" test with a value not below 0, searching the end, lose
    // and win tests in that order, as written (no hard-mode allowance); without one, the
    // value of the last negative "time" test; -1 without any "time" test.
    float GetTimeLimit() const;

private:
    std::vector<Velt::TString>* GroupOfEntry(const Velt::TString& entryWord);
    bool AnyTestMet(const std::vector<Velt::TString>& tests) const;
    bool AllTestsMet(const std::vector<Velt::TString>& tests) const;

    std::vector<Velt::TString> m_endTests;
    std::vector<Velt::TString> m_loseTests;
    std::vector<Velt::TString> m_winTests;
    std::vector<Velt::TString> m_bonusTests;
    bool m_goalReached = false;
    bool m_expertGoalReached = false;
};
