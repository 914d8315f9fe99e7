/*
 * Walks a level file's words once from front to back, with one method for each kind of section.
 * The methods share the position m_at, which moves forward through Next, and each section method
 * reads up to and including the "end" that closes its section, so the caller goes on right behind
 * it. When the words run out, Next keeps answering "end", which closes all open sections in turn.
 * Customers sent by timed events are read by a second scan object whose results are merged into
 * this one.
 */
#include "LevelFileScan.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

bool IsOneOf(const std::string& word, const std::vector<std::string>& words)
{
    return std::find(words.begin(), words.end(), word) != words.end();
}

} // namespace

VG_DEFINE_ROOT_CLASS(LevelFileScan);

// The whole scan happens here. A wrong first word ends it with one fault and nothing collected;
// words behind the "end" that closes the level are not looked at.
LevelFileScan::LevelFileScan(std::vector<std::string> words) : m_words(std::move(words))
{
    if (AtEnd() || Next() != "Level_File") {
        m_faults.push_back("the file does not begin with Level_File");
        return;
    }
    for (std::string word = Next(); word != "end"; word = Next()) {
        ScanTopLevel(word);
    }
}

std::string LevelFileScan::Next()
{
    if (AtEnd()) {
        // Each section still open asks for a word of its own, so one short file comes here several
        // times. Comparing with the last fault keeps these to one entry, unless another fault was
        // added in between: "testwin cashearned >=" cut off there gives the entry, the malformed
        // test, then the entry again.
        if (m_faults.empty() || m_faults.back() != "the words end inside a section") {
            m_faults.push_back("the words end inside a section");
        }
        return "end";
    }
    return m_words[m_at++];
}

void LevelFileScan::Fault(const std::string& what, const std::string& word)
{
    m_faults.push_back("unknown word \"" + word + "\" " + what);
}

void LevelFileScan::ScanTopLevel(const std::string& word)
{
    // A name is whatever word follows its keyword, even "end", which then does not close the
    // level.
    if (word == "floorgridmanager") {
        m_definitions.push_back(Next());
    } else if (word == "Season_Graphic" || word == "Season_Graphic1" || word == "Tutorial") {
        m_files.push_back(Next());
    } else if (word == "Level_Tests") {
        ScanTests();
    } else if (word == "Customer_Manager") {
        ScanSection("Customer", &LevelFileScan::ScanCustomer);
    } else if (word == "Cat_Manager") {
        ScanSection("Cat", &LevelFileScan::ScanPet);
    } else if (word == "Employee_Manager") {
        ScanNamedEntries({"Employee"});
    } else if (word == "Station_Manager") {
        ScanNamedEntries({"Station", "Counter", "Conveyor", "FloorStation"});
    } else if (word == "Timed_Events") {
        ScanEvents();
    } else {
        Fault("at the top level", word);
    }
}

void LevelFileScan::ScanSection(const std::string& entry, void (LevelFileScan::*readEntry)())
{
    for (std::string word = Next(); word != "end"; word = Next()) {
        // The reader must take the entry's own "end"; left behind, it would close the whole
        // section here.
        if (word == entry) {
            (this->*readEntry)();
        } else {
            Fault("in a section of " + entry + " entries", word);
        }
    }
}

void LevelFileScan::ScanNamedEntries(const std::vector<std::string>& entries)
{
    for (std::string word = Next(); word != "end"; word = Next()) {
        if (IsOneOf(word, entries)) {
            m_definitions.push_back(Next());
        } else {
            Fault("in a section of " + entries.front() + " entries", word);
        }
    }
}

void LevelFileScan::ScanTests()
{
    for (std::string word = Next(); word != "end"; word = Next()) {
        if (IsOneOf(word, {"testend", "testlose", "testwin", "testbonus"})) {
            ScanTest(word);
        } else {
            Fault("in Level_Tests", word);
        }
    }
}

void LevelFileScan::ScanTest(const std::string& kind)
{
    std::vector<std::string> test;
    for (std::string word = Next(); word != "end"; word = Next()) {
        test.push_back(word);
    }
    // The size is tested first because the indexing needs the words to be there. "cashearned >=
    // 300" passes; the third word is not checked to be a number.
    const bool wellFormed = test.size() == 3 && IsOneOf(test[0], {"time", "cashearned", "messes"})
        && IsOneOf(test[1], {"==", "<", ">", "<=", ">=", "!="});
    if (!wellFormed) {
        std::string text;
        for (const std::string& word : test) {
            text += (text.empty() ? "" : " ") + word;
        }
        m_faults.push_back(kind + " \"" + text + "\" is no statistic, operator and value");
    }
}

void LevelFileScan::ScanEvents()
{
    for (std::string word = Next(); word != "end"; word = Next()) {
        if (word != "event") {
            Fault("in Timed_Events", word);
            continue;
        }
        // The time is passed over here; LevelChecker takes event times from the loaded game mode.
        Next();
        std::vector<std::string> command;
        // A command runs to "tend", so an "end" within it belongs to the command. The AtEnd test
        // is needed because Next answers "end" for ever once the words are gone and "tend" would
        // never come.
        for (std::string part = Next(); part != "tend" && !AtEnd(); part = Next()) {
            command.push_back(part);
        }
        ScanEventCommand(command);
    }
}

void LevelFileScan::ScanEventCommand(const std::vector<std::string>& command)
{
    if (command.empty()) {
        m_faults.push_back("a timed event without a command");
        return;
    }
    const std::string keyword = command.front();
    if (keyword == "SpawnCustomer" || keyword == "SpawnWalker") {
        // The record is read as one customer of the customer section, closed by its own "end".
        std::vector<std::string> file = {"Level_File", "Customer_Manager", "Customer"};
        // The two words added close the customer section and the level. A record without its own
        // "end" uses up the first of them, and the inner scan then reports that the words end
        // inside a section.
        file.insert(file.end(), command.begin() + 1, command.end());
        file.insert(file.end(), {"end", "end"});
        const LevelFileScan record(file);
        for (const std::string& fault : record.m_faults) {
            m_faults.push_back(keyword + " event: " + fault);
        }
        // All three pet lists grow by the same pets in the same order, which keeps their indexes
        // in step.
        m_petWants.insert(m_petWants.end(), record.m_petWants.begin(), record.m_petWants.end());
        m_petHealths.insert(m_petHealths.end(), record.m_petHealths.begin(), record.m_petHealths.end());
        m_petsPaidFor.insert(m_petsPaidFor.end(), record.m_petsPaidFor.begin(), record.m_petsPaidFor.end());
        m_customers += record.m_customers;
    } else if (keyword == "Tutorial" && command.size() == 2) {
        // A Tutorial event with more or fewer than one file name does not get here and is reported
        // as an unknown command.
        m_files.push_back(command[1]);
    } else if (!IsOneOf(keyword, {"SpawnPreWalker", "talk"})) {
        Fault("as a timed event's command", keyword);
    }
}

void LevelFileScan::ScanCustomer()
{
    ++m_customers;
    for (std::string word = Next(); word != "end"; word = Next()) {
        if (word == "Type") {
            Skip(1);
        } else if (word == "Cat") {
            // Tells ScanPet that an owner pays. It is cleared again so that pets of a later pet
            // section are not counted as paid for.
            m_inCustomer = true;
            ScanPet();
            m_inCustomer = false;
        } else {
            Fault("in a customer", word);
        }
    }
}

void LevelFileScan::ScanPet()
{
    // One entry goes into each list before any word is read, so a pet without wants or health
    // still has its place; the words below fill the last entries.
    m_petWants.emplace_back();
    m_petHealths.push_back(0.0f);
    m_petsPaidFor.push_back(m_inCustomer);
    for (std::string word = Next(); word != "end"; word = Next()) {
        if (word == "Mouse_Object_3D") {
            ScanPetHitArea();
        } else if (word == "Health") {
            m_petHealths.back() = float(std::atof(Next().c_str()));
        } else if (word == "Runner") {
            m_petsPaidFor.back() = false;
        } else if (IsOneOf(word,
                       {"Cat_Type", "Station_Reaction", "Employee_Reaction", "Durbility", "Scale"})) {
            Skip(1);
        } else if (word == "Position" || word == "BaseImageOffset") {
            Skip(2);
        } else if (word == "Wants") {
            ScanWants();
        } else {
            Fault("in a pet", word);
        }
    }
}

void LevelFileScan::ScanPetHitArea()
{
    for (std::string word = Next(); word != "end"; word = Next()) {
        if (word == "Hit_Area") {
            Skip(4);
        } else if (word == "Handle") {
            Skip(1);
        } else {
            Fault("in a pet's Mouse_Object_3D", word);
        }
    }
}

void LevelFileScan::ScanWants()
{
    for (std::string word = Next(); word != "end"; word = Next()) {
        // A word that does not start with a number is stored as service 0.
        m_petWants.back().push_back(std::atoi(word.c_str()));
    }
}

void LevelFileScan::Skip(int count)
{
    for (int skipped = 0; skipped < count; ++skipped) {
        Next();
    }
}
